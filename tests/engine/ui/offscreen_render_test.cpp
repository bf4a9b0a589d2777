/*
 * Builds small interfaces on a headless engine, draws them with the offscreen renderer and checks
 * single pixels or counts of dark pixels. A pixel test fills the scene under world.root() and then
 * calls render(), which fills the buffer that at() and darkPixels() read, so sampling before
 * render() would index an empty vector. Sampled coordinates are window pixels; in the default
 * 1280x720 window they equal canvas units. The last test draws nothing and compares a node's size
 * with the one the renderer gives for its sprite.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/render_backend.h"
#include "engine/scene/node.h"
#include "ui_world.h"

using namespace eng;

namespace {

struct Rgba {
  int r, g, b, a;
};

// Draws the engine's frame on the offscreen renderer and reads pixels back.
class OffscreenRenderTest : public ::testing::Test {
 protected:
  explicit OffscreenRenderTest(Vec2 window = {1280, 720}) : world(window), size(window) {}

  void SetUp() override {
    // A skip in SetUp() keeps the test body from running, so the bodies can use renderer() without
    // a null check.
    if (!world.platform().renderer()) GTEST_SKIP() << "no offscreen renderer";
  }
  void render() {
    world.engine().draw();
    ASSERT_TRUE(world.platform().renderer()->readPixels(pixels));
    // Four bytes a pixel with no padding between rows; the index in at() depends on exactly this
    // layout.
    ASSERT_EQ(pixels.size(), size_t(size.x * size.y * 4));
  }
  Rgba at(int x, int y) const {
    // Rows are stored from the top. In a 1280-wide window (20, 20) starts at byte (20 * 1280 + 20)
    // * 4 = 102480. The point must lie inside the window, as nothing here checks it.
    size_t i = (size_t(y) * size_t(size.x) + size_t(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  static void expectColour(Rgba p, int r, int g, int b, const char* what) {
    // A difference of up to 2 a channel is let through as rounding, and alpha is not compared.
    EXPECT_NEAR(p.r, r, 2) << what;
    EXPECT_NEAR(p.g, g, 2) << what;
    EXPECT_NEAR(p.b, b, 2) << what;
  }
  // How many pixels of a rectangle are darker than the threshold on every channel.
  int darkPixels(Rect r, int threshold) const {
    int n = 0;
    // The right and bottom edges are left out, so a 100x100 rectangle visits 10,000 pixels.
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
      for (int x = int(r.x); x < int(r.x + r.w); ++x) {
        Rgba p = at(x, y);
        if (p.r < threshold && p.g < threshold && p.b < threshold) ++n;
      }
    return n;
  }

  UiWorld world;
  Vec2 size;
  std::vector<unsigned char> pixels;
};

class LetterboxedRenderTest : public OffscreenRenderTest {
 protected:
  LetterboxedRenderTest() : OffscreenRenderTest({1000, 1000}) {}
};

}  // namespace

TEST_F(OffscreenRenderTest, PanelWithButtonAndTextShowsTheirColours) {
  makeImage(world.root(), "Background", RectSpec::fill(), "", Color::rgb(0, 0, 255));
  Image* panel = makeImage(world.root(), "Panel", RectSpec::centered({600, 400}), "", Color::rgb(255, 0, 0));
  makeButton(panel->node(), "btnOk", RectSpec::at(anchor::kBottom, {240, 90}, {0, -20}), "");
  makeText(panel->node(), "Title", RectSpec::at(anchor::kTop, {400, 80}, {0, 20}), "WWWW", 60,
           Color::black());
  render();
  // The centred 600x400 panel covers 340..940 x 160..560, so (20, 20) lies outside it and (360,
  // 180) just inside its corner.
  expectColour(at(20, 20), 0, 0, 255, "background");
  expectColour(at(360, 180), 255, 0, 0, "panel corner");
  // The button, 520..760 x 450..540: mostly green in the middle.
  Rgba b = at(640, 500);
  // The test gives the button no colour of its own, so it asks only that green leads the other
  // channels by more than 40.
  EXPECT_GT(b.g, b.r + 40);
  EXPECT_GT(b.g, b.b + 40);
  // The black title over the red panel, 440..840 x 180..260: dark pixels there and none beside it.
  EXPECT_GT(darkPixels({440, 180, 400, 80}, 60), 500);
  // Plain panel red never counts as dark, because its red channel is far above the threshold.
  EXPECT_EQ(darkPixels({380, 280, 100, 100}, 60), 0);
}

TEST_F(OffscreenRenderTest, ScrollViewClipsOnScreen) {
  makeImage(world.root(), "Background", RectSpec::fill(), "", Color::rgb(0, 0, 255));
  ScrollView* view = makeScrollView(world.root(), "List", RectSpec::at(anchor::kTopLeft, {300, 200}),
                                    ScrollView::Axis::Vertical);
  // 600 tall in a viewport of 200: without clipping the green would reach y = 300, where the
  // second sample expects background.
  makeImage(view->content(), "Tall", RectSpec::at(anchor::kTopLeft, {300, 600}), "", Color::rgb(0, 255, 0));
  render();
  expectColour(at(150, 100), 0, 255, 0, "inside the viewport");
  expectColour(at(150, 300), 0, 0, 255, "below it, clipped");
}

TEST_F(OffscreenRenderTest, FillAmountCoversItsShareOfTheBar) {
  makeImage(world.root(), "Background", RectSpec::fill(), "", Color::rgb(0, 0, 0));
  Image* bar = makeImage(world.root(), "Bar", RectSpec::at(anchor::kTopLeft, {400, 40}, {100, 100}), "",
                         Color::rgb(255, 255, 255));
  bar->setFillMethod(FillMethod::Horizontal);
  // A quarter of 400 is 100, so the fill covers x 100..200: the sample at 150 is inside it and the
  // one at 300 beyond.
  bar->setFillAmount(0.25f);
  render();
  expectColour(at(150, 120), 255, 255, 255, "filled quarter");
  expectColour(at(300, 120), 0, 0, 0, "empty rest");
}

TEST_F(LetterboxedRenderTest, CanvasFillsTheLetterboxedPictureOnly) {
  makeImage(world.root(), "Background", RectSpec::fill(), "", Color::rgb(0, 0, 255));
  render();
  // 16:9 in a square window: the picture is 562.5 tall, bars of 218.75 above and below.
  expectColour(at(500, 100), 0, 0, 0, "bar above");
  expectColour(at(500, 500), 0, 0, 255, "picture");
  expectColour(at(500, 900), 0, 0, 0, "bar below");
}

TEST_F(OffscreenRenderTest, NativeSizeIsTheSpritesOwnSize) {
  Image* icon = makeImage(world.root(), "Icon", RectSpec::centered({10, 10}), "emoji:🌽");
  icon->setNativeSize();
  Vec2 natural = world.platform().renderer()->spriteSize("emoji:🌽");
  // A zero size would make the comparison below prove little.
  EXPECT_GT(natural.x, 0);
  EXPECT_EQ(UiRect::on(*icon->node()).size(), natural);
}
