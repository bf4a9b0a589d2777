/*
 * Decodes strictly but never fails: each step either accepts a whole valid sequence or replaces
 * one byte, so the resulting ranges cover the input without gaps or overlaps.
 */
#include "engine/platform/sdl/utf8.h"

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts, or 0 for a byte that cannot start one.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only begin overlong forms, and leads above F4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool decodeAt(std::string_view text, size_t i, size_t length, char32_t& out) {
  if (i + length > text.size()) return false;
  auto lead = static_cast<unsigned char>(text[i]);
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2 to 4. C3 A9 gives 3,
  // then 3 << 6 | 0x29 = U+00E9.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, values past the Unicode range and surrogates; ED A0 80 would be
  // U+D800.
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  out = cp;
  return true;
}

}  // namespace

std::vector<CodePoint> decodeUtf8(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
    char32_t cp = kReplacement;
    if (length == 0 || !decodeAt(text, i, length, cp)) {
      cp = kReplacement;
      // Advancing one byte lets decoding resume at the next valid lead: E2 82 41 yields two
      // replacements, then 'A'.
      length = 1;
    }
    out.push_back({cp, i, length});
    i += length;
  }
  return out;
}

}  // namespace eng
