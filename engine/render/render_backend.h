// Drawing calls in window pixels (origin top-left, y down). Sprites are named by strings:
//   "emoji:<glyph>"  a Noto Color Emoji glyph rendered once and cached
//   "shape:<name>"   a procedurally drawn picture, cached (grass, soil, path, water, fence, panel, ...);
//                    the SDL backend's shape_art.h lists the names. Radial fills start at twelve o'clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial };

// What a backend made of a sprite's picture when it last drew it, kept by the caller with the sprite
// (the renderer keeps one on each SpriteRenderer and hands it over with every draw), so that drawing
// the same picture again skips the look-ups by name. Only the backend that filled it reads it, and
// only while what it names still stands; the caller empties it when the sprite's picture changes.
struct SpriteHandle {
  uint32_t backend = 0;  // the backend that filled it; 0: empty
  uint8_t scaledFlips = 0;
  bool refilled = false;                // the backend wrote it: the caller keeps the new value
  const void* picture = nullptr;        // the sprite's own picture
  const void* scaled = nullptr;         // a pre-scaled copy of it, of the size and flips below,
  const void* scaledPicture = nullptr;  // and that copy's picture
  uint64_t scaledEpoch = 0;             // the backend's cache as it was when `scaled` was found
  int scaledWidth = 0, scaledHeight = 0;
};

struct SpriteDraw {
  std::string_view sprite;
  Vec2 center{};       // pixels
  Vec2 size{};         // pixels, before flipping
  float rotation = 0;  // degrees, clockwise on screen
  bool flipX = false, flipY = false;
  Color tint = Color::white();
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;      // 0..1
  bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top; radial: anticlockwise
  float borderScale = 1;     // scale of a nine-sliced picture's borders (the interface canvas scale)
  // The sprite's handle, read and refilled by the backend during the call (a recorder hands it on
  // at its replay, before the caller's next frame); null: found by name.
  SpriteHandle* handle = nullptr;
};

enum class Align { Start, Center, End };

// How far from the start of a room something aligned sits, when it leaves `free` of the room over.
inline float alignOffset(Align align, float free) {
  switch (align) {
    case Align::Start:
      return 0;
    case Align::Center:
      return free / 2;
    case Align::End:
      return free;
  }
  return 0;
}

struct TextStyle {
  float size = 24;  // pixels
  bool bold = false;
  Color color = Color::white();
  Color outline = Color::clear();  // drawn when alpha > 0
  float outlineWidth = 0;          // pixels
  bool shadow = false;
};

struct TextDraw {
  std::string_view text;  // UTF-8; emoji inside are drawn as emoji sprites
  TextStyle style;
  Rect box{};  // pixels
  Align alignX = Align::Center, alignY = Align::Center;
  bool wrap = false;
};

// A rectangle of whole pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(PixelRect, PixelRect) = default;
};

struct ColorVertex {
  Vec2 pos;
  Color color;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual Vec2 outputSize() const = 0;
  virtual void beginFrame(Color clear) = 0;
  // Restricts drawing to a rectangle; null removes the restriction.
  virtual void setClip(const Rect* clip) = 0;
  virtual void drawSprite(const SpriteDraw& d) = 0;
  // Untextured triangles (three vertices each): grid lines, fills, overlays.
  virtual void drawTriangles(const ColorVertex* vertices, int count) = 0;
  virtual void drawText(const TextDraw& d) = 0;
  virtual void endFrame() = 0;
  // The draws that follow belong to ambient nodes (true) or not; only a recording backend cares.
  virtual void markAmbient(bool /*ambient*/) {}

  // Natural size of a sprite in pixels; zero for an unknown name.
  virtual Vec2 spriteSize(std::string_view sprite) = 0;
  // The same for a sprite that keeps a handle, which the backend may read and fill to answer it.
  virtual Vec2 spriteSizeOf(std::string_view sprite, SpriteHandle* /*handle*/) { return spriteSize(sprite); }
  // Size the text would take; wrapWidth <= 0 means one line.
  virtual Vec2 measureText(std::string_view text, const TextStyle& style, float wrapWidth) = 0;
  // Chooses the fonts for a language code ("zh" and "jp" use the CJK font).
  virtual void setLanguage(std::string_view code) = 0;
  // Writes the last frame drawn as a PNG file.
  virtual bool saveScreenshot(const std::string& path) = 0;
  // The last frame drawn as RGBA bytes, rows from the top; false when the backend cannot read back.
  virtual bool readPixels(std::vector<unsigned char>& /*rgba*/) { return false; }

  // Layers: pictures the backend keeps between frames, so that what seldom changes is drawn once and
  // copied after. A layer is a number the caller picks; the key it draws with names the picture, so
  // the caller can tell whether a layer still holds what it drew. A backend without layers refuses
  // them, and the caller draws directly.
  //
  // Makes sure the layer exists with this size in whole pixels (a new size forgets the picture);
  // false when the backend cannot keep it.
  virtual bool makeLayer(int /*layer*/, Vec2 /*size*/) { return false; }
  // Whether the layer holds the picture drawn with this key (false when never drawn, or lost).
  virtual bool layerHolds(int /*layer*/, uint64_t /*key*/) { return false; }
  // The draws up to endLayer go into the layer, first filled with `clear`, and its picture takes
  // the key. Clipping is off inside and comes back after.
  virtual void beginLayer(int /*layer*/, uint64_t /*key*/, Color /*clear*/) {}
  virtual void endLayer() {}
  // Copies a part of the layer's picture, opaque, with that part's top-left corner at `at`, when the
  // layer holds this key; nothing otherwise.
  virtual void drawLayer(int /*layer*/, uint64_t /*key*/, const Rect& /*part*/, Vec2 /*at*/) {}

  // Partial frames, on a target that keeps the last frame's pixels: begin starts the frame without
  // clearing; clearParts fills the parts the frame redraws (apart from each other, inside the
  // output) with the clear colour; the end shows only those parts where the screen allows it.
  virtual bool keepsPixels() const { return false; }
  virtual void beginPartialFrame(Color clear) { beginFrame(clear); }
  virtual void clearParts(const std::vector<PixelRect>& /*parts*/) {}
  virtual void endPartialFrame(const std::vector<PixelRect>& /*parts*/) { endFrame(); }
  // Whether a draw cut by a clip shows, inside the clip, exactly the pixels it shows uncut (a scaled
  // copy may sample its picture at other points once cut). Asked in a partial frame before the draw,
  // it readies what the draw will use, as drawing it would; asked after a whole frame, it tells how
  // the frame drew it.
  virtual bool clipsExactly(const SpriteDraw& /*d*/) { return false; }
  virtual bool clipsExactly(const TextDraw& /*d*/) { return false; }
};

}  // namespace eng
