// Draws a frame: world sprites sorted by layer, order and scene order through the camera, then the
// overlay layers (interface canvases) by their sorting order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace eng {

class Scene;
class Camera;
class RenderBackend;
class WorldTransform;

// Something drawn above the world in window space (an interface canvas).
class OverlayLayer {
 public:
  virtual ~OverlayLayer() = default;
  virtual int overlayOrder() const = 0;
  virtual bool overlayVisible() const = 0;
  virtual void drawOverlay(RenderBackend& backend, Vec2 windowSize) = 0;
};

// A component drawn among the world sprites that is not a SpriteRenderer (particles, grid lines),
// sorted with them by its key.
class WorldDrawable : public Component {
 public:
  WorldDrawable() : Component(ComponentKind::WorldDrawable) {}
  virtual SortKey sortKey() const = 0;
  virtual void drawWorld(RenderBackend& backend, const Camera& camera, Vec2 windowSize) = 0;
};

class Renderer {
 public:
  void addOverlay(OverlayLayer* layer);
  void removeOverlay(OverlayLayer* layer);

  // Draws the whole frame; the camera may be null (only overlays are drawn then).
  void drawFrame(Scene& scene, const Camera* camera, RenderBackend& backend);
  // World sprites and drawables that passed culling in the last frame.
  size_t lastWorldCount() const { return drawn_.size(); }
  // Nodes the last frame's walk went through.
  size_t lastVisitedCount() const { return visited_; }
  // Marks what is in view from the camera as a drawn frame would, drawing nothing, and wakes what
  // waits for the view there: a frame not drawn (a game just restored, a run without a window)
  // still knows what lies off the view. The window's size is the backend's.
  void judgeView(Scene& scene, const Camera& camera, RenderBackend& backend);
  // Off, the walk goes through every active node instead of leaving out the subtrees whose cached
  // bounds miss the view: the same calls either way, so tests compare the two.
  void setCulling(bool on) { culling_ = on; }
  // Off, the sprites hand the backend no handle and every picture is found by name: the same
  // pictures either way, so tests compare the two.
  void setSpriteHandles(bool on) { handles_ = on; }
  // Brings back to the sprites the handles a backend refilled after drawFrame returned, as a
  // recorder's replay does; call it before the scene changes again.
  void keepHandles();
  // Held, the frames drawn draw each ambient sprite as the last frame drawn unheld did (its place,
  // picture, tint and order), so that between the ambient turns a frame shown for something else
  // carries only its own change and all ambient motion steps together on the turns. A sprite new
  // since, or whose ambient subtree's parent moved, is drawn as it is now; so is everything on a
  // frame whose view changed, and one left out of a frame drawn since (hidden, off the view, not
  // ambient for a while).
  void holdAmbient(bool hold) { holdAmbient_ = hold; }

 private:
  // World units to window pixels: screen = origin + (x, -y) * pixelsPerUnit.
  struct ScreenMap {
    Vec2 origin;
    float pixelsPerUnit;
    Rect view;
  };
  // One world sprite or drawable, made by the walk in scene order and then copied into drawing order,
  // so that drawing reads one list straight through.
  struct Item {
    SpriteDraw sprite;
    SpriteHandle handle;                    // the sprite's, brought back to it when the backend refills it
    const SpriteRenderer* owner = nullptr;  // null for a drawable
    WorldDrawable* drawable = nullptr;
    uint64_t rank = 0;  // rankKey of its sort key
    bool ambient = false;
    bool byName = false;  // drawn held with another picture than its own: its handle is not for it
  };
  // An ambient sprite as the last unheld frame drew it, and the map of the parent of its ambient
  // subtree then.
  struct Held {
    uint64_t serial = 0;
    std::string sprite;  // the draw's picture, kept past a change of the sprite's own
    SpriteDraw draw;
    uint64_t rank = 0;
    Vec3 anchorAt, anchorScale;
    float anchorRotation = 0;
    uint32_t turn = 0;  // the unheld frame that last saw it
    uint32_t seen = 0;  // the frame that last drew it
  };
  // What the sort moves: layer and order in one key, then the item's place in scene order.
  struct Rank {
    uint64_t key;
    uint32_t index;
  };
  static uint64_t rankKey(SortKey key);
  void sortDrawn();
  void collect(Scene& scene, const ScreenMap& map, RenderBackend& backend);
  // `anchor` is the map of the parent of the ambient subtree the node is in; null outside one.
  void collectNode(Node& node, const WorldTransform& parent, const ScreenMap& map, RenderBackend& backend,
                   const WorldTransform* anchor);
  // Draws an ambient sprite's item as held, or keeps it as it is now for the frames to come.
  void holdOrKeep(Item& item, const WorldTransform& anchor);
  // collectNode's walk and marks without collecting anything.
  void judgeNode(Node& node, const WorldTransform& parent, const ScreenMap& map, RenderBackend& backend);
  // Marks how the view sees the node (no bounds, off it, in it); true when in it.
  bool markView(Node& node, const WorldTransform& world, const ScreenMap& map, RenderBackend& backend);
  // Calls fn(child) for each child of the node whose box may meet the view, in order; a node with
  // many children tests the boxes it keeps of them (Node::ChildBoxes), marking the others.
  template <class Fn>
  void eachChildInView(Node& node, const WorldTransform& world, const ScreenMap& map, RenderBackend& backend,
                       Fn&& fn);
  void refreshChildBoxes(Node& node, Node::ChildBoxes& boxes, RenderBackend& backend);
  Node::ChildBoxes::Box childBox(Node& child, RenderBackend& backend);
  // The node's draw bounds, brought up to date with those of its active children.
  const Node::DrawBounds& boundsOf(Node& node, RenderBackend& backend);
  static bool inView(const Node::DrawBounds& bounds, const WorldTransform& world, const ScreenMap& map);
  static bool boxInView(Vec2 lo, Vec2 hi, float reach, const WorldTransform& world, const ScreenMap& map);
  bool project(const SpriteRenderer& sprite, const WorldTransform& world, const ScreenMap& map,
               RenderBackend& backend, SpriteDraw& out);
  void drawWorld(const Camera& camera, RenderBackend& backend, Vec2 windowSize);
  void drawOverlays(RenderBackend& backend, Vec2 windowSize);

  std::vector<OverlayLayer*> overlays_;
  std::vector<OverlayLayer*> overlayScratch_;
  std::vector<Item> found_;  // scene order
  std::vector<Rank> ranks_;
  std::vector<uint32_t> lastOrder_;  // the last sort: scene-order places in drawing order
  std::vector<Item> drawn_;          // drawing order
  size_t visited_ = 0;
  uint32_t viewStamp_ = 0;
  bool culling_ = true;
  bool handles_ = true;
  std::unordered_map<const SpriteRenderer*, Held> held_;
  ScreenMap heldMap_{};
  uint32_t turn_ = 0;
  uint32_t frame_ = 0;
  bool holdAmbient_ = false;
  bool holding_ = false;  // this frame draws held sprites
};

}  // namespace eng
