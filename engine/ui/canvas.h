// The root of a tree of interface nodes, drawn above the world by its sorting order (later children
// on top), laying out its layout groups as it goes. A screen canvas is 1280x720 canvas units fitted
// into the camera's letterboxed viewport, so interface and world agree; a world canvas is a box of
// its own size centred on its node's world position as the main camera sees it (notices, bubbles).
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_space.h"

namespace eng {

class Engine;
class Node;
class RenderBackend;
struct UiParts;

class Canvas final : public Component, public OverlayLayer {
 public:
  static constexpr Vec2 kReferenceSize{1280, 720};
  // World units per canvas unit on a world canvas: 100 canvas units make one world unit, as 100
  // pixels of a sprite do.
  static constexpr float kWorldUnitsPerCanvasUnit = 0.01f;

  explicit Canvas(int sortingOrder = 0) : Component(ComponentKind::Canvas), sortingOrder_(sortingOrder) {}
  ~Canvas() override;

  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  // Whether its elements catch the pointer (a notice floating over the farm should not).
  bool raycasting() const { return raycasting_; }
  void setRaycasting(bool on) { raycasting_ = on; }

  // Makes this a world canvas of the given size in canvas units.
  void setWorldSpace(Vec2 size, float worldUnitsPerCanvasUnit = kWorldUnitsPerCanvasUnit);
  bool worldSpace() const { return world_; }
  Vec2 size() const { return world_ ? worldSize_ : kReferenceSize; }

  // The canvas node's space: its rectangle (0, 0, size) and the map to the chosen units. None for a
  // world canvas without a main camera.
  std::optional<UiSpace> rootSpace(Vec2 windowSize, UiUnits units) const;
  // Drawn and hit: enabled, active, on a scene, and the canvas node's scale is not zero.
  bool live() const;

  int overlayOrder() const override { return sortingOrder_; }
  bool overlayVisible() const override { return live(); }
  void drawOverlay(RenderBackend& backend, Vec2 windowSize) override;

  // The canvas a node belongs to: itself or its nearest ancestor with one; null when none.
  static Canvas* of(const Node& node);

 protected:
  void activeChanged(bool active) override;

 private:
  void registerWith(Engine& engine);
  void unregister();
  // What a node's drawing takes from the nodes above it.
  struct Inherited {
    Color tint;
    float rotation;
    const Rect* clip;  // window pixels; null = none
  };
  void drawNode(const Node& node, const UiParts& parts, const UiSpace& space, Inherited from,
                RenderBackend& backend) const;

  int sortingOrder_;
  bool raycasting_ = true;
  bool world_ = false;
  Vec2 worldSize_{};
  float unitsPerCanvasUnit_ = kWorldUnitsPerCanvasUnit;
  Engine* registeredWith_ = nullptr;
};

}  // namespace eng
