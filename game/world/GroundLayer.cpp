#include "game/world/GroundLayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/scene/node.h"
#include "game/world/GroundMap.h"
#include "game/world/GroundPiece.h"

namespace game {

namespace {

// Neighbouring tiles overlap by a hair so no background shows along their edges.
constexpr float kSeamGrow = 1.02f;

uint64_t nextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

class KeyHash {
 public:
  template <class T>
  KeyHash& mix(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof value; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    return *this;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace

GroundLayer::GroundLayer(std::shared_ptr<const GroundMap> map)
    : map_(std::move(map)), serial_(nextSerial()) {}

// The pieces draw themselves again once no ground layer caches them.
GroundLayer::~GroundLayer() {
  for (GroundPiece* piece : GroundPiece::all()) piece->setCached(false);
}

void GroundLayer::activeChanged(bool active) {
  if (!active)
    for (GroundPiece* piece : GroundPiece::all()) piece->setCached(false);
}

void GroundLayer::drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) {
  GroundView view = GroundView::of(camera, windowSize);
  lastTiles_ = lastRedrawn_ = lastCopied_ = lastDirect_ = 0;
  // Those of this scene: another engine's farm may be alive beside this one.
  pieces_.clear();
  for (GroundPiece* piece : GroundPiece::all())
    if (piece->node() && piece->node()->scene() == node()->scene()) pieces_.push_back(piece);
  // A zoom that moves makes a new size every frame: cache only one that held for a frame.
  bool steady = view.ppu == lastPpu_;
  lastPpu_ = view.ppu;
  bool cached = caching_ && !refused_ && steady && drawCached(backend, camera, windowSize, view);
  for (GroundPiece* piece : pieces_) piece->setCached(cached);
  if (!cached) drawGround(backend, view);
}

void GroundLayer::drawGround(eng::RenderBackend& backend, const GroundView& view) {
  drawTiles(backend, view);
  drawDecals(backend, view);
}

// A tile's centre is (d, s) scaled, with d = i - j and s = i + j: the view bounds d and s, and
// those bound j for every i.
void GroundLayer::drawTiles(eng::RenderBackend& backend, const GroundView& view) {
  const GroundMap& m = *map_;
  const eng::Rect& world = view.world;
  eng::Vec2 tile = m.tileSize();
  eng::Vec2 origin = m.tileCentre(0, 0);
  float halfW = tile.x / 2, halfH = tile.y / 2;
  int dMin = int(std::floor((world.x - halfW - origin.x) / halfW)) - 1;
  int dMax = int(std::ceil((world.x + world.w + halfW - origin.x) / halfW)) + 1;
  int sMin = int(std::floor((world.y - halfH - origin.y) / halfH)) - 1;
  int sMax = int(std::ceil((world.y + world.h + halfH - origin.y) / halfH)) + 1;
  eng::SpriteDraw draw;
  draw.size = tile * (view.ppu * kSeamGrow);
  for (int i = m.first(); i <= m.lastI(); ++i) {
    int jLo = std::max({m.first(), sMin - i, i - dMax});
    int jHi = std::min({m.lastJ(), sMax - i, i - dMin});
    for (int j = jLo; j <= jHi; ++j) {
      const TileLook& look = m.tileAt(i, j);
      draw.sprite = look.sprite;
      draw.center = view.toPixels(m.tileCentre(i, j));
      draw.flipX = look.flipX;
      draw.tint = look.tint;
      backend.drawSprite(draw);
      ++lastTiles_;
    }
  }
}

void GroundLayer::drawDecals(eng::RenderBackend& backend, const GroundView& view) {
  for (const Picture& decal : map_->decals())
    if (touches(view.world, decal.base + eng::Vec2{0, decal.size.y / 2}, decal.size))
      drawPicture(backend, view, decal);
}

// The pictures' grid has a corner near world point (0, 0), on the whole pixel that point's pixel
// falls in when the zoom is new; column c and row r cover the window from there plus (c, r)
// picture sides, and are drawn with that point where it fell then, to the fraction of a pixel. So
// they show what a direct draw shows while the camera moves by whole pixels, and a pixel's fraction
// at most otherwise, with no seam between them. Each shows the camera's background, the ground and
// the pieces that show. A few are drawn anew in a frame; the others wait, drawn directly meanwhile,
// so a new zoom or a window's worth of land spreads its cost over a few frames.
bool GroundLayer::drawCached(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize,
                             const GroundView& view) {
  const float side = float(kPicturePixels);
  eng::Rect port = eng::Camera::viewport(windowSize);
  eng::Vec2 origin = view.toPixels({0, 0});
  if (view.ppu != gridPpu_) {
    gridPpu_ = view.ppu;
    phase_ = {origin.x - std::floor(origin.x), origin.y - std::floor(origin.y)};
  }
  eng::Vec2 corner{std::round(origin.x - phase_.x), std::round(origin.y - phase_.y)};
  int c0 = int(std::floor((port.x - corner.x) / side)),
      c1 = int(std::ceil((port.x + port.w - corner.x) / side));
  int r0 = int(std::floor((port.y - corner.y) / side)),
      r1 = int(std::ceil((port.y + port.h - corner.y) / side));
  if (c1 <= c0 || r1 <= r0 || view.ppu <= 0) return false;
  size_t needed = size_t(c1 - c0) * size_t(r1 - r0);
  size_t capacity = std::max(size_t(kMinPictures), 2 * needed);
  ++frame_;
  eng::Color clear = camera.background();
  const eng::Rect whole{0, 0, side, side};
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      float left = float(c) * side - phase_.x, top = float(r) * side - phase_.y;
      GroundView part{{-left, -top},
                      {0, 0},
                      view.ppu,
                      {left / view.ppu, -(top + side) / view.ppu, side / view.ppu, side / view.ppu}};
      uint64_t key = pictureKey(c, r, view.ppu, clear, landSignature(part.world));
      eng::Vec2 at{corner.x + float(c) * side, corner.y + float(r) * side};
      auto held = std::find_if(slots_.begin(), slots_.end(), [key](const Slot& s) { return s.key == key; });
      int slot = held == slots_.end() ? -1 : int(held - slots_.begin());
      if (slot < 0 || !backend.layerHolds(slot, key)) {
        if (lastRedrawn_ >= kRedrawsPerFrame || (slot < 0 && (slot = freeSlot(key, capacity)) < 0) ||
            !makeLayer(backend, slot)) {
          drawClipped(backend, view, part.world, intersect(port, {at.x, at.y, side, side}), port);
          continue;
        }
        backend.beginLayer(slot, key, clear);
        drawGround(backend, part);
        for (GroundPiece* piece : pieces_)
          if (piece->shows()) piece->drawOnGround(backend, part);
        backend.endLayer();
        ++lastRedrawn_;
      }
      slots_[size_t(slot)].usedIn = frame_;
      backend.drawLayer(slot, key, whole, at);
      ++lastCopied_;
    }
  }
  return true;
}

bool GroundLayer::makeLayer(eng::RenderBackend& backend, int slot) {
  if (refused_ || backend.makeLayer(slot, {float(kPicturePixels), float(kPicturePixels)})) return !refused_;
  refused_ = true;
  return false;
}

// A picture not drawn yet shows the ground drawn directly inside its square, then the world's clip
// comes back.
void GroundLayer::drawClipped(eng::RenderBackend& backend, const GroundView& view, const eng::Rect& world,
                              const eng::Rect& square, const eng::Rect& port) {
  if (square.w <= 0 || square.h <= 0) return;
  GroundView inside = view;
  inside.world = world;
  backend.setClip(&square);
  drawGround(backend, inside);
  for (GroundPiece* piece : pieces_)
    if (piece->shows()) piece->drawOnGround(backend, inside);
  backend.setClip(&port);
  ++lastDirect_;
}

// A slot not copied this frame, the least recently used first, or a new one while there is room.
int GroundLayer::freeSlot(uint64_t key, size_t capacity) {
  int best = -1;
  if (slots_.size() < capacity) {
    slots_.push_back({});
    best = int(slots_.size() - 1);
  } else {
    for (size_t k = 0; k < slots_.size(); ++k)
      if (slots_[k].usedIn != frame_ && (best < 0 || slots_[k].usedIn < slots_[size_t(best)].usedIn))
        best = int(k);
  }
  if (best >= 0) slots_[size_t(best)].key = key;
  return best;
}

// Only the pieces a picture may show are in its key, so a parcel that changes draws again only the
// pictures it lies in.
uint64_t GroundLayer::landSignature(const eng::Rect& world) const {
  KeyHash hash;
  for (const GroundPiece* piece : pieces_) {
    if (!piece->shows()) continue;
    eng::Rect b = piece->groundBounds();
    if (b.x <= world.x + world.w && b.x + b.w >= world.x && b.y <= world.y + world.h && b.y + b.h >= world.y)
      hash.mix(piece->id());
  }
  return hash.value();
}

uint64_t GroundLayer::pictureKey(int column, int row, float ppu, eng::Color clear, uint64_t land) const {
  return KeyHash()
      .mix(serial_)
      .mix(std::bit_cast<uint32_t>(ppu))
      .mix(phase_)
      .mix(column)
      .mix(row)
      .mix(clear)
      .mix(land)
      .value();
}

}  // namespace game
