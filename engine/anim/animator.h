// Plays named keyframed clips on its node: offsets add to the node's position and rotation, factors
// multiply the scale and the alpha of the node's own Fadeables, all relative to the rest transform
// taken when the clip starts. A one-shot clip ends at rest; a looping one runs until stopped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace eng {

class Fadeable;

class Animator : public Behaviour {
 public:
  // The clip set must outlive the animator (the animation library does).
  explicit Animator(const ClipSet* clips = nullptr) : clips_(clips) {}

  // Starts the named clip from its beginning, after putting the node back at rest if another clip
  // was playing. Returns false (and changes nothing) when there is no clip of that name.
  bool play(std::string_view name);
  // Stops the clip and puts the node back at rest.
  void stop();
  bool isPlaying() const { return clip_ != nullptr; }
  bool isPlaying(std::string_view name) const { return clip_ && clip_->name == name; }
  // Name of the playing clip, or "".
  std::string_view current() const { return clip_ ? std::string_view(clip_->name) : std::string_view(); }
  // Interface animations keep running while the game is paused.
  void setUnscaled(bool unscaled) { unscaled_ = unscaled; }
  // Clip offsets are in world units; an interface node, positioned in canvas units with y down,
  // uses {100, -100}.
  void setOffsetScale(Vec2 scale) { offsetScale_ = scale; }

  void update(float dt) override;
  void onDisable() override { stop(); }
  ~Animator() override;
  // A looping clip stops posing its node while the last frame drawn (or the view judged before it)
  // left the node off the view: at once when its moves are too small to bring it in, else once the
  // node's bounds take in how far it moves. The renderer wakes it when the node comes back into
  // view, and it takes the pose of the clip's time then, so what is seen never differs.
  bool asleep() const { return asleep_; }

 private:
  struct Pose {
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    float rotation = 0;
  };
  void captureRest();
  void apply(float t);
  void restore();
  void cameIntoView() override;
  void sleep();
  void wake();
  float slackFor(float reach) const;
  void dropSlack();
  // The farthest the clip can move any drawn part of the node's subtree between two of its poses,
  // in world units; infinite when the subtree's bounds are not known.
  float motionReach() const;
  double clockNow() const;

  const ClipSet* clips_;
  const AnimClip* clip_ = nullptr;
  float time_ = 0;
  bool unscaled_ = false;
  bool asleep_ = false;
  double sleptAt_ = 0;
  bool restless_ = false;
  float slack_ = 0;  // added to the node's pose slack while the clip plays
  Vec2 offsetScale_{1, 1};
  Pose rest_;     // position and rotation follow whatever else moves the node meanwhile
  Pose written_;  // what the animator last wrote
  std::vector<std::pair<Fadeable*, float>> restAlpha_;
};

}  // namespace eng
