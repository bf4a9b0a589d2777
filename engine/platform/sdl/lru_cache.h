// A string-keyed cache that keeps its entries' total cost within a budget by dropping the least
// recently used ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

template <class Value>
class LruCache {
 public:
  LruCache(size_t costBudget, size_t maxEntries) : budget_(costBudget), maxEntries_(maxEntries) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // Marks the entry as just used; null when absent.
  Value* find(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  // Marks the entry a find or an insert gave as just used, without its key: no hashing of a name.
  void touch(const Value* value) {
    auto it = places_.find(value);
    if (it != places_.end()) order_.splice(order_.begin(), order_, it->second);
  }

  // The entry without marking it used; null when absent.
  Value* peek(std::string_view key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->value;
  }

  // Adds (or replaces) an entry, then evicts the oldest others until the cache fits again.
  Value& insert(std::string key, Value value, size_t cost) {
    erase(key);
    order_.push_front({std::move(key), std::move(value), cost});
    index_.emplace(order_.front().key, order_.begin());
    places_.emplace(&order_.front().value, order_.begin());
    cost_ += cost;
    while (order_.size() > 1 && (cost_ > budget_ || order_.size() > maxEntries_)) erase(order_.back().key);
    return order_.front().value;
  }

  void erase(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    auto item = it->second;
    index_.erase(it);
    places_.erase(&item->value);
    cost_ -= item->cost;
    order_.erase(item);
    ++removals_;
  }

  size_t size() const { return order_.size(); }
  // Entries dropped or replaced since the cache was made: while it stays the same, a pointer to a
  // value still points at a live entry.
  uint64_t removals() const { return removals_; }
  size_t cost() const { return cost_; }
  // Whether an entry of this cost would evict another.
  bool wouldEvict(size_t cost) const { return cost_ + cost > budget_ || order_.size() + 1 > maxEntries_; }
  // The entry the next eviction drops; null when empty.
  const Value* oldest() const { return order_.empty() ? nullptr : &order_.back().value; }

 private:
  struct Item {
    std::string key;
    Value value;
    size_t cost;
  };
  size_t budget_, maxEntries_;
  size_t cost_ = 0;
  uint64_t removals_ = 0;
  std::list<Item> order_;  // most recent first; the index's keys view the items' strings
  std::unordered_map<std::string_view, typename std::list<Item>::iterator> index_;
  std::unordered_map<const Value*, typename std::list<Item>::iterator> places_;  // the same items by value
};

}  // namespace eng
