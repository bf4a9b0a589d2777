// A frame drawn in parts (only what changed since the last one) is the frame drawn whole, pixel for
// pixel: two offscreen targets draw the same sequences of frames, one replaying changes, the other
// whole frames, and every frame of both is compared.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/offscreen.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/frame_recorder.h"
#include "support/temp_dir.h"

namespace eng::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;
constexpr Color kBackground = Color::rgb(40, 60, 80);
constexpr Color kRed = Color::rgb(230, 30, 30);
constexpr Color kGreen = Color::rgb(30, 200, 30, 200);
constexpr int kLayer = 7;

// What a frame draws: a ground layer, scaled emoji (pre-scaled once steady), a nine-sliced panel,
// a turned and a radially filled picture, a picture half out of the output, triangles, texts with
// and without emoji, and a clipped strip as a scroll view has. `t` moves what a case moves.
struct Frame {
  int t = 0;
  float pan = 0;            // the camera: everything moves
  uint64_t groundKey = 1;   // the layer's picture
  Vec2 groundAt{0, 0};      // where it is copied
  Vec2 mover{-100, -100};   // an emoji crossing the others
  bool blinkOn = false;     // a small light beside the panel's corner
  float pulse = 0;          // a picture growing every frame (never pre-scaled)
  std::string counter = "12";
  std::string emojiText = "\xF0\x9F\x8C\xBD 3";
  bool swapped = false;     // two overlapping pictures in the other order
  Rect strip{150, 100, 110, 50};
  float stripScroll = 0;
  bool notice = false;      // the frame's last draw, shown or not
  Vec2 panel{150, 60};      // a nine-sliced panel
};

void paint(RenderBackend& b, const Frame& f) {
  const float p = f.pan;
  b.beginFrame(kBackground);
  if (b.makeLayer(kLayer, {128, 96}) && !b.layerHolds(kLayer, f.groundKey)) {
    b.beginLayer(kLayer, f.groundKey, Color::rgb(90, 140, 60));
    b.drawSprite({.sprite = "shape:grass1", .center = {64, 48}, .size = {128, 64}});
    if (f.groundKey % 2 == 0) b.drawSprite({.sprite = "shape:soil", .center = {40, 30}, .size = {60, 30}});
    b.endLayer();
  }
  b.drawLayer(kLayer, f.groundKey, {0, 0, 128, 96}, {f.groundAt.x + p, f.groundAt.y});
  b.drawSprite({.sprite = "shape:soil", .center = {60 + p, 120}, .size = {100.4f, 50.2f}});
  b.drawSprite({.sprite = "emoji:\xF0\x9F\x90\x84", .center = {-6 + p, 60}, .size = {41.5f, 39}});
  b.drawSprite({.sprite = "emoji:\xF0\x9F\x8C\xBB", .center = {90.3f + p, 70.6f}, .size = {37.3f, 35.1f}});
  b.drawSprite({.sprite = "emoji:\xF0\x9F\x8C\xBB", .center = {101.7f + p, 80.2f}, .size = {37.3f, 35.1f},
                .flipX = true});
  const SpriteDraw a{.sprite = "emoji:\xF0\x9F\x8D\x8E", .center = {200 + p, 40}, .size = {44, 42}};
  const SpriteDraw c{.sprite = "emoji:\xF0\x9F\x8D\x8A", .center = {214 + p, 52}, .size = {44, 42}};
  b.drawSprite(f.swapped ? c : a);
  b.drawSprite(f.swapped ? a : c);
  b.drawSprite({.sprite = "shape:panel", .center = {f.panel.x + p, f.panel.y}, .size = {84, 52},
                .borderScale = 0.6f});
  b.drawSprite({.sprite = "shape:arrow", .center = {250 + p, 120}, .size = {40, 40}, .rotation = 33});
  b.drawSprite({.sprite = "shape:circle", .center = {285 + p, 45}, .size = {46, 46}, .tint = kRed,
                .fill = FillMethod::Radial, .fillAmount = 0.62f});
  ColorVertex tri[6] = {{{10 + p, 150}, kGreen}, {{70 + p, 140}, kGreen}, {{30 + p, 178}, kGreen},
                        {{100 + p, 10}, kRed},   {{140 + p, 10}, kRed},   {{100 + p, 30}, kRed}};
  b.drawTriangles(tri, 6);
  if (f.pulse > 0)
    b.drawSprite({.sprite = "emoji:\xF0\x9F\x8C\x9F", .center = {120 + p, 100}, .size = {f.pulse, f.pulse}});
  if (f.blinkOn) b.drawSprite({.sprite = "shape:glow", .center = {190 + p, 82}, .size = {18, 18}});
  b.drawSprite({.sprite = f.mover.x > -50 ? "emoji:\xF0\x9F\x90\x94" : "shape:white", .center = f.mover,
                .size = {33.3f, 31.7f}});
  // A strip clipped like a scroll view, its content crossing the clip's edges.
  Rect strip = f.strip;
  strip.x += p;
  b.setClip(&strip);
  for (int i = 0; i < 4; ++i)
    b.drawSprite({.sprite = "emoji:\xF0\x9F\x8C\xBD", .center = {strip.x + 10 + 34.5f * i - f.stripScroll, 125},
                  .size = {36.4f, 34.2f}});
  b.drawSprite({.sprite = "shape:button_green", .center = {strip.x + 60, strip.y + 44}, .size = {90, 30},
                .borderScale = 0.5f});
  b.setClip(nullptr);
  b.drawText({.text = f.counter, .style = {.size = 16, .bold = true}, .box = {10 + p, 5, 60, 20}});
  b.drawText({.text = f.emojiText,
              .style = {.size = 18, .outline = Color::black(), .outlineWidth = 2, .shadow = true},
              .box = {240 + p, 150, 60, 24}});
  if (f.notice) b.drawText({.text = "Saved", .style = {.size = 14}, .box = {40 + p, 28, 50, 16}});
  b.endFrame();
}

struct Case {
  const char* name;
  int frames;
  std::function<Frame(int)> frame;
  bool partial;  // whether most frames should be drawn in parts
};

Frame at(int t) {
  Frame f;
  f.t = t;
  return f;
}

const Case kCases[] = {
    {"a sprite moves across others", 14,
     [](int t) {
       Frame f = at(t);
       f.mover = {60 + 7.37f * t, 40 + 3.1f * t};
       return f;
     },
     true},
    {"a sprite appears and disappears", 8,
     [](int t) {
       Frame f = at(t);
       if (t % 2) f.mover = {148, 92};
       return f;
     },
     true},
    {"the frame's last draw comes and goes", 6,
     [](int t) {
       Frame f = at(t);
       f.notice = t % 3 == 1;
       return f;
     },
     true},
    {"a light blinks over a scaled picture's corner", 8,
     [](int t) {
       Frame f = at(t);
       f.blinkOn = t % 2 == 1;
       return f;
     },
     true},
    {"a panel slides, then rests under a blinking light", 10,
     [](int t) {
       Frame f = at(t);
       f.panel.x = 150 - 1.37f * std::min(t, 4);
       f.blinkOn = t % 2 == 1;
       return f;
     },
     true},
    {"a scaled picture grows over others", 8,
     [](int t) {
       Frame f = at(t);
       f.pulse = 20 + 3.3f * t;
       return f;
     },
     true},
    {"a clipped strip scrolls, its copies crossing the clip", 10,
     [](int t) {
       Frame f = at(t);
       f.stripScroll = 2.7f * t;
       return f;
     },
     true},
    {"a sprite moves out of the clip and into the output's edge", 10,
     [](int t) {
       Frame f = at(t);
       f.mover = {250 - 27.1f * t, 140 - 4.3f * t};
       return f;
     },
     true},
    {"the clip changes", 6,
     [](int t) {
       Frame f = at(t);
       f.strip.w = 110 - 9.5f * t;
       return f;
     },
     true},
    {"texts change", 8,
     [](int t) {
       Frame f = at(t);
       f.counter = std::to_string(12 + t * 37);
       f.emojiText = t % 2 ? "\xF0\x9F\x8C\xBD 3" : "\xF0\x9F\x8C\xBD 4\xF0\x9F\x90\x84";
       return f;
     },
     true},
    {"a layer is drawn again and copied elsewhere", 8,
     [](int t) {
       Frame f = at(t);
       f.groundKey = t < 3 ? 1 : 2;
       if (t >= 5) f.groundAt = {3, 2};
       return f;
     },
     true},
    {"two pictures swap order", 6,
     [](int t) {
       Frame f = at(t);
       f.swapped = t % 2 == 1;
       return f;
     },
     true},
    {"the camera pans", 6,
     [](int t) {
       Frame f = at(t);
       f.pan = 2.5f * t;
       return f;
     },
     false},
};

std::vector<unsigned char> pixelsOf(RenderBackend& b) {
  std::vector<unsigned char> rgba;
  EXPECT_TRUE(b.readPixels(rgba));
  return rgba;
}

// Where two pictures differ, for a readable failure.
std::string firstDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) {
      size_t pixel = i / 4;
      return "first at (" + std::to_string(pixel % kWidth) + ", " + std::to_string(pixel / kWidth) + ")";
    }
  return "sizes differ";
}

class PartialReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parts = makeOffscreenRenderBackend(kWidth, kHeight);
    whole = makeOffscreenRenderBackend(kWidth, kHeight);
    ASSERT_TRUE(parts && whole);
    ASSERT_TRUE(parts->keepsPixels());
  }
  std::unique_ptr<RenderBackend> parts, whole;
};

TEST_F(PartialReplayTest, FramesDrawnInPartsAreTheFramesDrawnWhole) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    FrameRecorder inParts(*parts), inWhole(*whole);
    // The same steady frame first, so that pictures reach the pre-scaled cache.
    for (int i = 0; i < 3; ++i) {
      for (FrameRecorder* r : {&inParts, &inWhole}) paint(*r, c.frame(0));
      inParts.replayChanges(true);
      inWhole.replay();
    }
    int drawnInParts = 0;
    for (int t = 0; t < c.frames; ++t) {
      Frame f = c.frame(t);
      paint(inParts, f);
      paint(inWhole, f);
      inParts.replayChanges(true);
      inWhole.replay();
      std::vector<unsigned char> got = pixelsOf(*parts), want = pixelsOf(*whole);
      ASSERT_TRUE(got == want) << "frame " << t << ": " << firstDifference(got, want);
      if (!inParts.lastReplayWhole()) ++drawnInParts;
    }
    if (c.partial)
      EXPECT_GE(drawnInParts, c.frames - 1) << "drawn whole though little changed";
    else
      EXPECT_LE(drawnInParts, 1) << "a frame that moved everywhere drawn in parts";
  }
}

// A picture moving alone redraws a small part around its two places, and a light blinking over a
// panel's corner one around itself; an unchanged frame draws no part at all.
TEST_F(PartialReplayTest, ALightBlinkingRedrawsOnlyAroundItself) {
  FrameRecorder recorder(*parts);
  Frame f = at(0);
  f.mover = {40, 150};  // in open ground, clear of scaled pictures
  for (int i = 0; i < 3; ++i) {
    paint(recorder, f);
    recorder.replayChanges(true);
  }
  ASSERT_FALSE(recorder.lastReplayWhole());
  EXPECT_TRUE(recorder.lastReplayParts().empty());
  f.mover.y += 1;
  paint(recorder, f);
  recorder.replayChanges(true);
  ASSERT_FALSE(recorder.lastReplayWhole());
  ASSERT_EQ(recorder.lastReplayParts().size(), 1u);
  const PixelRect r = recorder.lastReplayParts()[0];
  // The chicken's old and new place, and their rounding: 34 x 33 pixels give or take a few.
  EXPECT_LE(r.x, 40 - 17);
  EXPECT_GE(r.x + r.w, 40 + 17);
  EXPECT_LE(r.y, 150 - 16);
  EXPECT_GE(r.y + r.h, 151 + 16);
  EXPECT_LT(r.w * r.h, 45 * 45);
  // Over a panel's corner: the panel, kept whole, is cut exactly and need not be drawn whole.
  f.blinkOn = true;
  paint(recorder, f);
  recorder.replayChanges(true);
  ASSERT_EQ(recorder.lastReplayParts().size(), 1u);
  const PixelRect light = recorder.lastReplayParts()[0];
  EXPECT_LE(light.x, 190 - 9);
  EXPECT_GE(light.x + light.w, 190 + 9);
  EXPECT_LT(light.w * light.h, 26 * 26);
}

// The target is drawn whole when it may not hold the last frame (something else drew on it), and
// after the language changed (the same texts in other fonts).
TEST_F(PartialReplayTest, WholeFramesWhenTheTargetMayHoldSomethingElse) {
  FrameRecorder inParts(*parts), inWhole(*whole);
  auto show = [&](const Frame& f, bool targetHoldsLast) {
    paint(inParts, f);
    paint(inWhole, f);
    inParts.replayChanges(targetHoldsLast);
    inWhole.replay();
  };
  Frame f = at(0);
  for (int i = 0; i < 3; ++i) show(f, true);
  Frame other = at(0);
  other.mover = {200, 100};
  other.pan = 30;
  paint(*parts, other);
  f.mover = {40, 150};
  show(f, false);
  EXPECT_TRUE(inParts.lastReplayWhole());
  EXPECT_TRUE(pixelsOf(*parts) == pixelsOf(*whole));
  f.mover = {40, 151};
  show(f, true);
  EXPECT_FALSE(inParts.lastReplayWhole());
  inParts.setLanguage("jp");
  show(f, true);
  EXPECT_TRUE(inParts.lastReplayWhole());
}

// A window drawn by the software renderer keeps its surface between frames, and the parts drawn
// into it and shown leave it as the same frame drawn whole does.
TEST(PartialWindowTest, AWindowsSurfaceDrawnInPartsIsTheFrameDrawnWhole) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  TempDir dir;
  std::unique_ptr<SdlPlatform> window = SdlPlatform::create(dir.path(), {.width = kWidth, .height = kHeight});
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  ASSERT_NE(window, nullptr);
  RenderBackend& backend = *window->renderer();
  ASSERT_TRUE(backend.keepsPixels());
  FrameRecorder recorder(backend);
  auto frame = [](int t) {
    Frame f = at(t);
    f.mover = {60 + 7.37f * t, 40 + 3.1f * t};
    f.blinkOn = t % 2 == 1;
    return f;
  };
  // Steady first, so that every picture is kept: each frame is drawn twice below.
  for (int i = 0; i < 3; ++i) {
    paint(recorder, frame(0));
    recorder.replayChanges(true);
  }
  int drawnInParts = 0;
  for (int t = 0; t < 12; ++t) {
    paint(recorder, frame(t));
    recorder.replayChanges(true);
    if (!recorder.lastReplayWhole()) ++drawnInParts;
    std::vector<unsigned char> inParts = pixelsOf(backend);
    recorder.replay();
    std::vector<unsigned char> whole = pixelsOf(backend);
    ASSERT_TRUE(inParts == whole) << "frame " << t << ": " << firstDifference(inParts, whole);
  }
  EXPECT_GE(drawnInParts, 10);
}

}  // namespace
}  // namespace eng::test
