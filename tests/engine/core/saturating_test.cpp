/*
 * Checks that integer sums, differences, products and conversions from double stop at INT_MIN and
 * INT_MAX, where plain signed arithmetic would overflow with undefined behaviour.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/math.h"

namespace eng {
namespace {

TEST(Saturating, SumsAndProductsStopAtTheEndsOfTheIntRange) {
  // 2^20 squared is 2^40, far outside the range, while INT_MIN times -1 is 2^31, just one more
  // than INT_MAX.
  struct Case {
    const char* what;
    int got, expected;
  } cases[] = {
      {"plain sum", saturatingAdd(2, 3), 5},
      {"sum past the most", saturatingAdd(INT_MAX, 1), INT_MAX},
      {"sum past the least", saturatingAdd(INT_MIN, -1), INT_MIN},
      {"both ends cancel", saturatingAdd(INT_MAX, INT_MIN), -1},
      {"difference past the least", saturatingSub(INT_MIN, 1), INT_MIN},
      {"difference past the most", saturatingSub(INT_MAX, -1), INT_MAX},
      {"plain product", saturatingMul(-6, 7), -42},
      {"product past the most", saturatingMul(1 << 20, 1 << 20), INT_MAX},
      {"negative product past the least", saturatingMul(-(1 << 20), 1 << 20), INT_MIN},
      {"two negatives", saturatingMul(INT_MIN, -1), INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(Saturating, NumbersBecomeIntsWithoutUndefinedConversions) {
  // Fractions are cut towards zero, so -12.9 gives -12. NaN lies at neither end of the range and
  // becomes 0.
  const std::pair<double, int> cases[] = {
      {12.9, 12},           {-12.9, -12},    {NAN, 0},         {INFINITY, INT_MAX},
      {-INFINITY, INT_MIN}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {2147483647.0, INT_MAX},
  };
  for (auto [x, expected] : cases) EXPECT_EQ(saturatingInt(x), expected) << x;
}

}  // namespace
}  // namespace eng
