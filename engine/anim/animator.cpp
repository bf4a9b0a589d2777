#include "engine/anim/animator.h"

#include <cmath>

#include "engine/render/fadeable.h"
#include "engine/scene/node.h"

namespace eng {

bool Animator::play(std::string_view name) {
  if (!clips_) return false;
  auto it = clips_->find(name);
  if (it == clips_->end()) return false;
  restore();
  clip_ = &it->second;
  time_ = 0;
  captureRest();
  apply(0);
  return true;
}

void Animator::stop() {
  restore();
  clip_ = nullptr;
}

void Animator::update(float dt) {
  if (!clip_) return;
  time_ += unscaled_ ? time().unscaledDeltaTime : dt;
  if (clip_->loop && clip_->duration > 0) {
    apply(std::fmod(time_, clip_->duration));
  } else if (time_ >= clip_->duration) {
    stop();
  } else {
    apply(time_);
  }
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
