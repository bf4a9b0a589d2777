// UTF-8 decoding for text layout: code points with the byte range each one came from.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace eng {

struct CodePoint {
  char32_t value;
  size_t offset;  // first byte in the source string
  size_t length;  // bytes
};

// Malformed bytes decode as U+FFFD one byte at a time.
std::vector<CodePoint> decodeUtf8(std::string_view text);

}  // namespace eng
