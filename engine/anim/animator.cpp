#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/fadeable.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {

// Asleep off the view only when the clip moves less than this (world units): the renderer counts a
// node as in view half a unit beyond the view's edge, room for two sleepers one inside the other.
constexpr float kSleepReach = 0.25f;

}  // namespace

Animator::~Animator() {
  if (!node()) return;
  if (asleep_) node()->removeViewWaiter();  // the scene drops it with its registration
  node()->addPoseSlack(-slack_);
}

bool Animator::play(std::string_view name) {
  if (!clips_) return false;
  auto it = clips_->find(name);
  if (it == clips_->end()) return false;
  wake();
  restore();
  dropSlack();
  restless_ = false;
  clip_ = &it->second;
  time_ = 0;
  captureRest();
  apply(0);
  skipUpdates(false);
  return true;
}

void Animator::stop() {
  wake();
  restore();
  dropSlack();
  clip_ = nullptr;
}

void Animator::update(float dt) {
  if (!clip_) {  // nothing to play until the next play()
    skipUpdates(true);
    return;
  }
  if (asleep_) {  // the scene passes a sleeper over; should it not, the clock has its time
    cameIntoView();
    return;
  }
  time_ += unscaled_ ? time().unscaledDeltaTime : dt;
  if (clip_->loop && clip_->duration > 0) {
    if (node()->offView()) {
      if (!restless_) {
        const float reach = motionReach();
        if (reach <= kSleepReach) {
          sleep();
          return;
        }
        // Moves too far to sleep in its pose: the bounds take in its reach, and it sleeps once a
        // view judged with them leaves it out. Unknown bounds may be known in the next frame.
        if (reach < std::numeric_limits<float>::infinity()) {
          restless_ = true;
          slack_ = slackFor(reach);
          node()->addPoseSlack(slack_);
        }
      } else if (slack_ > 0 && !node()->drawBoundsStale()) {
        sleep();
        return;
      }
    }
    apply(std::fmod(time_, clip_->duration));
  } else if (time_ >= clip_->duration) {
    stop();
  } else {
    apply(time_);
  }
}

void Animator::sleep() {
  asleep_ = true;
  sleptAt_ = clockNow();
  node()->addViewWaiter();
  restUpdates(true);
}

void Animator::dropSlack() {
  node()->addPoseSlack(-slack_);
  slack_ = 0;
}

// The reach in world units as a slack in the node's units, whatever scale the clip gives the node:
// the renderer measures it by the largest of the world scale's two axes, which is at least the
// smaller axis above times the larger axis at rest times the smallest factor of the clip. 0 when the
// clip can shrink the node to nothing (no slack covers it).
float Animator::slackFor(float reach) const {
  const ChannelTracks& ch = clip_->channels;
  float smallest = 1;
  for (Channel c : {Channel::ScaleX, Channel::ScaleY})
    if (ch.has(c)) smallest = std::min(smallest, ch[c].range().first);
  const Node* parent = node()->parent();
  const Vec3 above = parent ? parent->worldScale() : Vec3{1, 1, 1};
  const float least = std::min(std::abs(above.x), std::abs(above.y)) *
                      std::max(std::abs(rest_.scale.x), std::abs(rest_.scale.y)) * smallest;
  return smallest > 0 && least > 0 ? reach / least : 0;
}

void Animator::cameIntoView() {
  if (!asleep_) return;
  wake();
  if (clip_) apply(std::fmod(time_, clip_->duration));
}

// The time the clip would have reached awake: asleep it has no updates to count it.
void Animator::wake() {
  if (!asleep_) return;
  asleep_ = false;
  time_ += float(clockNow() - sleptAt_);
  node()->removeViewWaiter();
  restUpdates(false);
}

double Animator::clockNow() const {
  return unscaled_ ? time().unscaledTime : time().time;
}

// A drawn point at distance d from the node's origin moves at most by the spread of the offsets,
// plus d times the spread of the scale factors, plus d times the largest factor times the turn.
float Animator::motionReach() const {
  const Node* n = node();
  if (n->drawBoundsStale()) return std::numeric_limits<float>::infinity();
  const Node::DrawBounds& b = n->drawBounds();
  const Vec2 corner{std::max(std::abs(b.lo.x), std::abs(b.hi.x)),
                    std::max(std::abs(b.lo.y), std::abs(b.hi.y))};
  const Vec3 s = rest_.scale;
  const float distance = (corner.length() + b.reach) * std::max(std::abs(s.x), std::abs(s.y));
  const AnimClip::Motion& m = clip_->motion();
  const float offset =
      Vec2{m.spreadX * std::abs(offsetScale_.x), m.spreadY * std::abs(offsetScale_.y)}.length();
  const float turn = m.turn * kRadiansPerDegree;
  const Node* parent = n->parent();
  const Vec3 above = parent ? parent->worldScale() : Vec3{1, 1, 1};
  return (offset + distance * (m.scaleSpread + m.largestScale * turn)) *
         std::max(std::abs(above.x), std::abs(above.y));
}

void Animator::captureRest() {
  Node* n = node();
  rest_ = {n->localPosition(), n->localScale(), n->localRotation()};
  written_ = rest_;
  restAlpha_.clear();
  if (!clip_->channels.has(Channel::Alpha)) return;
  for (auto& c : n->components())
    if (auto* f = dynamic_cast<Fadeable*>(c.get())) restAlpha_.emplace_back(f, f->alpha());
}

void Animator::apply(float t) {
  Node* n = node();
  const ChannelTracks& ch = clip_->channels;
  if (ch.has(Channel::X) || ch.has(Channel::Y)) {
    rest_.position = rest_.position + (n->localPosition() - written_.position);
    const Vec3 offset{ch.sample(Channel::X, t) * offsetScale_.x, ch.sample(Channel::Y, t) * offsetScale_.y,
                      0};
    written_.position = rest_.position + offset;
    n->setLocalPosition(written_.position);
  }
  if (ch.has(Channel::Rotation)) {
    rest_.rotation += n->localRotation() - written_.rotation;
    written_.rotation = rest_.rotation + ch.sample(Channel::Rotation, t);
    n->setLocalRotation(written_.rotation);
  }
  if (ch.has(Channel::ScaleX) || ch.has(Channel::ScaleY)) {
    const Vec3 s = rest_.scale;
    n->setLocalScale({s.x * ch.sample(Channel::ScaleX, t), s.y * ch.sample(Channel::ScaleY, t), s.z});
  }
  const float alpha = ch.sample(Channel::Alpha, t);
  for (auto& [fadeable, restAlpha] : restAlpha_) fadeable->setAlpha(restAlpha * alpha);
}

void Animator::restore() {
  if (!clip_) return;
  Node* n = node();
  const ChannelTracks& ch = clip_->channels;
  if (ch.has(Channel::X) || ch.has(Channel::Y))
    n->setLocalPosition(rest_.position + (n->localPosition() - written_.position));
  if (ch.has(Channel::Rotation))
    n->setLocalRotation(rest_.rotation + (n->localRotation() - written_.rotation));
  if (ch.has(Channel::ScaleX) || ch.has(Channel::ScaleY)) n->setLocalScale(rest_.scale);
  for (auto& [fadeable, restAlpha] : restAlpha_) fadeable->setAlpha(restAlpha);
  restAlpha_.clear();
}

}  // namespace eng
