/*
 * Validates UTF-8 in one pass: the lead byte sets the length, the continuation bytes build up the
 * code point, and the result is checked against what that length may carry.
 */
#include "engine/core/utf8.h"

#include <cstddef>

namespace eng {

bool isValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    size_t length;
    char32_t value;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      length = 2, value = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3, value = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4, value = byte & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails before its missing bytes are read.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, below the 0x80 that two bytes must at least carry, and are
    // turned down.
    if (value < kShortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace eng
