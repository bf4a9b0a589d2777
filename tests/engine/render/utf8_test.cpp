/*
 * Checks that decoding UTF-8 yields the right code points and that malformed bytes become U+FFFD
 * one by one instead of ending the decoding.
 */
#include "engine/platform/sdl/utf8.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

TEST(Utf8, DecodesCodePointsWithTheirBytes) {
  const struct {
    const char* text;
    std::vector<char32_t> expected;
  } cases[] = {
      {"ab", {U'a', U'b'}},
      {"ngô", {U'n', U'g', U'ô'}},
      {"玉🌽", {U'玉', U'🌽'}},
      {"a\xFF"
       "b",
       {U'a', 0xFFFD, U'b'}},                      // a byte that starts nothing
      {"\xE7\x8E", {0xFFFD, 0xFFFD}},              // a cut-off sequence
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // an overlong '/'
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<CodePoint> cps = decodeUtf8(c.text);
    ASSERT_EQ(cps.size(), c.expected.size());
    // The lengths so far must add up to each offset, leaving no gap or overlap: in "玉🌽" the second
    // code point starts at byte 3.
    size_t offset = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
      EXPECT_EQ(cps[i].value, c.expected[i]);
      EXPECT_EQ(cps[i].offset, offset);
      offset += cps[i].length;
    }
  }
}

}  // namespace
}  // namespace eng::test
