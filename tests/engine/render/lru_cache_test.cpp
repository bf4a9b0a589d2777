/*
 * Checks which entries LruCache drops when the total cost or the number of entries passes the
 * limits given to its constructor, in that order.
 */
#include "engine/platform/sdl/lru_cache.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

TEST(LruCache, DropsTheLeastRecentlyUsedBeyondTheBudget) {
  LruCache<int> cache(100, 10);
  cache.insert("a", 1, 40);
  cache.insert("b", 2, 40);
  ASSERT_NE(cache.find("a"), nullptr);  // a is now more recent than b
  cache.insert("c", 3, 40);             // 120 > 100: b goes
  EXPECT_EQ(cache.find("b"), nullptr);
  ASSERT_NE(cache.find("a"), nullptr);
  EXPECT_EQ(*cache.find("c"), 3);
  EXPECT_EQ(cache.cost(), 80u);
}

TEST(LruCache, LimitsTheNumberOfEntriesAndKeepsTheNewestEvenIfTooBig) {
  LruCache<int> cache(1000, 2);
  cache.insert("a", 1, 1);
  cache.insert("b", 2, 1);
  cache.insert("c", 3, 1);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.find("a"), nullptr);
  // 5000 is over the whole budget of 1000, so b and c both go, yet the newest entry stays.
  cache.insert("huge", 4, 5000);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(*cache.find("huge"), 4);
}

TEST(LruCache, TouchingAnEntryByItsValueKeepsItOverOlderOnes) {
  LruCache<int> cache(100, 10);
  const int* a = &cache.insert("a", 1, 40);
  cache.insert("b", 2, 40);
  // The address of the stored value names the entry, so no key is needed.
  cache.touch(a);
  cache.insert("c", 3, 40);  // b is the oldest now
  EXPECT_EQ(cache.peek("b"), nullptr);
  ASSERT_NE(cache.peek("a"), nullptr);
  cache.erase("a");
  cache.touch(a);  // an entry no longer there: nothing moves
  // With a erased, c and d cost 80 together; e makes it 120, so one entry must go.
  cache.insert("d", 4, 40);
  cache.insert("e", 5, 40);  // c goes before d
  EXPECT_EQ(cache.peek("c"), nullptr);
  EXPECT_NE(cache.peek("d"), nullptr);
}

TEST(LruCache, ReplacingAKeyKeepsOneEntry) {
  LruCache<int> cache(100, 10);
  cache.insert("a", 1, 30);
  cache.insert("a", 2, 50);
  EXPECT_EQ(cache.size(), 1u);
  // The old cost of 30 leaves with the old value; otherwise this would be 80.
  EXPECT_EQ(cache.cost(), 50u);
  EXPECT_EQ(*cache.find("a"), 2);
}

}  // namespace
}  // namespace eng::test
