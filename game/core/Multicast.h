// A list of listeners called in the order they were added. A listener is known by its owner, so
// adding the same owner twice and removing it once leaves one subscription.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class Multicast {
 public:
  using Listener = std::function<void(Args...)>;

  void add(const void* owner, Listener listener) { entries_.push_back({owner, std::move(listener)}); }
  // Removes the owner's most recent subscription; false when it had none.
  bool remove(const void* owner) {
    auto it = std::find_if(entries_.rbegin(), entries_.rend(),
                           [owner](const Entry& e) { return e.owner == owner; });
    if (it == entries_.rend()) return false;
    entries_.erase(std::next(it).base());
    return true;
  }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

  // Calls the listeners subscribed when the call began; they may add or remove listeners meanwhile.
  void operator()(Args... args) const {
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) e.listener(args...);
  }

 private:
  struct Entry {
    const void* owner;
    Listener listener;
  };
  std::vector<Entry> entries_;
};

}  // namespace game
