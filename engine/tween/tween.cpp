/*
 * Runs tweens over time: tweens_ owns the entries, and two indexes find them again by handle id
 * and by node. tick() takes each unfinished entry through its delay, begin, apply with eased
 * progress, and finish(). Stopping only marks an entry finished; removal waits for the end of the
 * tick, or outside one for a sweep, so positions in tweens_ hold while a tick walks them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/fadeable.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"

namespace eng {

// Held by unique_ptr, so its address stays the same when tweens_ grows; the indexes and the
// entry's own lambdas keep raw pointers to it.
struct TweenSystem::Entry {
  uint64_t id = 0;
  Node* owner = nullptr;
  float duration = 0;
  float elapsed = 0;  // delay included
  TweenOptions options;
  std::function<void()> begin;       // takes the start values once the delay is over
  std::function<void(float)> apply;  // eased progress: 0 at the start value, 1 at the end value
  Vec3 start{};
  // Components of one node stand next to each other; indexing and unindexing rely on this to
  // handle each node once.
  std::vector<std::pair<const Node*, Fadeable*>> fadeTargets;
  bool begun = false;
  bool finished = false;
};

namespace {

float lerp(float a, float b, float k) {
  // At k = 1 the end value is returned as it is, because the sum can miss it: from 1e8 to 1, b - a
  // rounds to -1e8 in float and the sum gives 0.
  return k == 1 ? b : a + (b - a) * k;
}
Vec3 lerp(Vec3 a, Vec3 b, float k) {
  return {lerp(a.x, b.x, k), lerp(a.y, b.y, k), lerp(a.z, b.z, k)};
}

// Progress at the end of the last loop: a yoyo with an even number of loops ends where it began.
float finalProgress(const TweenOptions& o) {
  // Two yoyo loops end at 0, three at 1. An endless tween counts as ending at 1, which matters
  // when stop() completes it.
  return o.yoyo && o.loops > 0 && o.loops % 2 == 0 ? 0.f : 1.f;
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::add(std::unique_ptr<Entry> entry) {
  entry->id = nextId_++;
  TweenHandle handle{entry->id};
  byId_[entry->id] = entry.get();
  index(entry->owner, entry.get());
  tweens_.push_back(std::move(entry));
  return handle;
}

std::unique_ptr<TweenSystem::Entry> TweenSystem::makeEntry(Node* owner, float duration,
                                                           TweenOptions options) {
  auto e = std::make_unique<Entry>();
  e->owner = owner;
  e->duration = duration;
  e->options = std::move(options);
  return e;
}

TweenHandle TweenSystem::tweenFloat(Node* owner, float from, float to, float duration,
                                    std::function<void(float)> apply, TweenOptions options) {
  auto e = makeEntry(owner, duration, std::move(options));
  e->apply = [from, to, apply = std::move(apply)](float k) { apply(lerp(from, to, k)); };
  return add(std::move(e));
}

TweenHandle TweenSystem::tweenVector(Node* node, Vec3 to, float duration, TweenOptions options,
                                     Vec3 (Node::*get)() const, void (Node::*set)(Vec3)) {
  auto e = makeEntry(node, duration, std::move(options));
  Entry* raw = e.get();
  e->begin = [raw, node, get] { raw->start = (node->*get)(); };
  e->apply = [raw, node, set, to](float k) { (node->*set)(lerp(raw->start, to, k)); };
  return add(std::move(e));
}

TweenHandle TweenSystem::move(Node* node, Vec3 to, float duration, TweenOptions options) {
  return tweenVector(node, to, duration, std::move(options), &Node::position, &Node::setPosition);
}

TweenHandle TweenSystem::moveLocal(Node* node, Vec3 to, float duration, TweenOptions options) {
  return tweenVector(node, to, duration, std::move(options), &Node::localPosition, &Node::setLocalPosition);
}

TweenHandle TweenSystem::scale(Node* node, Vec3 to, float duration, TweenOptions options) {
  return tweenVector(node, to, duration, std::move(options), &Node::localScale, &Node::setLocalScale);
}

TweenHandle TweenSystem::fade(Node* node, float from, float to, float duration, TweenOptions options) {
  auto e = makeEntry(node, duration, std::move(options));
  Entry* raw = e.get();
  // Targets are gathered once, when the delay is over; components added to the subtree later are
  // not faded. Each target's node is indexed too, so stopAll() on a child finds this fade. The
  // owner can end up listed twice, but unindex() removes every copy.
  e->begin = [this, raw, node] {
    node->visit([raw](Node& n) {
      for (auto& c : n.components())
        if (auto* f = dynamic_cast<Fadeable*>(c.get())) raw->fadeTargets.emplace_back(&n, f);
    });
    for (size_t i = 0; i < raw->fadeTargets.size(); ++i)
      if (i == 0 || raw->fadeTargets[i].first != raw->fadeTargets[i - 1].first)
        index(raw->fadeTargets[i].first, raw);
  };
  e->apply = [raw, from, to](float k) {
    for (auto& target : raw->fadeTargets) target.second->setAlpha(lerp(from, to, k));
  };
  return add(std::move(e));
}

// The wait is the tween's duration and fn its onComplete, so stopping it drops the call, while
// stopping with complete runs fn at once.
TweenHandle TweenSystem::delayedCall(Node* owner, float seconds, std::function<void()> fn, bool unscaled) {
  TweenOptions options;
  options.unscaled = unscaled;
  options.onComplete = std::move(fn);
  auto e = makeEntry(owner, seconds, std::move(options));
  e->apply = [](float) {};
  return add(std::move(e));
}

TweenSystem::Entry* TweenSystem::find(TweenHandle handle) const {
  if (!handle) return nullptr;
  auto it = byId_.find(handle.id);
  // A finished entry can still be in byId_ until the next sweep, and counts as gone.
  return it == byId_.end() || it->second->finished ? nullptr : it->second;
}

void TweenSystem::stop(TweenHandle& handle, bool complete) {
  Entry* e = find(handle);
  // Cleared before onComplete can run, so a callback that stores a new tween in the same handle
  // does not have it wiped.
  handle = {};
  if (!e) return;
  if (complete) {
    // Stopped during its delay, the tween has no start values or fade targets yet, and finish()
    // applies the end value through them.
    if (!e->begun && e->begin) e->begin();
    e->begun = true;
    finish(*e);
  } else {
    e->finished = true;
  }
  if (!ticking_) maybeRemoveFinished();
}

void TweenSystem::stopAll(const Node* owner) {
  if (!owner) return;
  auto it = byNode_.find(owner);
  if (it == byNode_.end()) return;
  // Taken out of the index first; unindex() later accepts that the node has no list.
  std::vector<Entry*> entries = std::move(it->second);
  byNode_.erase(it);
  for (Entry* e : entries) {
    // The node's own tweens end without onComplete. A fade owned by another node only loses this
    // node's components and carries on with the rest.
    if (e->owner == owner) e->finished = true;
    std::erase_if(e->fadeTargets, [owner](auto& target) { return target.first == owner; });
  }
  if (!ticking_) maybeRemoveFinished();
}

bool TweenSystem::running(TweenHandle handle) const {
  return find(handle) != nullptr;
}

size_t TweenSystem::count() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& e) { return !e->finished; }));
}

void TweenSystem::tick(const Time& time) {
  ticking_ = true;
  // By index and up to the current size: on-complete may add tweens, which wait for the next tick.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // The reference survives callbacks that add tweens: tweens_ may reallocate, but the entry
    // itself does not move.
    Entry& e = *tweens_[i];
    if (!e.finished) advance(e, e.options.unscaled ? time.unscaledDeltaTime : time.deltaTime);
  }
  ticking_ = false;
  removeFinished();
}

void TweenSystem::advance(Entry& e, float dt) {
  e.elapsed += dt;
  const float active = e.elapsed - e.options.delay;
  if (active < 0) return;
  if (!e.begun) {
    e.begun = true;
    if (e.begin) e.begin();
  }
  const int loops = e.options.loops;
  // A duration of zero or less finishes here, before the division below. With loops at zero or
  // less, a positive duration repeats until stopped.
  if (e.duration <= 0 || (loops > 0 && active >= e.duration * float(loops))) {
    finish(e);
    return;
  }
  const float cycles = active / e.duration;
  const float frac = cycles - std::floor(cycles);
  // Duration 2 and active 2.5 give 1.25 cycles: the second loop, a quarter in. With yoyo that is
  // odd, so progress is 0.75, otherwise 0.25. Reversing before easing makes the way back retrace
  // the same curve.
  const bool backwards = e.options.yoyo && int(cycles) % 2 == 1;
  e.apply(ease(e.options.ease, backwards ? 1 - frac : frac));
}

void TweenSystem::finish(Entry& e) {
  // Set first, so a stop() from apply or the callback finds nothing and cannot finish the tween
  // twice. The entry must not be used after the callback: outside a tick, a stop made there can
  // sweep it away.
  e.finished = true;
  e.apply(finalProgress(e.options));
  // Moved out first: the callback may start or stop tweens, this one included.
  if (auto done = std::move(e.options.onComplete)) done();
}

void TweenSystem::index(const Node* node, Entry* e) {
  if (node) byNode_[node].push_back(e);
}

void TweenSystem::unindex(const Node* node, Entry* e) {
  auto it = byNode_.find(node);
  if (it == byNode_.end()) return;
  std::erase(it->second, e);
  if (it->second.empty()) byNode_.erase(it);
}

void TweenSystem::maybeRemoveFinished() {
  // Sweeps once the calls counted since the last sweep reach half the list, so a full pass is not
  // paid on every stop: with 10 tweens the fifth call sweeps. A stopAll() counts as one, however
  // many tweens it ends.
  if (++finished_ * 2 >= tweens_.size()) removeFinished();
}

void TweenSystem::removeFinished() {
  std::erase_if(tweens_, [this](auto& e) {
    if (!e->finished) return false;
    // Both indexes hold raw pointers, so they let go of the entry before it is destroyed.
    byId_.erase(e->id);
    unindex(e->owner, e.get());
    for (size_t i = 0; i < e->fadeTargets.size(); ++i)
      if (i == 0 || e->fadeTargets[i].first != e->fadeTargets[i - 1].first)
        unindex(e->fadeTargets[i].first, e.get());
    return true;
  });
  finished_ = 0;
}

}  // namespace eng
