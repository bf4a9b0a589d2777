#include "engine/anim/skeleton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/node.h"

namespace eng {

void Skeleton::build() {
  if (built_) return;
  built_ = true;
  Node* root = node()->createChild(rig_->name);
  root->setLocalScale({rig_->mirrored ? -rig_->scale : rig_->scale, rig_->scale, 1});
  bones_.reserve(rig_->bones.size());
  for (const RigBone& def : rig_->bones) {
    Node* parent = def.parent < 0 ? root : bones_[size_t(def.parent)].node;
    buildBone(def, parent);
  }
  applyPose();
}

void Skeleton::buildBone(const RigBone& def, Node* parent) {
  BoneParts parts;
  parts.node = parent->createChild(def.name);
  for (size_t i = 0; i < def.attachments.size(); ++i) {
    const RigAttachment& a = def.attachments[i];
    Node* holder = parts.node->createChild(def.name + "#" + std::to_string(i));
    holder->setLocalPosition({a.offset.x, a.offset.y, 0});
    holder->setLocalRotation(a.rotation);
    auto* sprite = holder->addComponent<SpriteRenderer>(a.sprite);
    sprite->setSize(a.size);
    sprite->setColor({a.color.r, a.color.g, a.color.b, a.color.a * def.alpha});
    sprite->setSortingLayer(layer_);
    sprite->setSortingOrder(order_ + a.order);
    parts.sprites.push_back(sprite);
  }
  bones_.push_back(std::move(parts));
}

bool Skeleton::setAnimation(std::string_view name, bool loop) {
  const RigClip* next = rig_->clip(name);
  if (!next) return false;
  build();
  const bool same = next == clip_ && !isComplete();
  loop_ = loop;
  if (same) return true;
  clip_ = next;
  time_ = 0;
  resetAlpha();
  applyPose();
  return true;
}

void Skeleton::setAnimationTime(float seconds) {
  time_ = seconds;
  applyPose();
}

void Skeleton::update(float dt) {
  if (!clip_ || isComplete()) return;
  time_ += dt;
  if (loop_ && clip_->duration > 0) time_ = std::fmod(time_, clip_->duration);
  applyPose();
}

void Skeleton::applyPose() {
  if (!built_) return;
  static const ChannelTracks kRest;
  const float t = clip_ && !loop_ ? std::min(time_, clip_->duration) : time_;
  for (size_t i = 0; i < bones_.size(); ++i) {
    const RigBone& def = rig_->bones[i];
    const ChannelTracks& ch = clip_ ? clip_->bones[i] : kRest;
    Node* n = bones_[i].node;
    n->setLocalPosition(
        {def.position.x + ch.sample(Channel::X, t), def.position.y + ch.sample(Channel::Y, t), 0});
    n->setLocalRotation(def.rotation + ch.sample(Channel::Rotation, t));
    n->setLocalScale(
        {def.scale.x * ch.sample(Channel::ScaleX, t), def.scale.y * ch.sample(Channel::ScaleY, t), 1});
    if (ch.has(Channel::Alpha)) setBoneAlpha(i, ch.sample(Channel::Alpha, t));
  }
}

// Alpha is written only on a change of clip and by clips that animate it, so fades of the
// skeleton's sprites by others hold between.
void Skeleton::resetAlpha() {
  for (size_t i = 0; i < bones_.size(); ++i) setBoneAlpha(i, rig_->bones[i].alpha);
}

void Skeleton::setBoneAlpha(size_t bone, float alpha) {
  const std::vector<RigAttachment>& defs = rig_->bones[bone].attachments;
  for (size_t k = 0; k < defs.size(); ++k) bones_[bone].sprites[k]->setAlpha(defs[k].color.a * alpha);
}

void Skeleton::setSortingOrder(int base) {
  order_ = base;
  for (size_t i = 0; i < bones_.size(); ++i)
    for (size_t k = 0; k < bones_[i].sprites.size(); ++k)
      bones_[i].sprites[k]->setSortingOrder(base + rig_->bones[i].attachments[k].order);
}

void Skeleton::setSortingLayer(SortingLayer layer) {
  layer_ = layer;
  for (auto& b : bones_)
    for (auto* s : b.sprites) s->setSortingLayer(layer);
}

Node* Skeleton::bone(std::string_view name) {
  build();
  const int i = rig_->boneIndex(name);
  return i < 0 ? nullptr : bones_[size_t(i)].node;
}

}  // namespace eng
