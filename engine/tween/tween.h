// Tweens on tweeny: move, scale, fade or any float over a duration with an easing, owned by a node
// (stopped when it is destroyed), with stop and on-complete.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/time.h"

namespace eng {

class Node;

enum class Ease {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  SineInOut,
  BackOut,
  ElasticOut,
  BounceOut
};

struct TweenHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct TweenOptions {
  Ease ease = Ease::Linear;
  bool unscaled = false;  // runs on unscaled time (interface)
  float delay = 0;        // seconds before the tween starts; start values are taken then
  int loops = 1;          // -1 repeats until stopped (on-complete then runs only on a completing stop)
  bool yoyo = false;      // every second loop runs back from the end to the start
  std::function<void()> onComplete;
};

class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Any float: apply(value) is called every frame with the eased value, last with exactly `to`.
  TweenHandle tweenFloat(Node* owner, float from, float to, float duration, std::function<void(float)> apply,
                         TweenOptions options = {});
  // World position from where the node is now.
  TweenHandle move(Node* node, Vec3 to, float duration, TweenOptions options = {});
  TweenHandle moveLocal(Node* node, Vec3 to, float duration, TweenOptions options = {});
  TweenHandle scale(Node* node, Vec3 to, float duration, TweenOptions options = {});
  // Alpha of every Fadeable component in the node's subtree (inactive parts included), found once
  // when the tween starts.
  TweenHandle fade(Node* node, float from, float to, float duration, TweenOptions options = {});
  // Calls fn once after `seconds`, unless the owner is destroyed first.
  TweenHandle delayedCall(Node* owner, float seconds, std::function<void()> fn, bool unscaled = false);

  // Stops a tween and clears the handle; with complete, it jumps to its end value and runs
  // on-complete. A finished or unknown handle is ignored.
  void stop(TweenHandle& handle, bool complete = false);
  // Stops the tweens owned by the node and lets no other tween touch it again (a fade started on an
  // ancestor forgets the node's Fadeables). The scene calls this for every node it destroys.
  void stopAll(const Node* owner);
  bool running(TweenHandle handle) const;
  size_t count() const;

  // Advances every tween by the frame's scaled or unscaled delta. Tweens started during a tick
  // (from an on-complete) first advance on the next tick.
  void tick(const Time& time);

 private:
  struct Entry;
  static std::unique_ptr<Entry> makeEntry(Node* owner, float duration, TweenOptions options);
  // A position or scale of the node, from its value when the tween starts.
  TweenHandle tweenVector(Node* node, Vec3 to, float duration, TweenOptions options,
                          Vec3 (Node::*get)() const, void (Node::*set)(Vec3));
  TweenHandle add(std::unique_ptr<Entry> entry);
  Entry* find(TweenHandle handle) const;
  void advance(Entry& e, float dt);
  void finish(Entry& e);
  // Drops finished entries: always at the end of a tick, otherwise once they are half the list, so
  // that stopping or destroying costs no walk over every live tween.
  void removeFinished();
  void maybeRemoveFinished();
  void index(const Node* node, Entry* e);
  void unindex(const Node* node, Entry* e);

  std::vector<std::unique_ptr<Entry>> tweens_;  // in start order, which is the order they advance in
  std::unordered_map<uint64_t, Entry*> byId_;   // live and not yet removed
  // The entries each node is in, as owner or as a fade target.
  std::unordered_map<const Node*, std::vector<Entry*>> byNode_;
  size_t finished_ = 0;  // stops since the last removal; each may leave finished entries behind
  uint64_t nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace eng
