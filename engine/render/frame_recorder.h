// Keeps one frame's drawing calls instead of drawing them, so that a frame identical to the last one
// shown need not be drawn and presented again (a resting game draws nothing). Queries (sizes, text
// measures) go straight to the real backend; replay() then draws the kept calls on it.
//
// On a target that keeps its pixels, replayChanges() draws only the parts that differ from the
// frame replayed last: the draws of both frames are lined up, those found in only one of them mark
// where they fall, and the marks are merged into a few rectangles. Each rectangle is cleared and
// every draw that touches it drawn again, clipped to it. A draw that the target cannot clip exactly
// (a scaled copy samples its picture differently once cut) is never cut by a rectangle: one it
// touches grows to hold it whole.
//
// A sprite's handle is kept as the caller handed it over and given to the target at the replay: the
// caller keeps it until it draws its next frame, so a frame is replayed before the next is recorded.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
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
  Vec2 spriteSizeOf(std::string_view sprite, SpriteHandle* handle) override {
    return target_.spriteSizeOf(sprite, handle);
  }
  Vec2 measureText(std::string_view text, const TextStyle& style, float wrapWidth) override {
    return target_.measureText(text, style, wrapWidth);
  }
  // Another language draws the same texts with other fonts: the next replay draws everything.
  void setLanguage(std::string_view code) override;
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
  // Draws only what differs from the frame replayed last, when the target still holds that frame's
  // pixels (`targetHoldsLast`: nothing else drew on it since) and keeps them between frames; the
  // whole frame otherwise, or when the change covers much of the picture. The same picture either way.
  void replayChanges(bool targetHoldsLast);
  // What the last replay drew: the whole frame, or only these parts of it (none: nothing showed).
  bool lastReplayWhole() const { return lastWhole_; }
  const std::vector<PixelRect>& lastReplayParts() const { return parts_; }

 private:
  enum class Op : uint8_t { Clip, NoClip, Sprite, Triangles, Text, LayerBegin, LayerEnd, LayerDraw };
  struct Call {
    Op op;
    int index;  // into the list of its kind
    int count;  // triangles: vertex count
  };
  // Pixels [x0, x1) x [y0, y1).
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    bool touches(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool holds(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
  };
  // A draw of the frame outside layers: what it draws with the clip it has, and where it may.
  struct Piece {
    uint64_t hash;
    int call;  // into calls_
    int clip;  // into clips_; -1 when none
    Box box;   // found when the frame is replayed
  };
  struct Shown {
    uint64_t hash;
    Box box;
    bool exact;  // whether it was drawn so that a clip cuts it exactly
  };
  static uint64_t finish(uint64_t hash, uint64_t calls);
  // Starts a call: counts it, and places an ambient one among the others.
  void begin(Call call);
  void mix(const void* data, size_t size);
  template <class T>
  void mixValue(const T& value) {
    mix(&value, sizeof value);
  }
  // Ends a draw outside layers whose fields hash to `hash`: the frame's digest and its piece take it.
  void addPiece(uint64_t hash);
  SpriteDraw spriteAt(int index) const;
  TextDraw textAt(int index) const;
  Box boundsOf(const Piece& piece);
  Box textBounds(const TextDraw& d);
  bool clipsExactly(const Piece& piece);
  // Lines the frame's draws up with the last one's and marks where they differ; false when so much
  // changed that drawing whole is better.
  bool lineUp();
  // Marks the draws that are the same but drawn another way now (a picture pre-scaled since), and
  // grows the parts to hold whole every draw they cut that is not clipped exactly.
  bool settleParts();
  bool tooMuch() const;
  void markChanged(const Box& box);
  // Keeps the parts apart from each other: any two that touch become one.
  void joinTouching();
  void replayParts(bool narrow);
  void replayCall(const Call& call);
  void keepShown();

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
  int clip_ = -1;  // the clip in force, into clips_
  uint64_t clipHash_ = 0;
  std::vector<Piece> pieces_;

  // The frame replayed last.
  std::vector<Shown> shown_;
  Vec2 shownSize_{};
  Color shownClear_{};
  bool hasShown_ = false;
  bool lastWhole_ = true;
  std::vector<PixelRect> parts_;
  std::vector<Box> changed_;
  std::vector<int> match_;                       // per piece, the shown draw it matched; -1 for none
  std::vector<int8_t> exact_;                    // per piece, whether it clips exactly
  std::unordered_map<uint64_t, Vec2> measured_;  // text sizes, by text and style
};

}  // namespace eng
