/*
 * Draws sprites and labels into a 320x180 offscreen picture and judges them by the pixels read
 * back. A helper opens a frame, draws one thing, closes the frame and returns the picture, which
 * the tests then sample at single points or count over a region. Positions are in pixels with y
 * growing downwards, and most sprites are centred on the picture's middle, (160, 90). Text
 * measuring and sprite sizes are asked of the backend directly, without a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/render_backend.h"
#include "offscreen_fixture.h"

namespace eng::test {
namespace {

// Draws straight through the offscreen backend on a black picture.
class BackendTest : public OffscreenTest {
 protected:
  // beginFrame clears to black, so the picture holds this sprite alone and nothing from an earlier
  // call. The read comes after endFrame, once the drawing is finished.
  Picture drawOne(const SpriteDraw& d) {
    backend->beginFrame(Color::black());
    backend->drawSprite(d);
    backend->endFrame();
    return readBack();
  }
  // The background can be changed because dark ink, such as a shadow, would not show on black.
  Picture drawLabel(const TextDraw& d, Color background = Color::black()) {
    backend->beginFrame(background);
    backend->drawText(d);
    backend->endFrame();
    return readBack();
  }
  // Sets only text, box and size; a test that assigns a whole style afterwards replaces this size
  // as well.
  static TextDraw label(std::string_view text, Rect box, float size = 32) {
    TextDraw d;
    d.text = text;
    d.box = box;
    d.style.size = size;
    return d;
  }
};

// fromEnd starts the fill at the opposite side: the right for horizontal, the top for vertical,
// and anticlockwise instead of clockwise for radial.
struct FillCase {
  const char* name;
  FillMethod fill;
  float amount;
  bool fromEnd;
  std::vector<std::pair<int, int>> drawn, empty;  // offsets from the centre of a 100x100 square
};

// The square covers x 110 to 210 and y 40 to 140. A quarter filled from the right is therefore x
// 185 to 210: offset 40 lands at 200 and is white, offset 20 lands at 180 and stays black.
TEST_F(BackendTest, FillsShowTheExpectedPartOfThePicture) {
  const FillCase cases[] = {
      {"none", FillMethod::None, 0.3f, false, {{-40, -40}, {40, 40}}, {}},
      {"horizontal from the left",
       FillMethod::Horizontal,
       0.5f,
       false,
       {{-40, 0}, {-5, 30}},
       {{5, 0}, {40, -30}}},
      {"horizontal from the right", FillMethod::Horizontal, 0.25f, true, {{40, 0}}, {{20, 0}, {-40, 0}}},
      {"vertical from the bottom",
       FillMethod::Vertical,
       0.5f,
       false,
       {{0, 40}, {-30, 5}},
       {{0, -5}, {0, -40}}},
      {"vertical from the top", FillMethod::Vertical, 0.3f, true, {{0, -40}}, {{0, -10}, {0, 40}}},
      {"radial quarter clockwise from noon",
       FillMethod::Radial,
       0.25f,
       false,
       {{20, -20}, {45, -5}},
       {{-20, -20}, {20, 20}, {-20, 20}}},
      {"radial three quarters",
       FillMethod::Radial,
       0.75f,
       false,
       {{20, -20}, {20, 20}, {-20, 20}},
       {{-20, -20}}},
      {"radial quarter anticlockwise", FillMethod::Radial, 0.25f, true, {{-20, -20}}, {{20, -20}, {20, 20}}},
      {"empty fill", FillMethod::Horizontal, 0, false, {}, {{0, 0}, {-45, 0}}},
  };
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p = drawOne({.sprite = "shape:white",
                         .center = {160, 90},
                         .size = {100, 100},
                         .fill = c.fill,
                         .fillAmount = c.amount,
                         .fillFromEnd = c.fromEnd});
    // Colours are compared exactly, which works because the sample points keep at least 5 pixels
    // away from the edge of the fill and of the square.
    for (auto [dx, dy] : c.drawn) EXPECT_EQ(p.at(160 + dx, 90 + dy), white) << dx << "," << dy;
    for (auto [dx, dy] : c.empty) EXPECT_EQ(p.at(160 + dx, 90 + dy), black) << dx << "," << dy;
  }
}

TEST_F(BackendTest, TintColoursAndFadesThePicture) {
  Picture p = drawOne(
      {.sprite = "shape:white", .center = {160, 90}, .size = {50, 50}, .tint = Color{1, 0.5f, 0, 0.5f}});
  // White times the tint is (255, 127.5, 0); at half opacity over black that halves to about (128,
  // 64, 0). The tolerance of 3 absorbs rounding.
  EXPECT_TRUE(near(p.at(160, 90), {128, 64, 0}, 3)) << p.at(160, 90);
}

TEST_F(BackendTest, ClipRestrictsDrawingUntilRemoved) {
  backend->beginFrame(Color::black());
  // The clip spans x 100 to 160 while the first square spans 60 to 260, so (130, 90) is painted
  // and (200, 90) is cut off. The second square lies wholly outside the clip and can only appear
  // once the clip is removed.
  Rect clip{100, 0, 60, 180};
  backend->setClip(&clip);
  backend->drawSprite({.sprite = "shape:white", .center = {160, 90}, .size = {200, 100}});
  backend->setClip(nullptr);
  backend->drawSprite({.sprite = "shape:white", .center = {290, 20}, .size = {20, 20}});
  backend->endFrame();
  Picture p = readBack();
  EXPECT_EQ(p.at(130, 90), (Rgb{255, 255, 255}));
  EXPECT_EQ(p.at(200, 90), (Rgb{0, 0, 0}));
  EXPECT_EQ(p.at(290, 20), (Rgb{255, 255, 255}));
}

TEST_F(BackendTest, NineSlicedPanelKeepsItsBorderWidthWhenStretched) {
  // The panel's border is a darker ring about 4 natural pixels wide inside a margin of 4: at any
  // width, the cream inside starts at the same distance from the left edge.
  auto creamStart = [&](float width) {
    Picture p = drawOne({.sprite = "shape:panel", .center = {160, 90}, .size = {width, 96}});
    int left = int(160 - width / 2);
    // Walks from the panel's left edge towards its middle; high blue tells the cream from the
    // darker border.
    for (int x = left; x < 160; ++x)
      if (p.at(x, 90).b > 200) return x - left;
    // With no cream found the result is -1, which the lower limit on the natural width rejects, so
    // two failed searches cannot pass as equal.
    return -1;
  };
  int natural = creamStart(96);
  EXPECT_GT(natural, 4);
  EXPECT_LT(natural, 14);
  // Plain scaling from 96 to 300 would make the border about three times as wide and move this
  // start with it.
  EXPECT_EQ(creamStart(300), natural);
}

TEST_F(BackendTest, TurnedNineSlicedPanelCoversTheTurnedRectangle) {
  // A quarter turn makes the 160x60 panel 60 wide and 160 high: x 130 to 190, y 10 to 170. The
  // point (160, 30) is covered only when turned, (220, 90) only when not, and the strip from x 100
  // to 130 ends right at the turned panel's left edge.
  Picture p = drawOne({.sprite = "shape:panel", .center = {160, 90}, .size = {160, 60}, .rotation = 90});
  EXPECT_TRUE(near(p.at(160, 90 - 60), {250, 240, 220}, 20)) << p.at(160, 30);  // cream inside
  EXPECT_EQ(p.at(160 + 60, 90), (Rgb{0, 0, 0}));
  EXPECT_EQ(p.countOther(100, 0, 130, 180, {0, 0, 0}), 0);
}

TEST_F(BackendTest, TextChangesPixelsInsideItsBoxOnly) {
  Picture p = drawLabel(label("Harvest", {40, 50, 240, 80}));
  // countOther takes two corners, not a width and height: the box at (40, 50) sized 240x80 ends at
  // (280, 130). The strips checked for stray ink stay 10 pixels clear of it above and below.
  EXPECT_GT(p.countOther(40, 50, 280, 130, {0, 0, 0}), 300);
  EXPECT_EQ(p.countOther(0, 0, 320, 40, {0, 0, 0}), 0);
  EXPECT_EQ(p.countOther(0, 140, 320, 180, {0, 0, 0}), 0);
}

TEST_F(BackendTest, TextAlignsInsideItsBox) {
  auto inkColumns = [&](Align align) {
    TextDraw d = label("ab", {0, 0, 320, 180});
    d.alignX = align;
    Picture p = drawLabel(d);
    int first = -1, last = -1;
    // Scans one-pixel columns over the full height. The first column with ink sets both ends,
    // later ones move only the last; a blank picture leaves both at -1.
    for (int x = 0; x < 320; ++x)
      if (p.countOther(x, 0, x + 1, 180, {0, 0, 0}) > 0) (first < 0 ? first : last) = x, last = x;
    return std::pair{first, last};
  };
  auto [startL, startR] = inkColumns(Align::Start);
  auto [endL, endR] = inkColumns(Align::End);
  auto [midL, midR] = inkColumns(Align::Center);
  EXPECT_LT(startL, 5);
  EXPECT_GT(endR, 314);
  EXPECT_NEAR((midL + midR) / 2, 160, 4);
  EXPECT_GT(startR, startL);
}

TEST_F(BackendTest, OutlineAndShadowWidenTheInk) {
  // Red text on white, so both a dark outline and a dark shadow show.
  auto ink = [&](TextStyle style) {
    // The passed style replaces the label's own, so the three variants share size 40 and differ
    // only in outline or shadow.
    TextDraw d = label("Farm", {0, 0, 320, 180});
    d.style = style;
    return drawLabel(d, Color::white()).countOther(0, 0, 320, 180, {255, 255, 255});
  };
  TextStyle plain;
  plain.size = 40;
  plain.color = kRed;
  TextStyle outlined = plain;
  outlined.outline = Color::rgb(90, 40, 10);
  outlined.outlineWidth = 3;
  TextStyle shadowed = plain;
  shadowed.shadow = true;
  // The outline must add more than a quarter to the ink, while for the shadow any gain is enough.
  EXPECT_GT(ink(outlined), ink(plain) * 5 / 4);
  EXPECT_GT(ink(shadowed), ink(plain));
}

TEST_F(BackendTest, MeasureGrowsWithTextBoldAndWrapping) {
  TextStyle regular;
  regular.size = 24;
  TextStyle bold = regular;
  bold.bold = true;
  // A last argument of 0 means no width limit, so the text stays on one line unless it holds a
  // newline.
  Vec2 one = backend->measureText("Harvest", regular, 0);
  Vec2 two = backend->measureText("Harvest Harvest", regular, 0);
  EXPECT_GT(one.x, 40);
  EXPECT_GT(two.x, one.x * 1.8f);
  EXPECT_FLOAT_EQ(two.y, one.y);
  EXPECT_GT(backend->measureText("Harvest", bold, 0).x, one.x);
  // One and a half words of room fits the first "Harvest" but not both, so the text breaks at the
  // space into exactly two lines.
  Vec2 wrapped = backend->measureText("Harvest Harvest", regular, one.x * 1.5f);
  EXPECT_FLOAT_EQ(wrapped.y, one.y * 2);
  EXPECT_LE(wrapped.x, one.x * 1.5f);
  EXPECT_FLOAT_EQ(backend->measureText("a\nb", regular, 0).y, one.y * 2);
  // Empty text has no height either, not the height of one blank line.
  EXPECT_EQ(backend->measureText("", regular, 0), (Vec2{0, 0}));
}

TEST_F(BackendTest, CjkWrapsBetweenCharacters) {
  backend->setLanguage("zh");
  TextStyle style;
  style.size = 24;
  Vec2 line = backend->measureText("收获成熟的玉米", style, 0);
  // The text has no spaces to break at. Its seven characters are equally wide, so 0.6 of the line
  // holds four of them and the other three go to a second line.
  Vec2 wrapped = backend->measureText("收获成熟的玉米", style, line.x * 0.6f);
  EXPECT_FLOAT_EQ(wrapped.y, line.y * 2);
}

TEST_F(BackendTest, EmojiInsideTextAreDrawnInColour) {
  auto colourful = [](const Picture& p) {
    int n = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) {
        Rgb c = p.at(x, y);
        // The gap between the strongest and weakest channel measures colour: white text smoothed
        // over black gives only greys, whose gap is near 0.
        n += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60 ? 1 : 0;
      }
    return n;
  };
  // White text has no colour of its own; the corn picture has.
  EXPECT_EQ(colourful(drawLabel(label("Corn", {0, 0, 320, 180}))), 0);
  EXPECT_GT(colourful(drawLabel(label("Corn 🌽 x3", {0, 0, 320, 180}))), 150);
  TextStyle style;
  style.size = 32;
  EXPECT_GT(backend->measureText("Corn 🌽", style, 0).x, backend->measureText("Corn", style, 0).x + 25);
}

TEST_F(BackendTest, EmojiArtSetRendersPictures) {
  const char* art[] = {"🌱", "🌿", "🌽", "🐄", "🐔", "🐖", "🐑", "🏠", "🏭", "🚚", "⛵", "🏗️", "✨", "🎆", "👆", "🔒"};
  for (const char* glyph : art) {
    std::string name = std::string("emoji:") + glyph;
    SCOPED_TRACE(name);
    EXPECT_EQ(backend->spriteSize(name), (Vec2{136, 128}));
    // Drawn at natural size, the picture fills x 92 to 228 and y 26 to 154. An eighth of that
    // area, 2176 pixels, must differ from black, so a blank or nearly blank glyph fails.
    Picture p = drawOne({.sprite = name, .center = {160, 90}, .size = {136, 128}});
    EXPECT_GT(p.countOther(92, 26, 228, 154, {0, 0, 0}), 136 * 128 / 8);
  }
}

TEST_F(BackendTest, EveryShapeHasAPicture) {
  for (const char* shape :
       {"grass0",        "grass1",     "grass2",      "grass3",   "soil",         "path",
        "road",          "water",      "diamond",     "cell",     "fence",        "fence2",
        "shadow",        "panel",      "panel_dark",  "slot",     "button_green", "button_blue",
        "button_orange", "button_red", "button_grey", "bar_back", "bar_fill",     "bar_fill_blue",
        "white",         "circle",     "glow",        "arrow",    "bubble"}) {
    std::string name = std::string("shape:") + shape;
    SCOPED_TRACE(name);
    Vec2 size = backend->spriteSize(name);
    // A missing shape reports a zero size; stopping here avoids drawing it.
    ASSERT_GT(size.x * size.y, 0);
    Picture p = drawOne({.sprite = name, .center = {160, 90}, .size = {150, 150}});
    // The shape is stretched to 150x150 whatever its own proportions, and a tenth of that, 2250
    // pixels, must show.
    EXPECT_GT(p.countOther(85, 15, 235, 165, {0, 0, 0}), 150 * 150 / 10);
  }
}

TEST_F(BackendTest, EveryLanguageFlagIsDrawnInItsOwnColours) {
  // A colour each flag must show at its centre (the emblem or the middle band).
  struct FlagCase {
    const char* code;
    int r, g, b;
  } cases[] = {{"vn", 255, 205, 0},   {"jp", 188, 0, 45}, {"de", 221, 0, 0},   {"fr", 250, 250, 250},
               {"it", 250, 250, 250}, {"ru", 0, 56, 150}, {"es", 255, 196, 0}, {"pt", 0, 39, 118},
               {"sv", 254, 204, 0},   {"en", 200, 16, 46}};
  for (const FlagCase& c : cases) {
    std::string name = std::string("shape:flag_") + c.code;
    SCOPED_TRACE(name);
    EXPECT_EQ(backend->spriteSize(name), (Vec2{96, 64}));
    Picture p = drawOne({.sprite = name, .center = {160, 90}, .size = {96, 64}});
    EXPECT_TRUE(near(p.at(160, 90), Rgb{c.r, c.g, c.b})) << p.at(160, 90);
  }
  // An unknown flag code gives an empty size instead of some default flag.
  EXPECT_EQ(backend->spriteSize("shape:flag_xx"), (Vec2{}));
}

TEST_F(BackendTest, UnknownSpritesDrawNothingAndAreLoggedOnce) {
  // Logging is captured around the lookups and drawings, so the messages can be counted
  // afterwards.
  log::captureBegin();
  EXPECT_EQ(backend->spriteSize("shape:nothing"), (Vec2{0, 0}));
  // The same name was already asked for by spriteSize, so this second miss must not add another
  // log line.
  Picture p = drawOne({.sprite = "shape:nothing", .center = {160, 90}, .size = {100, 100}});
  drawOne({.sprite = "nonsense", .center = {160, 90}, .size = {100, 100}});
  EXPECT_EQ(backend->spriteSize("emoji:"), (Vec2{0, 0}));
  std::string logged = log::captureEnd();
  EXPECT_EQ(p.countOther(0, 0, 320, 180, {0, 0, 0}), 0);
  auto count = [&](std::string_view what) {
    size_t n = 0;
    // Searching on from one past the last hit counts repeated messages too.
    for (size_t at = logged.find(what); at != std::string::npos; at = logged.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\"shape:nothing\""), 1u);
  EXPECT_EQ(count("\"nonsense\""), 1u);
}

TEST_F(BackendTest, ScreenshotWritesThePictureAsPng) {
  drawOne({.sprite = "shape:white", .center = {160, 90}, .size = {50, 50}});
  std::filesystem::path file = std::filesystem::temp_directory_path() / "isofarm_render_shot.png";
  // Removed first, so a file left by an earlier run cannot pass for the new one.
  std::filesystem::remove(file);
  ASSERT_TRUE(backend->saveScreenshot(file.string()));
  std::ifstream in(file, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(file), 200u);
  std::filesystem::remove(file);
  // A folder that does not exist makes saving report false.
  EXPECT_FALSE(backend->saveScreenshot("/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace eng::test
