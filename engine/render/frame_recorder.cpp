#include "engine/render/frame_recorder.h"

#include <cstring>

namespace eng {

namespace {
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

}  // namespace

void FrameRecorder::mix(const void* data, size_t size) {
  if (inLayer_) return;
  const auto* bytes = static_cast<const unsigned char*>(data);
  uint64_t& hash = ambient_ ? ambientHash_ : hash_;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
}

// Calls inside a layer are not counted: only its copies show in the frame.
void FrameRecorder::begin(Call call) {
  if (inLayer_) {
    calls_.push_back(call);
    return;
  }
  if (ambient_) {
    mixValue(uint64_t(mainCalls_ + ambientCalls_));
    ++ambientCalls_;
  } else {
    ++mainCalls_;
  }
  calls_.push_back(call);
}

uint64_t FrameRecorder::finish(uint64_t hash, uint64_t calls) {
  for (int i = 0; i < 8; ++i) hash = (hash ^ ((calls >> (8 * i)) & 0xff)) * kFnvPrime;
  return hash;
}

void FrameRecorder::beginFrame(Color clear) {
  calls_.clear();
  clips_.clear();
  sprites_.clear();
  texts_.clear();
  vertices_.clear();
  layerCalls_.clear();
  strings_.clear();
  spriteNames_.clear();
  textStrings_.clear();
  clear_ = clear;
  hash_ = ambientHash_ = kFnvOffset;
  mainCalls_ = ambientCalls_ = 0;
  ambient_ = inLayer_ = false;
  Vec2 size = target_.outputSize();
  mix(&size, sizeof size);
  mix(&clear, sizeof clear);
}

void FrameRecorder::setClip(const Rect* clip) {
  if (!clip) {
    begin({Op::NoClip, 0, 0});
    uint8_t none = 0;
    mix(&none, 1);
    return;
  }
  begin({Op::Clip, int(clips_.size()), 0});
  clips_.push_back(*clip);
  mix(clip, sizeof *clip);
}

void FrameRecorder::drawSprite(const SpriteDraw& d) {
  begin({Op::Sprite, int(sprites_.size()), 0});
  sprites_.push_back(d);
  spriteNames_.emplace_back(strings_.size(), d.sprite.size());
  strings_.append(d.sprite);
  // Field by field: the structs have padding, whose bytes are anything.
  mixValue(d.center);
  mixValue(d.size);
  mixValue(d.rotation);
  mixValue(d.tint);
  mixValue(d.fillAmount);
  mixValue(d.borderScale);
  mixValue(uint8_t(d.flipX | d.flipY << 1 | d.fillFromEnd << 2));
  mixValue(uint8_t(d.fill));
  mix(d.sprite.data(), d.sprite.size());
}

void FrameRecorder::drawTriangles(const ColorVertex* vertices, int count) {
  if (count <= 0) return;
  begin({Op::Triangles, int(vertices_.size()), count});
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  mix(vertices, sizeof(ColorVertex) * size_t(count));
}

void FrameRecorder::drawText(const TextDraw& d) {
  begin({Op::Text, int(texts_.size()), 0});
  texts_.push_back(d);
  textStrings_.emplace_back(strings_.size(), d.text.size());
  strings_.append(d.text);
  mixValue(d.style.size);
  mixValue(d.style.color);
  mixValue(d.style.outline);
  mixValue(d.style.outlineWidth);
  mixValue(uint8_t(d.style.bold | d.style.shadow << 1 | d.wrap << 2));
  mixValue(d.box);
  mixValue(uint8_t(d.alignX));
  mixValue(uint8_t(d.alignY));
  mix(d.text.data(), d.text.size());
}

void FrameRecorder::beginLayer(int layer, uint64_t key, Color clear) {
  if (inLayer_) endLayer();
  inLayer_ = true;
  begin({Op::LayerBegin, int(layerCalls_.size()), 0});
  layerCalls_.push_back({layer, key, clear, {}, {}});
}

void FrameRecorder::endLayer() {
  if (!inLayer_) return;
  begin({Op::LayerEnd, 0, 0});
  inLayer_ = false;
}

void FrameRecorder::drawLayer(int layer, uint64_t key, const Rect& part, Vec2 at) {
  begin({Op::LayerDraw, int(layerCalls_.size()), 0});
  layerCalls_.push_back({layer, key, {}, part, at});
  mixValue(layer);
  mixValue(key);
  mixValue(part);
  mixValue(at);
}

uint64_t FrameRecorder::digest() const {
  uint64_t h = mainDigest();
  return finish(h ^ ambientDigest(), mainCalls_ + ambientCalls_);
}

void FrameRecorder::replay() {
  target_.beginFrame(clear_);
  for (const Call& call : calls_) {
    switch (call.op) {
      case Op::Clip:
        target_.setClip(&clips_[size_t(call.index)]);
        break;
      case Op::NoClip:
        target_.setClip(nullptr);
        break;
      case Op::Sprite: {
        SpriteDraw d = sprites_[size_t(call.index)];
        auto [at, size] = spriteNames_[size_t(call.index)];
        d.sprite = std::string_view(strings_).substr(at, size);
        target_.drawSprite(d);
        break;
      }
      case Op::Triangles:
        target_.drawTriangles(&vertices_[size_t(call.index)], call.count);
        break;
      case Op::Text: {
        TextDraw d = texts_[size_t(call.index)];
        auto [at, size] = textStrings_[size_t(call.index)];
        d.text = std::string_view(strings_).substr(at, size);
        target_.drawText(d);
        break;
      }
      case Op::LayerBegin: {
        const LayerCall& l = layerCalls_[size_t(call.index)];
        target_.beginLayer(l.layer, l.key, l.clear);
        break;
      }
      case Op::LayerEnd:
        target_.endLayer();
        break;
      case Op::LayerDraw: {
        const LayerCall& l = layerCalls_[size_t(call.index)];
        target_.drawLayer(l.layer, l.key, l.part, l.at);
        break;
      }
    }
  }
  if (inLayer_) target_.endLayer();
  target_.endFrame();
}

}  // namespace eng
