// Ambient sprites held between the ambient turns: a frame drawn held shows them as the last unheld
// frame did, while everything else is drawn as it is now; and a frame that moves a car over held
// bobbing crops is redrawn in a few parts, pixel for pixel the frame drawn whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/offscreen.h"
#include "engine/render/camera.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng::test {
namespace {

// Keeps what each frame drew, in drawing order.
class CaptureBackend final : public RenderBackend {
 public:
  struct Drawn {
    std::string sprite;
    Vec2 center, size;
    Color tint;
    bool flipX;
    friend bool operator==(const Drawn&, const Drawn&) = default;
  };
  std::vector<Drawn> frame;
  Vec2 outputSize() const override { return {320, 180}; }
  void beginFrame(Color) override { frame.clear(); }
  void setClip(const Rect*) override {}
  void drawSprite(const SpriteDraw& d) override {
    frame.push_back({std::string(d.sprite), d.center, d.size, d.tint, d.flipX});
  }
  void drawTriangles(const ColorVertex*, int) override {}
  void drawText(const TextDraw&) override {}
  void endFrame() override {}
  Vec2 spriteSize(std::string_view) override { return {100, 100}; }
  Vec2 measureText(std::string_view, const TextStyle&, float) override { return {}; }
  void setLanguage(std::string_view) override {}
  bool saveScreenshot(const std::string&) override { return false; }
};

// A car on the road and a cow in a pen, the pen's animals ambient; the cow is drawn first.
struct Yard {
  Scene scene;
  Renderer renderer;
  CaptureBackend backend;
  Camera* camera = nullptr;
  SpriteRenderer* car = nullptr;
  Node* pen = nullptr;
  Node* animals = nullptr;
  SpriteRenderer* cow = nullptr;
  Yard() {
    camera = scene.createNode("Main Camera")->addComponent<Camera>();
    camera->setOrthographicSize(0.9f);
    car = scene.createNode("car")->addComponent<SpriteRenderer>("shape:car");
    car->setSize({0.3f, 0.2f});
    car->setSortingOrder(1);
    pen = scene.createNode("pen");
    animals = pen->createChild("animals");
    animals->setAmbient(true);
    cow = makeCow({0.2f, 0.1f, 0});
  }
  SpriteRenderer* makeCow(Vec3 at) {
    Node* n = animals->createChild("cow");
    n->setLocalPosition(at);
    auto* s = n->addComponent<SpriteRenderer>("shape:cow");
    s->setSize({0.25f, 0.25f});
    return s;
  }
  std::vector<CaptureBackend::Drawn> draw(bool hold) {
    renderer.holdAmbient(hold);
    renderer.drawFrame(scene, camera, backend);
    return backend.frame;
  }
};

TEST(AmbientHoldTest, HeldFramesDrawAmbientSpritesAsTheLastTurnAndTheRestAsNow) {
  struct Case {
    const char* name;
    std::function<void(Yard&)> change;
    bool cowHeld;  // drawn held as on the turn, or as it is now
  };
  const std::vector<Case> cases = {
      {"the cow walks", [](Yard& y) { y.cow->node()->setLocalPosition({-0.3f, 0.2f, 0}); }, true},
      {"the cow's picture changes", [](Yard& y) { y.cow->setSprite("shape:cow-eating"); }, true},
      {"the cow fades", [](Yard& y) { y.cow->setColor({1, 1, 1, 0.5f}); }, true},
      {"the cow turns round", [](Yard& y) { y.cow->node()->setLocalScale({-1, 1, 1}); }, true},
      {"the pen is moved", [](Yard& y) { y.pen->setLocalPosition({0.4f, 0, 0}); }, false},
      {"the camera pans", [](Yard& y) { y.camera->node()->setLocalPosition({0.1f, 0, 0}); }, false},
      {"the cow hidden for a frame and shown again",
       [](Yard& y) {
         y.cow->node()->setActive(false);
         y.draw(true);
         y.cow->node()->setLocalPosition({-0.3f, 0.2f, 0});
         y.cow->node()->setActive(true);
       },
       false},
      {"a new cow in place of the old",
       [](Yard& y) {
         y.scene.destroyNow(y.cow->node());
         y.cow = y.makeCow({-0.4f, -0.3f, 0});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Yard yard;
    const auto turn = yard.draw(false);
    ASSERT_EQ(turn.size(), 2u);
    c.change(yard);
    yard.car->node()->setLocalPosition({0.05f, -0.2f, 0});
    const auto held = yard.draw(true);
    const auto now = yard.draw(false);
    ASSERT_EQ(held.size(), 2u);
    ASSERT_EQ(now.size(), 2u);
    // The car is drawn where it is, held or not.
    EXPECT_EQ(held[1], now[1]);
    EXPECT_NE(held[1], turn[1]);
    EXPECT_EQ(held[0], c.cowHeld ? turn[0] : now[0]);
    if (c.cowHeld) {
      EXPECT_NE(now[0], turn[0]) << "the next turn shows the cow as it is";
      // Held again after the turn: it stays as that turn drew it.
      c.change(yard);
      EXPECT_EQ(yard.draw(true)[0], now[0]);
    }
  }
}

// A new ambient sprite shows at once, and stays held from then on; one gone is gone at once.
TEST(AmbientHoldTest, AmbientSpritesComingAndGoingBetweenTurns) {
  Yard yard;
  yard.draw(false);
  SpriteRenderer* calf = yard.makeCow({-0.5f, 0, 0});
  auto held = yard.draw(true);
  ASSERT_EQ(held.size(), 3u);
  const auto calfAsMade = held[1];
  calf->node()->setLocalPosition({-0.6f, 0.1f, 0});
  held = yard.draw(true);
  ASSERT_EQ(held.size(), 3u);
  EXPECT_EQ(held[1], calfAsMade);
  yard.scene.destroyNow(yard.cow->node());
  EXPECT_EQ(yard.draw(true).size(), 2u);
}

// Unheld (the default: screenshots, benchmarks), every frame draws the sprites as they are.
TEST(AmbientHoldTest, UnheldFramesAlwaysDrawAsNow) {
  Yard yard;
  for (int i = 0; i < 4; ++i) {
    yard.cow->node()->setLocalPosition({0.1f * float(i), 0, 0});
    yard.renderer.drawFrame(yard.scene, yard.camera, yard.backend);
    Vec2 expected = yard.backend.frame[0].center;
    yard.cow->node()->setLocalPosition({0.1f * float(i) + 0.05f, 0, 0});
    yard.renderer.drawFrame(yard.scene, yard.camera, yard.backend);
    EXPECT_GT(yard.backend.frame[0].center.x, expected.x);
  }
}

// A field of bobbing ripe crops filling the view, and a car driving along the road over them.
TEST(AmbientHoldTest, ACarOverHeldBobbingCropsIsRedrawnInPartsAsTheWholeFrame) {
  struct Case {
    const char* name;
    bool hold;
    bool carFramesPartial;  // the frames between the turns are drawn in parts
  };
  const std::vector<Case> cases = {
      {"held between the turns", true, true},
      {"not held: every frame carries the bob", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parts = makeOffscreenRenderBackend(320, 180), whole = makeOffscreenRenderBackend(320, 180);
    ASSERT_TRUE(parts && whole && parts->keepsPixels());
    Scene scene;
    Renderer renderer;
    auto* camera = scene.createNode("Main Camera")->addComponent<Camera>();
    camera->setOrthographicSize(0.9f);  // 100 pixels a unit
    camera->setBackground(Color::rgb(90, 140, 60));
    std::vector<Node*> crops;
    const char* pictures[] = {"emoji:\xF0\x9F\x8C\xBD", "shape:white", "emoji:\xF0\x9F\x8D\x85"};
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 11; ++col) {
        Node* plot = scene.createNode("plot");
        plot->setLocalPosition({-1.5f + 0.3f * float(col), -0.75f + 0.3f * float(row), 0});
        Node* picture = plot->createChild("picture");
        picture->setAmbient(true);
        auto* s = picture->addComponent<SpriteRenderer>(pictures[(row + col) % 3]);
        s->setSize({0.26f, 0.26f});
        s->setColor(Color::rgb(200, 180, 40));
        crops.push_back(picture);
      }
    auto* car = scene.createNode("car")->addComponent<SpriteRenderer>("emoji:\xF0\x9F\x9A\x97");
    car->setSize({0.32f, 0.32f});
    car->setSortingOrder(5);
    FrameRecorder inParts(*parts), inWhole(*whole);
    int partialCarFrames = 0, carFrames = 0;
    for (int t = 0; t < 24; ++t) {
      for (size_t i = 0; i < crops.size(); ++i)
        crops[i]->setLocalPosition({0, 0.04f * std::sin(0.7f * float(t) + float(i)), 0});
      car->node()->setLocalPosition({-1.4f + 0.03f * float(t), -0.6f, 0});
      const bool turn = t % 4 == 0;
      for (auto [recorder, replayParts] : {std::pair{&inParts, true}, std::pair{&inWhole, false}}) {
        renderer.holdAmbient(c.hold && !turn);
        renderer.drawFrame(scene, camera, *recorder);
        if (replayParts)
          recorder->replayChanges(true);
        else
          recorder->replay();
        renderer.keepHandles();
      }
      std::vector<unsigned char> got, want;
      ASSERT_TRUE(parts->readPixels(got) && whole->readPixels(want));
      ASSERT_TRUE(got == want) << "frame " << t;
      if (turn || t < 8) continue;  // past the first turns, when the pictures are pre-scaled
      ++carFrames;
      if (inParts.lastReplayWhole()) continue;
      ++partialCarFrames;
      int area = 0;
      for (const PixelRect& r : inParts.lastReplayParts()) area += r.w * r.h;
      EXPECT_LT(area, 320 * 180 / 4) << "frame " << t << ": more than the car's way redrawn";
    }
    ASSERT_EQ(carFrames, 12);
    EXPECT_EQ(partialCarFrames, c.carFramesPartial ? carFrames : 0);
  }
}

}  // namespace
}  // namespace eng::test
