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
  for (const RigBone& def : rig_->bones)
    for (const RigAttachment& a : def.attachments) sized_ = sized_ && (a.size.x != 0 || a.size.y != 0);
  applyPose();
}

Skeleton::~Skeleton() {
  if (!node()) return;
  if (asleep_) node()->removeViewWaiter();  // the scene drops it with its registration
  node()->addPoseSlack(-slack_);
}

namespace {

// The values a channel of one bone takes over the rest pose (its neutral value) and a clip.
std::pair<float, float> channelRange(const RigClip* clip, size_t bone, Channel channel) {
  if (!clip || !clip->bones[bone].has(channel)) return {channelNeutral(channel), channelNeutral(channel)};
  const auto [lo, hi] = clip->bones[bone][channel].range();
  return {std::min(lo, channelNeutral(channel)), std::max(hi, channelNeutral(channel))};
}

}  // namespace

// Bone by bone up to the rig's root, for a point r from a bone's origin: between two poses it moves
// in the parent's space by at most the spread of the offsets plus r times the spread of the scales
// and r times the largest scale times the turn, and lies at most |position + offset| + scale * r from
// the parent's origin; what moved below is stretched by the parent's largest scale.
float Skeleton::clipReach(const RigClip* clip) const {
  const size_t count = rig_->bones.size();
  std::vector<float> spread(count), stretch(count), shift(count), change(count);
  for (size_t i = 0; i < count; ++i) {
    const RigBone& def = rig_->bones[i];
    const auto [xLo, xHi] = channelRange(clip, i, Channel::X);
    const auto [yLo, yHi] = channelRange(clip, i, Channel::Y);
    const auto [sxLo, sxHi] = channelRange(clip, i, Channel::ScaleX);
    const auto [syLo, syHi] = channelRange(clip, i, Channel::ScaleY);
    const auto [turnLo, turnHi] = channelRange(clip, i, Channel::Rotation);
    const float ax = std::abs(def.scale.x), ay = std::abs(def.scale.y);
    spread[i] = Vec2{xHi - xLo, yHi - yLo}.length();
    shift[i] = Vec2{std::max(std::abs(def.position.x + xLo), std::abs(def.position.x + xHi)),
                    std::max(std::abs(def.position.y + yLo), std::abs(def.position.y + yHi))}
                   .length();
    stretch[i] = std::max({ax * std::abs(sxLo), ax * std::abs(sxHi), ay * std::abs(syLo), ay * std::abs(syHi)});
    const float turn = std::min((turnHi - turnLo) * kRadiansPerDegree, 2.f);  // a chord is at most 2
    change[i] = std::max(ax * (sxHi - sxLo), ay * (syHi - syLo)) + stretch[i] * turn;
  }
  float reach = 0;
  for (size_t i = 0; i < count; ++i)
    for (const RigAttachment& a : rig_->bones[i].attachments) {
      float r = a.offset.length() + (a.size * 0.5f).length(), moved = 0;
      for (int b = int(i); b >= 0; b = rig_->bones[size_t(b)].parent) {
        const size_t k = size_t(b);
        moved = stretch[k] * moved + spread[k] + change[k] * r;
        r = shift[k] + stretch[k] * r;
      }
      reach = std::max(reach, moved * std::abs(rig_->scale));
    }
  return reach;
}

void Skeleton::setSlack(float slack) {
  node()->addPoseSlack(slack - slack_);
  slack_ = slack;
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
  cameIntoView();
  const bool same = next == clip_ && !isComplete();
  loop_ = loop;
  if (same) return true;
  clip_ = next;
  time_ = 0;
  if (sized_) setSlack(clipReach(clip_));
  resetAlpha();
  applyPose();
  return true;
}

void Skeleton::setAnimationTime(float seconds) {
  wake();  // posed below
  time_ = seconds;
  applyPose();
}

float Skeleton::animationTime() const {
  if (!asleep_) return time_;
  return std::fmod(time_ + float(time().time - sleptAt_), clip_->duration);
}

void Skeleton::update(float dt) {
  if (!clip_ || isComplete()) return;
  if (asleep_) {  // the scene passes a sleeper over; should it not, the clock has its time
    cameIntoView();
    return;
  }
  time_ += dt;
  if (loop_ && clip_->duration > 0) {
    time_ = std::fmod(time_, clip_->duration);
    if (sized_ && node()->offView()) {
      asleep_ = true;
      sleptAt_ = time().time;
      node()->addViewWaiter();
      restUpdates(true);
      return;
    }
  }
  applyPose();
}

void Skeleton::cameIntoView() {
  if (!asleep_) return;
  wake();
  applyPose();
}

// The time the clip would have reached awake: asleep it has no updates to count it.
void Skeleton::wake() {
  if (!asleep_) return;
  asleep_ = false;
  time_ = std::fmod(time_ + float(time().time - sleptAt_), clip_->duration);
  node()->removeViewWaiter();
  restUpdates(false);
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
