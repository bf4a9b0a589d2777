#include <gtest/gtest.h>

#include "engine/render/render_backend.h"
#include "engine/ui/ui_builder.h"
#include "offscreen_fixture.h"

namespace eng::test {
namespace {

// World (0, 0) is the picture's centre (160, 90); one world unit is 100 pixels, y up.
constexpr int kCentreX = 160, kCentreY = 90;

using RendererTest = OffscreenTest;

struct OrderCase {
  const char* name;
  SortingLayer redLayer;
  int redOrder;
  SortingLayer blueLayer;
  int blueOrder;
  bool redAddedFirst;
  bool redOnTop;
};

TEST_F(RendererTest, OverlappingSpritesSortByLayerThenOrderThenSceneOrder) {
  const OrderCase cases[] = {
      {"higher order wins over scene order", SortingLayer::Default, 2, SortingLayer::Default, 1, true, true},
      {"lower order loses though added last", SortingLayer::Default, 1, SortingLayer::Default, 2, false,
       false},
      {"equal order: later in the scene on top", SortingLayer::Default, 3, SortingLayer::Default, 3, false,
       true},
      {"equal order: earlier in the scene below", SortingLayer::Default, 3, SortingLayer::Default, 3, true,
       false},
      {"canvas layer above any default order", SortingLayer::Canvas, -100, SortingLayer::Default, 1000, true,
       true},
      {"negative orders compare as numbers", SortingLayer::Default, -5, SortingLayer::Default, -6, true,
       true},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* group = scene.createNode("group");
    auto add = [&](Color color, SortingLayer layer, int order) {
      addSquare(color, {0, 0, 0}, {1, 1}, order, group)->setSortingLayer(layer);
    };
    if (c.redAddedFirst) add(kRed, c.redLayer, c.redOrder);
    add(kBlue, c.blueLayer, c.blueOrder);
    if (!c.redAddedFirst) add(kRed, c.redLayer, c.redOrder);
    EXPECT_EQ(draw().at(kCentreX, kCentreY), rgbOf(c.redOnTop ? kRed : kBlue));
    scene.destroyNow(group);
  }
}

TEST_F(RendererTest, SceneOrderIsDepthFirst) {
  // A child of an earlier node comes before a later sibling of its parent.
  Node* parent = scene.createNode("parent");
  addSquare(kRed, {0, 0, 0}, {1, 1}, 0, parent);
  addSquare(kBlue, {0, 0, 0}, {1, 1}, 0);
  EXPECT_EQ(draw().at(kCentreX, kCentreY), rgbOf(kBlue));
}

struct MirrorCase {
  const char* name;
  float nodeScaleX;
  bool flipX;
  float parentScaleX;
  bool mirrored;
};

TEST_F(RendererTest, NegativeScaleOrFlipMirrorsThePicture) {
  // shape:arrow points right: natural (40, 20) is in its head, (24, 20) above its shaft is empty.
  const int headX = kCentreX - 32 + 40, emptyX = kCentreX - 32 + 24, probeY = kCentreY - 32 + 20;
  const MirrorCase cases[] = {
      {"plain", 1, false, 1, false},           {"negative x scale", -1, false, 1, true},
      {"flip flag", 1, true, 1, true},         {"flip flag and negative scale cancel", -1, true, 1, false},
      {"mirrored parent", 1, false, -1, true},
  };
  const Rgb white{255, 255, 255}, background = rgbOf(kBackground);
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* parent = scene.createNode("parent");
    parent->setLocalScale({c.parentScaleX, 1, 1});
    SpriteRenderer* arrow = addSprite("shape:arrow", {0, 0, 0}, parent);
    arrow->node()->setLocalScale({c.nodeScaleX, 1, 1});
    arrow->setFlipX(c.flipX);
    Picture p = draw();
    EXPECT_EQ(p.at(c.mirrored ? emptyX : headX, probeY), white);
    EXPECT_EQ(p.at(c.mirrored ? headX : emptyX, probeY), background);
    scene.destroyNow(parent);
  }
}

TEST_F(RendererTest, PicturesAreHundredPixelsPerUnitTimesWorldScale) {
  // shape:circle is 128 pixels across: 1.28 world units, 128 screen pixels at this camera.
  SpriteRenderer* circle = addSprite("shape:circle", {0, 0, 0});
  Picture full = draw();
  EXPECT_EQ(full.at(kCentreX + 60, kCentreY), (Rgb{255, 255, 255}));
  EXPECT_EQ(full.at(kCentreX + 68, kCentreY), rgbOf(kBackground));

  circle->node()->setLocalScale({0.5f, 0.5f, 1});
  Picture half = draw();
  EXPECT_EQ(half.at(kCentreX + 28, kCentreY), (Rgb{255, 255, 255}));
  EXPECT_EQ(half.at(kCentreX + 36, kCentreY), rgbOf(kBackground));

  circle->setSize({0.2f, 0.2f});  // an explicit size replaces the natural one, still scaled
  Picture sized = draw();
  EXPECT_EQ(sized.at(kCentreX + 3, kCentreY), (Rgb{255, 255, 255}));
  EXPECT_EQ(sized.at(kCentreX + 8, kCentreY), rgbOf(kBackground));
}

TEST_F(RendererTest, PositionsFollowTheCameraAndYPointsUp) {
  camera->node()->setLocalPosition({1, 0, -10});
  addSquare(kRed, {1.5f, 0.5f, 0}, {0.2f, 0.2f});
  // Half a unit right of the camera and half a unit up.
  EXPECT_EQ(draw().at(kCentreX + 50, kCentreY - 50), rgbOf(kRed));
}

TEST_F(RendererTest, RotationTurnsThePictureAnticlockwise) {
  SpriteRenderer* bar = addSquare(kRed, {0, 0, 0}, {1.2f, 0.2f});
  bar->setPivot({0, 0.5f});  // the bar starts at the node and points along its local x
  Picture flat = draw();
  EXPECT_EQ(flat.at(kCentreX + 50, kCentreY), rgbOf(kRed));
  EXPECT_EQ(flat.at(kCentreX, kCentreY - 50), rgbOf(kBackground));

  bar->node()->setLocalRotation(90);
  Picture turned = draw();
  EXPECT_EQ(turned.at(kCentreX, kCentreY - 50), rgbOf(kRed));
  EXPECT_EQ(turned.at(kCentreX + 50, kCentreY), rgbOf(kBackground));
}

TEST_F(RendererTest, PivotPlacesThePictureAroundTheNode) {
  SpriteRenderer* s = addSquare(kRed, {0, 0, 0}, {0.5f, 0.5f});
  s->setPivot({0, 0});  // bottom-left corner on the node: the square lies up and to the right
  Picture p = draw();
  EXPECT_EQ(p.at(kCentreX + 25, kCentreY - 25), rgbOf(kRed));
  EXPECT_EQ(p.at(kCentreX - 25, kCentreY - 25), rgbOf(kBackground));
  EXPECT_EQ(p.at(kCentreX + 25, kCentreY + 25), rgbOf(kBackground));
}

TEST_F(RendererTest, InactiveNodesDisabledSpritesAndClearOnesAreSkipped) {
  SpriteRenderer* hiddenNode = addSquare(kRed, {-1, 0, 0}, {0.4f, 0.4f});
  SpriteRenderer* disabled = addSquare(kBlue, {0, 0, 0}, {0.4f, 0.4f});
  addSquare(Color{0, 1, 0, 0}, {1, 0, 0}, {0.4f, 0.4f});  // fully transparent
  Node* parent = scene.createNode("parent");
  parent->setActive(false);
  addSquare(kGreen, {0, 0.5f, 0}, {0.2f, 0.2f}, 0, parent);
  hiddenNode->node()->setActive(false);
  disabled->setEnabled(false);
  Picture p = draw();
  const Rgb background = rgbOf(kBackground);
  EXPECT_EQ(p.at(kCentreX - 100, kCentreY), background);
  EXPECT_EQ(p.at(kCentreX, kCentreY), background);
  EXPECT_EQ(p.at(kCentreX + 100, kCentreY), background);
  EXPECT_EQ(p.at(kCentreX, kCentreY - 50), background);
  EXPECT_EQ(renderer.lastWorldCount(), 0u);
}

TEST_F(RendererTest, SpritesOutsideTheViewAreCulled) {
  addSquare(kRed, {0, 0, 0}, {0.5f, 0.5f});
  addSquare(kRed, {1.7f, 0, 0}, {0.5f, 0.5f});   // overlaps the right edge (x 1.45..1.95 vs 1.6)
  addSquare(kRed, {2.5f, 0, 0}, {0.5f, 0.5f});   // beyond it
  addSquare(kRed, {0, -1.5f, 0}, {0.5f, 0.5f});  // below the bottom (-0.9)
  SpriteRenderer* turned = addSquare(kRed, {1.9f, 0, 0}, {0.1f, 1.0f});
  turned->node()->setLocalRotation(90);  // its long side now reaches back into view
  draw();
  EXPECT_EQ(renderer.lastWorldCount(), 3u);
}

TEST_F(RendererTest, BackgroundFillsTheViewportAndBarsAreBlack) {
  backend = makeOffscreenRenderBackend(320, 240);  // 4:3: bars of 30 pixels above and below
  ASSERT_NE(backend, nullptr);
  Picture p = draw();
  EXPECT_EQ(p.at(160, 10), (Rgb{0, 0, 0}));
  EXPECT_EQ(p.at(160, 230), (Rgb{0, 0, 0}));
  EXPECT_EQ(p.at(160, 31), rgbOf(kBackground));
  EXPECT_EQ(p.at(5, 120), rgbOf(kBackground));
}

TEST_F(RendererTest, WorldSpritesAreClippedToTheViewport) {
  backend = makeOffscreenRenderBackend(320, 240);
  ASSERT_NE(backend, nullptr);
  addSquare(kRed, {0, 0.85f, 0}, {0.6f, 0.6f});  // sticks out of the top of the 16:9 frame
  Picture p = draw();
  EXPECT_EQ(p.at(160, 35), rgbOf(kRed));
  EXPECT_EQ(p.at(160, 25), (Rgb{0, 0, 0}));
}

class FlatOverlay final : public OverlayLayer {
 public:
  FlatOverlay(int order, Color color, Rect box) : order_(order), color_(color), box_(box) {}
  int overlayOrder() const override { return order_; }
  bool overlayVisible() const override { return visible; }
  void drawOverlay(RenderBackend& backend, Vec2) override {
    SpriteDraw d{.sprite = "shape:white", .center = box_.center(), .size = {box_.w, box_.h}, .tint = color_};
    backend.drawSprite(d);
  }
  bool visible = true;

 private:
  int order_;
  Color color_;
  Rect box_;
};

TEST_F(RendererTest, OverlaysDrawAboveTheWorldInTheirOrder) {
  addSquare(kRed, {0, 0, 0}, {3, 1.6f}, 30000);
  FlatOverlay top(101, kBlue, {100, 60, 60, 60}), under(5, kGreen, {60, 60, 80, 60}),
      hidden(200, Color::white(), {0, 0, 320, 180});
  hidden.visible = false;
  renderer.addOverlay(&top);
  renderer.addOverlay(&under);
  renderer.addOverlay(&hidden);
  Picture p = draw();
  EXPECT_EQ(p.at(70, 90), rgbOf(kGreen));  // the overlay covers the world
  EXPECT_EQ(p.at(130, 90), rgbOf(kBlue));  // the higher order covers the lower, though added first
  EXPECT_EQ(p.at(250, 90), rgbOf(kRed));   // the world where no overlay is
  renderer.removeOverlay(&top);
  EXPECT_EQ(draw().at(130, 90), rgbOf(kGreen));
}

TEST_F(RendererTest, OverlaysAloneWithoutACamera) {
  FlatOverlay layer(0, kGreen, {0, 0, 40, 40});
  renderer.addOverlay(&layer);
  renderer.drawFrame(scene, nullptr, *backend);
  Picture p = readBack();
  EXPECT_EQ(p.at(20, 20), rgbOf(kGreen));
  EXPECT_EQ(p.at(200, 100), (Rgb{0, 0, 0}));
}

// A world drawable that paints a flat square through the camera.
class Patch final : public WorldDrawable {
 public:
  Patch(SortKey key, Color color) : key_(key), color_(color) {}
  SortKey sortKey() const override { return key_; }
  void drawWorld(RenderBackend& backend, const Camera& camera, Vec2 window) override {
    Vec2 a = camera.worldToScreen({-0.3f, 0.3f, 0}, window),
         b = camera.worldToScreen({0.3f, -0.3f, 0}, window);
    const ColorVertex v[6] = {{a, color_}, {{b.x, a.y}, color_}, {b, color_},
                              {a, color_}, {b, color_},          {{a.x, b.y}, color_}};
    backend.drawTriangles(v, 6);
  }

 private:
  SortKey key_;
  Color color_;
};

TEST_F(RendererTest, WorldDrawablesSortAmongSprites) {
  addSquare(kRed, {0, 0, 0}, {1, 1}, 10);
  scene.createNode("patch")->addComponent<Patch>(SortKey{0, 20}, kGreen);
  addSquare(kBlue, {0.25f, 0, 0}, {0.5f, 1}, 30);
  Picture p = draw();
  EXPECT_EQ(p.at(kCentreX - 20, kCentreY), rgbOf(kGreen));  // above red (10), beside blue
  EXPECT_EQ(p.at(kCentreX + 20, kCentreY), rgbOf(kBlue));   // blue (30) above the patch
  EXPECT_EQ(p.at(kCentreX - 40, kCentreY), rgbOf(kRed));
}

// A world canvas (notices, bubbles) hangs in the world tree; only sprites and world drawables are
// the world pass's to draw, the interface parts beside them are the canvas's.
TEST_F(RendererTest, InterfacePartsInTheWorldTreeAreLeftToTheirCanvas) {
  Node* notice = scene.createNode("notice");
  notice->addComponent<Canvas>()->setWorldSpace({100, 50});
  makeImage(notice, "Back", RectSpec::fill(), "shape:white", kGreen);
  makeButton(notice, "btnOk", RectSpec::centered({40, 20}), "OK");
  addSquare(kRed, {0, 0, 0}, {1, 1}, 0, notice);
  EXPECT_EQ(draw().at(kCentreX, kCentreY), rgbOf(kRed));
  EXPECT_EQ(renderer.lastWorldCount(), 1u);
}

}  // namespace
}  // namespace eng::test
