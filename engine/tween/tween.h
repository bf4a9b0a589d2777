// Tweens on tweeny: move, scale, fade or any float over a duration with an easing, owned by a node
// (stopped when it is destroyed), with stop and on-complete.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/time.h"

namespace eng {

class Node;

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut, SineInOut, BackOut, ElasticOut, BounceOut };

struct TweenHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct TweenOptions {
  Ease ease = Ease::Linear;
  bool unscaled = false;  // runs on unscaled time (interface)
  float delay = 0;
  std::function<void()> onComplete;
};

class TweenSystem {
 public:
  TweenSystem() = default;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Any float: apply(value) is called every frame with the eased value, last with exactly `to`.
  TweenHandle tweenFloat(Node* owner, float from, float to, float duration, std::function<void(float)> apply,
                         TweenOptions options = {});
  // World position from where the node is now.
  TweenHandle move(Node* node, Vec3 to, float duration, TweenOptions options = {});
  TweenHandle moveLocal(Node* node, Vec3 to, float duration, TweenOptions options = {});
  TweenHandle scale(Node* node, Vec3 to, float duration, TweenOptions options = {});
  // Alpha of every Fadeable component in the node's subtree.
  TweenHandle fade(Node* node, float from, float to, float duration, TweenOptions options = {});

  // Stops a tween; with complete, it jumps to its end value and runs on-complete.
  void stop(TweenHandle& handle, bool complete = false);
  void stopAll(const Node* owner);
  bool running(TweenHandle handle) const;
  size_t count() const { return tweens_.size(); }

  void tick(const Time& time);

 private:
  struct Entry;
  std::vector<std::unique_ptr<Entry>> tweens_;
  uint64_t nextId_ = 1;
};

}  // namespace eng
