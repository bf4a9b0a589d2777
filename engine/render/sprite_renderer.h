// A world sprite on its node: picture, size in world units, tint, sorting layer and order.
// 100 pixels of the picture make one world unit unless a size is set.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/render/fadeable.h"
#include "engine/render/render_backend.h"
#include "engine/scene/component.h"

namespace eng {

enum class SortingLayer { Default = 0, Canvas = 1 };

// Sorting key of a world drawable: layer, then order, then scene order (set by the renderer's pass).
struct SortKey {
  int layer = 0;
  int order = 0;
  friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

class SpriteRenderer : public Component, public Fadeable {
 public:
  SpriteRenderer() : Component(ComponentKind::Sprite) {}
  explicit SpriteRenderer(std::string sprite)
      : Component(ComponentKind::Sprite), sprite_(std::move(sprite)) {}

  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite) {
    if (sprite == sprite_) return;
    drawBoundsChanged();
    handle_ = {};
    sprite_ = std::move(sprite);
  }
  // World size; zero means the picture's natural size / 100.
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) {
    size_ = s;
    drawBoundsChanged();
  }
  // Pivot inside the picture, 0..1 from the bottom-left (0.5, 0.5 = centre).
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) {
    pivot_ = p;
    drawBoundsChanged();
  }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const override { return color_.a; }
  void setAlpha(float a) override { color_.a = a; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool f) { flipX_ = f; }

  SortingLayer sortingLayer() const { return layer_; }
  void setSortingLayer(SortingLayer l) { layer_ = l; }
  int sortingOrder() const { return order_; }
  void setSortingOrder(int o) { order_ = o; }
  SortKey sortKey() const { return {int(layer_), order_}; }

  // What the backend made of the picture when it last drew it (the renderer's to keep); emptied
  // when the picture changes.
  SpriteHandle& drawHandle() const { return handle_; }
  // Unique among all sprites ever made: tells a sprite from one made later at the same address.
  uint64_t serial() const { return serial_; }

 private:
  static uint64_t nextSerial() {
    static std::atomic<uint64_t> next{0};
    return ++next;
  }
  mutable SpriteHandle handle_;
  uint64_t serial_ = nextSerial();
  std::string sprite_;
  Vec2 size_{};
  Vec2 pivot_{0.5f, 0.5f};
  Color color_ = Color::white();
  bool flipX_ = false;
  SortingLayer layer_ = SortingLayer::Default;
  int order_ = 0;
};

}  // namespace eng
