// Keeps one frame's drawing calls instead of drawing them, so that a frame identical to the last one
// shown need not be drawn and presented again (a resting game draws nothing). Queries (sizes, text
// measures) go straight to the real backend; replay() then draws the kept calls on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace eng {

class FrameRecorder final : public RenderBackend {
 public:
  explicit FrameRecorder(RenderBackend& target) : target_(target) {}

  Vec2 outputSize() const override { return target_.outputSize(); }
  void beginFrame(Color clear) override;
  void setClip(const Rect* clip) override;
  void drawSprite(const SpriteDraw& d) override;
  void drawTriangles(const ColorVertex* vertices, int count) override;
  void drawText(const TextDraw& d) override;
  void endFrame() override {}
  void markAmbient(bool ambient) override { ambient_ = ambient; }
  Vec2 spriteSize(std::string_view sprite) override { return target_.spriteSize(sprite); }
  Vec2 measureText(std::string_view text, const TextStyle& style, float wrapWidth) override {
    return target_.measureText(text, style, wrapWidth);
  }
  void setLanguage(std::string_view code) override { target_.setLanguage(code); }
  bool saveScreenshot(const std::string& path) override { return target_.saveScreenshot(path); }
  bool readPixels(std::vector<unsigned char>& rgba) override { return target_.readPixels(rgba); }
  // Layers are the target's: their making and what they hold are asked of it. What is drawn into a
  // layer is kept for the replay but left out of the digests, which take the layer's key where it
  // is copied instead: a frame that copies a layer drawn again with the same key is the same frame.
  bool makeLayer(int layer, Vec2 size) override { return target_.makeLayer(layer, size); }
  bool layerHolds(int layer, uint64_t key) override { return target_.layerHolds(layer, key); }
  void beginLayer(int layer, uint64_t key, Color clear) override;
  void endLayer() override;
  void drawLayer(int layer, uint64_t key, const Rect& part, Vec2 at) override;

  // A digest of every call of the frame, with the output size: equal digests draw equal pictures.
  uint64_t digest() const;
  // The same split in two: the calls of ambient nodes (and where they fall among the others), and
  // everything else. A frame whose main digest matches the last one shown differs only in ambience.
  uint64_t mainDigest() const { return finish(hash_, mainCalls_); }
  uint64_t ambientDigest() const { return finish(ambientHash_, ambientCalls_); }
  // Draws the kept frame on the target, beginFrame to endFrame.
  void replay();

 private:
  enum class Op : uint8_t { Clip, NoClip, Sprite, Triangles, Text, LayerBegin, LayerEnd, LayerDraw };
  struct Call {
    Op op;
    int index;  // into the list of its kind
    int count;  // triangles: vertex count
  };
  static uint64_t finish(uint64_t hash, uint64_t calls);
  // Starts a call: counts it, and places an ambient one among the others.
  void begin(Call call);
  void mix(const void* data, size_t size);
  template <class T>
  void mixValue(const T& value) {
    mix(&value, sizeof value);
  }

  struct LayerCall {
    int layer;
    uint64_t key;
    Color clear;  // beginning one
    Rect part;    // copying one
    Vec2 at;
  };

  RenderBackend& target_;
  Color clear_{};
  std::vector<Call> calls_;
  std::vector<Rect> clips_;
  std::vector<SpriteDraw> sprites_;
  std::vector<TextDraw> texts_;
  std::vector<ColorVertex> vertices_;
  std::vector<LayerCall> layerCalls_;
  std::string strings_;  // sprite names and texts; the views are re-pointed at replay
  std::vector<std::pair<size_t, size_t>> spriteNames_, textStrings_;
  uint64_t hash_ = 0, ambientHash_ = 0;
  uint64_t mainCalls_ = 0, ambientCalls_ = 0;
  bool ambient_ = false;
  bool inLayer_ = false;
};

}  // namespace eng
