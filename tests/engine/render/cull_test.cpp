// Culling by the nodes' cached bounds must leave the frame's calls exactly as a walk over every node
// gives them, whatever moves, turns, mirrors or changes between frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/call_log.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng::test {
namespace {

// Draws itself (a marker triangle at its node) among the sprites, with no bounds of its own.
class Marker : public WorldDrawable {
 public:
  SortKey sortKey() const override { return {0, 3}; }
  void drawWorld(RenderBackend& backend, const Camera& camera, Vec2 window) override {
    const Vec2 at = camera.worldToScreen(node()->position(), window);
    const ColorVertex v[3] = {
        {at, Color::white()}, {at + Vec2{4, 0}, Color::white()}, {at + Vec2{0, 4}, Color::white()}};
    backend.drawTriangles(v, 3);
  }
};

class CullTest : public ::testing::Test {
 protected:
  CullTest() {
    cameraNode = scene.createNode("Main Camera");
    camera = cameraNode->addComponent<Camera>();
    buildField();
  }

  SpriteRenderer* sprite(Node* parent, const char* name, Vec3 at, const char* picture, Vec2 size = {}) {
    Node* n = parent ? parent->createChild(name) : scene.createNode(name);
    n->setLocalPosition(at);
    auto* s = n->addComponent<SpriteRenderer>(picture);
    s->setSize(size);
    return s;
  }

  // A field of 12 x 8 pictures 1.5 apart, with every kind of parent and part among them.
  void buildField() {
    field = scene.createNode("field");
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 8; ++j) {
        const int k = i * 8 + j;
        SpriteRenderer* s =
            sprite(field, "cell", {1.5f * float(i) - 8, 1.5f * float(j) - 5, 0},
                   k % 3 == 0 ? "pic:tall" : "pic:wide", k % 4 == 0 ? Vec2{0.7f, 0.4f} : Vec2{});
        s->setSortingOrder((k * 7) % 5 - 2);
        s->setPivot({float(k % 3) * 0.5f, float(k % 2)});
        if (k % 5 == 0) s->node()->setLocalRotation(float(k * 11 % 90));
        if (k % 7 == 0) s->node()->setLocalScale({-1, 1, 1});
        if (k % 11 == 0) sprite(s->node(), "child", {0.4f, 0.3f, 0}, "pic:tall");
      }
    mirrored = scene.createNode("mirrored");
    mirrored->setLocalPosition({12, 2, 0});
    mirrored->setLocalScale({-1.5f, 0.7f, 1});
    mirrored->setLocalRotation(30);
    for (int i = 0; i < 6; ++i) {
      SpriteRenderer* s = sprite(mirrored, "m", {float(i), float(i % 2), 0}, "pic:wide");
      s->setPivot({0, 0.5f});
      sprite(s->node(), "mm", {0.5f, 1, 0}, "pic:tall")->node()->setLocalScale({2, -2, 1});
    }
    far = scene.createNode("far");
    far->setLocalPosition({40, -30, 0});
    far->setLocalScale({3, 3, 1});
    for (int i = 0; i < 5; ++i) sprite(far, "f", {float(i) * 0.6f, 0, 0}, "pic:tall")->setSortingOrder(i);
    mover = sprite(nullptr, "mover", {60, 60, 0}, "pic:wide")->node();
    big = sprite(nullptr, "big", {-20, 0, 0}, "pic:wide", {9, 9});
    blank = sprite(field, "blank", {0, 0, 0}, "");
    lampSprite = sprite(field, "lamp", {30, -20, 0}, "pic:tall");
    lamp = lampSprite->node();
    Node* odd = scene.createNode("odd");
    sprite(odd, "clear", {1, 1, 0}, "pic:tall")->setAlpha(0);
    sprite(odd, "off", {2, 1, 0}, "pic:tall")->setEnabled(false);
    sprite(odd, "hidden", {3, 1, 0}, "pic:tall")->node()->setActive(false);
    sprite(odd, "flat", {4, 1, 0}, "pic:tall")->node()->setLocalScale({0, 1, 1});
    Node* walker = sprite(nullptr, "walker", {-3, -2, 0}, "pic:tall")->node();
    walker->setAmbient(true);
    sprite(walker, "hat", {0, 0.5f, 0}, "pic:wide");
    marker = scene.createNode("marker");
    marker->setLocalPosition({30, 30, 0});
    marker->addComponent<Marker>();
  }

  // A new top-level node with a picture far from every view: its bounds lie there until a change.
  Node* holder() {
    Node* n = scene.createNode("holder");
    sprite(n, "away", {-300, 300, 0}, "pic:tall");
    return n;
  }

  std::vector<std::string> draw(bool culling, size_t* visited = nullptr) {
    CallLog log;
    renderer.setCulling(culling);
    renderer.drawFrame(scene, camera, log);
    if (visited) *visited = renderer.lastVisitedCount();
    return log.lines;
  }

  Scene scene;
  Renderer renderer;
  Node* cameraNode = nullptr;
  Camera* camera = nullptr;
  Node *field = nullptr, *mirrored = nullptr, *far = nullptr, *mover = nullptr, *marker = nullptr;
  Node* lamp = nullptr;
  SpriteRenderer *big = nullptr, *blank = nullptr, *lampSprite = nullptr;
};

TEST_F(CullTest, CulledFramesMakeTheCallsOfTheFullWalkAtEveryCameraAndAfterEveryChange) {
  // Each step changes something, mostly near where the camera goes next, then both are drawn.
  const std::vector<std::function<void(Vec2 view)>> changes = {
      [&](Vec2 v) {
        mover->setLocalPosition({v.x + 0.3f, v.y - 0.2f, 0});
      },
      [&](Vec2) { mirrored->setLocalRotation(mirrored->localRotation() + 37); },
      // Changes made after a frame that left their node off the view, each bringing it in.
      [&](Vec2 v) {
        SpriteRenderer* grows = sprite(field, "grows", {v.x - 6, v.y, 0}, "pic:tall", {1, 1});
        draw(true);
        grows->setSize({14, 14});
      },
      [&](Vec2 v) {
        lamp->setActive(false);
        lamp->setLocalPosition({v.x, v.y, 0});
        draw(true);
        lamp->setActive(true);
      },
      [&](Vec2 v) {
        SpriteRenderer* swings = sprite(field, "swings", {v.x + 5, v.y, 0}, "pic:tall", {5, 1});
        draw(true);
        swings->setPivot({1.5f, 0.5f});
      },
      [&](Vec2 v) {
        Node* arm = holder()->createChild("arm");
        arm->setLocalPosition({v.x - 5, v.y, 0});
        sprite(arm, "hand", {1, 0, 0}, "pic:tall");
        draw(true);
        arm->setLocalScale({5, 5, 1});
      },
      [&](Vec2 v) {
        Node* arm = holder()->createChild("arm");
        arm->setLocalPosition({v.x - 4, v.y, 0});
        sprite(arm, "hand", {-4, 0, 0}, "pic:tall");
        draw(true);
        arm->setLocalRotation(180);
      },
      [&](Vec2 v) {
        auto built = std::make_unique<Node>("built");
        built->setLocalPosition({v.x, v.y, 0});
        built->addComponent<SpriteRenderer>("pic:wide");
        Node* to = holder();
        draw(true);
        to->addChild(std::move(built));
      },
      [&](Vec2 v) {
        SpriteRenderer* moved = sprite(far, "moved", {0, 0, 0}, "pic:wide");
        moved->node()->setLocalPosition({v.x, v.y, 0});  // far's own space: (40, -30) x3 away
        Node* to = holder();
        draw(true);
        moved->node()->setParent(to);  // the same local place, now in view
      },
      [&](Vec2) { big->setSize(big->size() * 0.5f); },
      [&](Vec2 v) {
        big->node()->setPosition({v.x - 7, v.y, 0});
      },
      [&](Vec2 v) {
        lamp->setLocalPosition({v.x + 0.2f, v.y, 0});
        lampSprite->setSprite("");
        draw(true);
        lampSprite->setSprite("pic:wide");
      },
      [&](Vec2) { far->setActive(!far->activeSelf()); },
      [&](Vec2 v) {
        far->setLocalPosition({v.x, v.y + 1, 0});
        if (Node* first = far->child(0)) first->setParent(mirrored, true);
      },
      [&](Vec2) { blank->setSprite(blank->sprite().empty() ? "pic:wide" : ""); },
      [&](Vec2) {
        mirrored->setLocalScale({mirrored->localScale().x * -1.3f, 0.7f, 1});
      },
      [&](Vec2 v) {
        sprite(nullptr, "new", {v.x - 1.2f, v.y + 0.9f, 0}, "pic:tall");
      },
      [&](Vec2) {
        mover->setLocalPosition({90, -90, 0});
      },
      // Nested nodes: a cell of the field (at the origin) comes to the view, a far one leaves it.
      [&](Vec2 v) {
        field->child(size_t(std::abs(int(v.x * 3) + 50)) % 96)->setLocalPosition({v.x + 0.5f, v.y, 0});
      },
      [&](Vec2 v) {
        field->child(size_t(std::abs(int(v.y * 7) + 50)) % 96)->setLocalPosition({v.x + 40, v.y, 0});
      },
      [&](Vec2 v) {
        for (const auto& m : mirrored->children())
          if (m->childCount()) return m->child(0)->setPosition({v.x, v.y - 0.5f, 0});
      },
      [&](Vec2 v) {
        marker->setLocalPosition({v.x, v.y, 0});
      },
      // A cell of the field moved, then taken away before a frame: the cells after it move up a place.
      [&](Vec2 v) {
        field->child(3)->setLocalPosition({v.x + 1, v.y, 0});
        field->child(60)->setLocalPosition({v.x - 1, v.y, 0});
        scene.destroyNow(field->child(3));
        field->child(50)->setLocalPosition({v.x - 0.6f, v.y - 0.2f, 0});
      },
      // The field's cells put in another order after a frame drawn, then one of them moved into view.
      [&](Vec2 v) {
        Node* cell = field->child(size_t(std::abs(int(v.x * 5) + 31)) % 96);
        draw(true);
        cell->setSiblingIndex(0);
        field->child(40)->setLocalPosition({v.x - 0.4f, v.y + 0.3f, 0});
      },
      [&](Vec2) {
        if (Node* first = mirrored->child(0)) scene.destroyNow(first);
      },
  };
  // Orthographic sizes from close up to beyond the whole field.
  const float sizes[] = {0.6f, 1.5f, 3, 7, 25};
  size_t culledVisits = 0, fullVisits = 0;
  int step = 0;
  for (int s = 0; s < 5; ++s)
    for (int x = -6; x <= 8; ++x) {
      const Vec2 view{float(x) * 2.7f, float((x * 5) % 9 - 4) * 1.6f};
      SCOPED_TRACE("camera at " + std::to_string(view.x) + ", " + std::to_string(view.y) + " size " +
                   std::to_string(sizes[s]) + ", step " + std::to_string(step));
      changes[size_t(step++) % changes.size()](view);
      cameraNode->setLocalPosition({view.x, view.y, -10});
      camera->setOrthographicSize(sizes[s]);
      size_t culled = 0, full = 0;
      const std::vector<std::string> withCulling = draw(true, &culled);
      ASSERT_EQ(withCulling, draw(false, &full));
      culledVisits += culled;
      fullVisits += full;
    }
  // Culling must actually leave things out: close views visit a fraction of the nodes.
  EXPECT_LT(culledVisits * 2, fullVisits);
}

TEST_F(CullTest, AViewOfNothingVisitsNoSubtreeButWhatDrawsItself) {
  cameraNode->setLocalPosition({-500, 500, -10});
  camera->setOrthographicSize(1);
  size_t visited = 0;
  const std::vector<std::string> calls = draw(true, &visited);
  EXPECT_EQ(visited, 1u);  // the marker, which has no bounds to judge
  EXPECT_EQ(calls, draw(false));
  EXPECT_TRUE(mover->offView());
  EXPECT_FALSE(marker->offView());
}

}  // namespace
}  // namespace eng::test
