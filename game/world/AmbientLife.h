// Scenery that is not placeable sorts itself with the same draw-order rule as the farm's objects,
// and small pieces of ambient life: fences, the forest, a construction yard with its workers taking
// turns, vehicles, walking characters, random twitches of flowers and birds, short-lived effects
// that remove themselves, and blinking interface markers.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

namespace eng {
class Image;
class Node;
class SpriteRenderer;
}  // namespace eng

namespace game {

// Fence groups: a second after creation every sprite of each child (and directly under it) sorts
// by its own height.
class SetOderHangRao final : public eng::Behaviour {
 public:
  static constexpr float kDelay = 1;
  void start() override;
  void apply();
};

// The forest: a second after creation each tree sorts by its height, its top over its trunk.
class SetOderRung final : public eng::Behaviour {
 public:
  static constexpr float kDelay = 1;
  void start() override;
  void apply();
};

// The construction yard: its pieces sort by height at creation and again 1.5 s later; children
// 13 and 14 are the two workers, one of them shown at a time for 8 to 10 s.
class SetOderXay final : public eng::Behaviour {
 public:
  static constexpr float kAgain = 1.5f, kShortestShift = 8, kLongestShift = 10;
  static constexpr size_t kWorkerA = 13, kWorkerB = 14;
  int id = 0;  // the worker shown
  void start() override;
  void apply();
  static bool ordered(size_t child) {
    return child >= 1 && child != 10 && child != 11 && child != 13 && child != 14;
  }

 private:
  eng::Routine again();
  eng::Routine workers();
};

// A vehicle: sorts once at creation; a moving one (id 0) every frame.
class setOderXe final : public eng::Behaviour {
 public:
  int id = 0;
  void start() override;
  void update(float dt) override;

 private:
  void apply();
};

// A walking character made of sprites: every frame, unless hidden by a zero scale, its parts sort
// by its height, keeping their order among themselves.
class setOderChar final : public eng::Behaviour {
 public:
  void start() override;
  void update(float dt) override;

 private:
  std::vector<std::pair<eng::SpriteRenderer*, int>> parts_;  // with their order above the lowest
};

// Random twitches: every 1 to 3 s one child, picked at random, plays the clip "1" for 0.4 s.
class RandomAnim final : public eng::Behaviour {
 public:
  static constexpr float kShortest = 1, kLongest = 3, kTwitch = 0.4f;
  static constexpr const char* kClip = "1";
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Routine twitching();
  eng::RoutineHandle loop_;
};

// Destroys its object 3 s after creation (fireworks and similar effects).
class tuHuy final : public eng::Behaviour {
 public:
  static constexpr float kSeconds = 3;
  void start() override;

 private:
  eng::Routine later();
};

// A blinking interface image: its alpha fades to minAlpha and back, forever, while active.
class DotTwinkEffect final : public eng::Behaviour {
 public:
  eng::Image* targetImage = nullptr;  // its own image when not set
  eng::Color mColorStart{};
  float blinkDuration = 0.5f;
  float minAlpha = 0.2f;
  float maxAlpha = 1;  // kept with the effect, not used by the blink
  eng::TweenHandle blinkTween;

  void onEnable() override;
  void onDisable() override;
  void StartBlink();
};

}  // namespace game
