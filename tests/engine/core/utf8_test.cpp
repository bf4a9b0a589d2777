#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(Utf8, WellFormedTextOnly) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"Nông trại 🌽 农场 Ферма", true},
      {"\x7f", true},
      {"\xC3\x28", false},          // a lead byte without its continuation
      {"\x80", false},              // a lone continuation byte
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong, three bytes
      {"\xED\xA0\x80", false},      // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF0\x9F\x8C", false},      // cut short at the end
      {"\xFF", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(isValidUtf8(text), valid) << testing::PrintToString(text);
}

}  // namespace
}  // namespace eng
