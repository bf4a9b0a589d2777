/*
 * Checks what a canvas asks its renderer to draw, by giving it a backend that records sprites and
 * labels instead of drawing them. Tests build widgets under the world's root, call draw() and read
 * the records, which hold only the latest drawing. The backend's fixed sprite and text measures
 * make sizes predictable by hand. A 1280x720 window gives one pixel a canvas unit, and 1920x1080
 * gives 1.5, so layout units and pixels can be told apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "ui_world.h"

using namespace eng;

namespace {

// Records what a canvas draws. Every sprite is 200x100; a text measures 0.6 of its size a character
// and 1.2 of its size a line.
class RecordingBackend final : public RenderBackend {
 public:
  struct Sprite {
    // A copy of its own, so finding a record later doesn't depend on the string the caller drew
    // with.
    std::string name;
    SpriteDraw draw;
    std::optional<Rect> clip;
  };
  struct Label {
    std::string text;
    TextDraw draw;
  };

  Vec2 outputSize() const override { return {1280, 720}; }
  void beginFrame(Color) override {}
  // Null means no clipping. The rectangle is copied, and each later sprite is stored with the clip
  // in force when it was drawn.
  void setClip(const Rect* clip) override { clip_ = clip ? std::optional<Rect>(*clip) : std::nullopt; }
  void drawSprite(const SpriteDraw& d) override { sprites.push_back({std::string(d.sprite), d, clip_}); }
  void drawTriangles(const ColorVertex*, int) override {}
  void drawText(const TextDraw& d) override { labels.push_back({std::string(d.text), d}); }
  void endFrame() override {}
  Vec2 spriteSize(std::string_view) override { return {200, 100}; }
  // Length counts bytes, so it equals characters only for plain ASCII. Two characters at size 40
  // measure 48 by 48.
  Vec2 measureText(std::string_view text, const TextStyle& style, float) override {
    return {float(text.size()) * style.size * 0.6f, style.size * 1.2f};
  }
  void setLanguage(std::string_view) override {}
  bool saveScreenshot(const std::string&) override { return false; }

  // Returns the first match, or null if nothing of that name was drawn. The pointer is good only
  // until the next draw(), which replaces the backend.
  const Sprite* find(const std::string& name) const {
    for (const Sprite& s : sprites)
      if (s.name == name) return &s;
    return nullptr;
  }

  std::vector<Sprite> sprites;
  std::vector<Label> labels;

 private:
  std::optional<Rect> clip_;
};

class CanvasDrawTest : public ::testing::Test {
 protected:
  void draw(Vec2 window = {1280, 720}) {
    // Starts from empty records and no clip, so nothing from an earlier drawing can satisfy a
    // check.
    backend = RecordingBackend();
    world.canvas->drawOverlay(backend, window);
  }

  UiWorld world;
  RecordingBackend backend;
};

}  // namespace

TEST_F(CanvasDrawTest, DrawsParentsBeforeChildrenInChildOrderAndSkipsHiddenOnes) {
  Image* a = makeImage(world.root(), "A", RectSpec::fill(), "a");
  makeImage(a->node(), "A1", RectSpec::fill(), "a1");
  makeImage(world.root(), "B", RectSpec::fill(), "b");
  Image* c = makeImage(world.root(), "C", RectSpec::fill(), "c");
  makeImage(world.root(), "D", RectSpec::fill(), "d")->node()->setActive(false);
  // A node of zero size on screen must be skipped like an inactive one, so neither C nor D appears
  // in the order.
  c->node()->setLocalScale({0, 0, 1});
  draw();
  std::vector<std::string> order;
  for (auto& s : backend.sprites) order.push_back(s.name);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "a1", "b"}));
}

TEST_F(CanvasDrawTest, PressedButtonDrawsSmallerAndDarkerWithItsLabel) {
  Button* button =
      makeButton(world.root(), "btn", RectSpec::centered({200, 100}), "OK", {}, "shape:button_blue");
  draw();
  // Copied, not referenced, since the second draw() throws these records away before the two looks
  // are compared.
  SpriteDraw normal = backend.find("shape:button_blue")->draw;
  float labelSize = backend.labels.at(0).draw.box.w;
  // Set directly, without the input, as only the look is tested here.
  button->setPressed(true);
  draw();
  SpriteDraw pressed = backend.find("shape:button_blue")->draw;
  EXPECT_FLOAT_EQ(pressed.size.x, normal.size.x * Button::kPressedScale);
  EXPECT_EQ(pressed.center, normal.center);
  EXPECT_LT(pressed.tint.r, normal.tint.r);
  EXPECT_FLOAT_EQ(backend.labels.at(0).draw.box.w, labelSize * Button::kPressedScale);
  EXPECT_LT(backend.labels.at(0).draw.style.color.g, 1);
}

TEST_F(CanvasDrawTest, ScrollViewClipsItsContentToTheViewportOnly) {
  makeImage(world.root(), "Before", RectSpec::fill(), "before");
  ScrollView* view = makeScrollView(
      world.root(), "List", RectSpec::at(anchor::kTopLeft, {200, 200}, {10, 20}), ScrollView::Axis::Vertical);
  makeImage(view->content(), "Item", RectSpec::at(anchor::kTopLeft, {200, 500}), "item");
  makeImage(world.root(), "After", RectSpec::fill(), "after");
  // At 1.5 pixels a unit, the view at (10, 20) sized 200 becomes a clip at (15, 30) sized 300. The
  // clip must be lifted again before the image that follows the view.
  draw({1920, 1080});
  EXPECT_FALSE(backend.find("before")->clip.has_value());
  ASSERT_TRUE(backend.find("item")->clip.has_value());
  EXPECT_EQ(*backend.find("item")->clip, (Rect{15, 30, 300, 300}));
  EXPECT_FALSE(backend.find("after")->clip.has_value());
}

TEST_F(CanvasDrawTest, ImagePassesFillAndKeepsTheSpritesAspectWhenAsked) {
  Image* bar = makeImage(world.root(), "Bar", RectSpec::at(anchor::kTopLeft, {300, 300}), "bar");
  bar->setFillMethod(FillMethod::Radial, true);
  // Above the range on purpose: the drawing must show it limited to 1.
  bar->setFillAmount(1.5f);
  bar->setPreserveAspect(true);
  draw();
  const SpriteDraw& d = backend.find("bar")->draw;
  EXPECT_EQ(d.fill, FillMethod::Radial);
  EXPECT_TRUE(d.fillFromEnd);
  EXPECT_FLOAT_EQ(d.fillAmount, 1);
  EXPECT_EQ(d.size, (Vec2{300, 150}));  // 2:1 sprite fitted into the square
  // The fitted sprite stays in the middle of the square, leaving 75 free above and below.
  EXPECT_EQ(d.center, (Vec2{150, 150}));
  // An empty fill draws no sprite at all, so find() gives null.
  bar->setFillAmount(0);
  draw();
  EXPECT_EQ(backend.find("bar"), nullptr);
}

TEST_F(CanvasDrawTest, TextScalesWithTheWindowAndBestFitShrinksLongTexts) {
  Text* text = makeText(world.root(), "Label", RectSpec::at(anchor::kTopLeft, {200, 60}), "Hello world!", 40);
  draw({1920, 1080});
  EXPECT_FLOAT_EQ(backend.labels.at(0).draw.style.size, 60);  // 1.5 pixels a unit, no fit asked
  // From here the text may shrink to fit its box, but not below size 10.
  text->setBestFit(true, 10);
  draw();
  float fitted = backend.labels.at(0).draw.style.size;
  // 12 characters at 0.6 of the size must fit in 200: at most 27.8.
  EXPECT_LE(fitted * 12 * 0.6f, 200.5f);
  // The lower bound rules out shrinking much further than the width demands.
  EXPECT_GT(fitted, 27);
  // The fit starts again from the asked size of 40, not from the last fitted one: two characters
  // are 48 wide and need no shrinking.
  text->setText("OK");
  draw();
  EXPECT_FLOAT_EQ(backend.labels.at(0).draw.style.size, 40);
  // Even at size 10 this is 1200 wide on one line, far over the 200 of the box, so the minimum has
  // to win.
  text->setText(std::string(200, 'x'));
  draw();
  EXPECT_FLOAT_EQ(backend.labels.at(0).draw.style.size, 10);  // never below the minimum
}

TEST_F(CanvasDrawTest, FadeTweenDimsEveryGraphicOfADialog) {
  Image* panel = makePanel(world.root(), "Dialog", RectSpec::centered({400, 300}));
  makeButton(panel->node(), "btn", RectSpec::centered({200, 80}), "OK");
  world.scene().tweens().fade(panel->node(), 1, 0.25f, 0.1f);
  // Has to carry the fade past its 0.1 s, so that the panel, the button inside it and the button's
  // label all rest at the end value.
  world.frames(10);
  draw();
  EXPECT_FLOAT_EQ(backend.find(sprites::kPanel)->draw.tint.a, 0.25f);
  EXPECT_FLOAT_EQ(backend.find(sprites::kButton)->draw.tint.a, 0.25f);
  EXPECT_FLOAT_EQ(backend.labels.at(0).draw.style.color.a, 0.25f);
}
