// Skeletal animation on its node: builds one child node per bone of a rig (sprite attachments on
// nodes under the bones, so they sort through the normal renderer) and plays the rig's clips.
#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/rig.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"

namespace eng {

class Node;

class Skeleton : public Behaviour {
 public:
  // The rig must outlive the skeleton (the animation library does).
  explicit Skeleton(const Rig& rig) : rig_(&rig) {}
  explicit Skeleton(Rig&&) = delete;

  const Rig& rig() const { return *rig_; }
  // Plays the named clip from its start, looping or once (a finished one-shot holds its last pose).
  // The clip already playing goes on undisturbed. Returns false, changing nothing, for an unknown name.
  bool setAnimation(std::string_view name, bool loop = true);
  std::string_view animation() const { return clip_ ? std::string_view(clip_->name) : std::string_view(); }
  bool looping() const { return loop_; }
  // A one-shot clip has reached its end.
  bool isComplete() const { return clip_ && !loop_ && time_ >= clip_->duration; }
  // Asleep, the time the clock gives the clip.
  float animationTime() const;
  // Moves the playing clip to a time: animals of one pen start at different points of their cycle.
  void setAnimationTime(float seconds);

  // Every attachment's order is this base plus the attachment's own offset.
  void setSortingOrder(int base);
  int sortingOrder() const { return order_; }
  void setSortingLayer(SortingLayer layer);

  // The node of the named bone (built on first use), or null.
  Node* bone(std::string_view name);

  void awake() override { build(); }
  void update(float dt) override;
  ~Skeleton() override;
  // A looping clip stops posing the bones while the last frame drawn (or the view judged before it)
  // left the skeleton off the view in every pose its clips can take; found in view again, it takes
  // the pose of the clip's time then, so what is seen never differs.
  bool asleep() const { return asleep_; }

 private:
  struct BoneParts {
    Node* node = nullptr;
    std::vector<SpriteRenderer*> sprites;  // one per attachment, in the rig's order
  };
  void build();
  void buildBone(const RigBone& def, Node* parent);
  void applyPose();
  void resetAlpha();
  void setBoneAlpha(size_t bone, float alpha);
  void cameIntoView() override;
  void wake();
  // The farthest a drawn point of the skeleton can move between two poses of the clip (or from the
  // rest pose), in the node's units.
  float clipReach(const RigClip* clip) const;
  void setSlack(float slack);

  const Rig* rig_;
  const RigClip* clip_ = nullptr;
  bool loop_ = true;
  float time_ = 0;
  std::vector<BoneParts> bones_;
  bool built_ = false;
  bool asleep_ = false;
  double sleptAt_ = 0;
  float slack_ = 0;    // the playing clip's reach, added to the node's pose slack
  bool sized_ = true;  // every attachment has its size (else the reach is not known: never asleep)
  int order_ = 0;
  SortingLayer layer_ = SortingLayer::Default;
};

}  // namespace eng
