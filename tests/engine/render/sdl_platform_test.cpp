// The window platform on SDL's offscreen video driver: events pushed into SDL's queue come out as
// platform events.
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "support/temp_dir.h"

namespace eng::test {
namespace {

// Each test gets its own platform over its own temporary folder. Tests build raw SDL events with
// the static helpers and hand them to push(), which returns what a single poll makes of them, in
// order.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = SdlPlatform::create(dir.path());
    ASSERT_NE(platform, nullptr);
    // Drained and thrown away, so that the exact event counts the tests expect hold only what they
    // pushed themselves.
    std::vector<PlatformEvent> startup;
    platform->pollEvents(startup);  // the window's own shown/focus events
  }

  // Queues the events in the order given and polls once, so a test sees how a whole batch is
  // translated, including which events yield nothing.
  std::vector<PlatformEvent> push(std::initializer_list<SDL_Event> events) {
    // Taken by value because the elements of an initializer_list are const, while the timestamp is
    // written here and SDL_PushEvent wants a mutable pointer.
    for (SDL_Event e : events) {
      e.common.timestamp = SDL_GetTicks();
      SDL_PushEvent(&e);
    }
    std::vector<PlatformEvent> out;
    platform->pollEvents(out);
    return out;
  }

  // Positions are fractions of the window from 0 to 1, as SDL reports touches. The fields are
  // filled by position: touch device 1, then the finger's id, no movement delta, pressure 1 and
  // window 0.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.tfinger = {type, 0, 1, id, x, y, 0, 0, 1, 0};
    return e;
  }
  // Every type but SDL_MOUSEMOTION is built as a left button event. The button's state field stays
  // zero for presses and releases alike, so only the type tells them apart.
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
      e.motion.type = type;
      e.motion.which = which;
      e.motion.x = x, e.motion.y = y;
    } else {
      e.button.type = type;
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x, e.button.y = y;
    }
    return e;
  }
  static SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  // For events whose type says everything, such as quitting or moving to the background.
  static SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }

  // Declared before the platform so that it is destroyed after it: the folder must outlive
  // whatever the platform keeps there.
  TempDir dir;
  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, OpensA1280By720WindowThatDraws) {
  EXPECT_EQ(platform->windowSize(), (Vec2{1280, 720}));
  ASSERT_NE(platform->renderer(), nullptr);
  EXPECT_EQ(platform->renderer()->outputSize(), (Vec2{1280, 720}));
  EXPECT_TRUE(platform->drawsEveryFrame());
  EXPECT_EQ(platform->dataDir(), dir.path());
  EXPECT_FALSE(platform->device().uniqueId().empty());
  // Compared with a number of the size of present-day Unix time, so a clock counting from program
  // start would fail.
  EXPECT_GT(platform->clock().utcNow(), 1.7e9);
}

TEST_F(SdlPlatformTest, MouseIsPointerZeroAndTouchSynthesisedMouseIsIgnored) {
  // Four events go in and three come out: the last press carries SDL_TOUCH_MOUSEID, the mark of
  // mouse events SDL makes up from touches. Letting it through would report a touch twice, once as
  // a finger and once as the mouse.
  auto out = push({mouse(SDL_MOUSEBUTTONDOWN, 100, 200), mouse(SDL_MOUSEMOTION, 110, 205),
                   mouse(SDL_MOUSEBUTTONUP, 120, 210), mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(out.size(), 3u);
  auto* down = std::get_if<ev::PointerDown>(&out[0]);
  auto* move = std::get_if<ev::PointerMove>(&out[1]);
  auto* up = std::get_if<ev::PointerUp>(&out[2]);
  ASSERT_TRUE(down && move && up);
  EXPECT_EQ(down->id, 0);
  EXPECT_EQ(down->screen, (Vec2{100, 200}));
  EXPECT_EQ(move->screen, (Vec2{110, 205}));
  EXPECT_EQ(up->screen, (Vec2{120, 210}));
}

TEST_F(SdlPlatformTest, FingersGetPointerIdsFromOneInPixels) {
  // Finger 9001 takes id 1 and finger 42 takes id 2. Lifting 9001 frees id 1, which finger 7 then
  // gets, while 555 never went down and has no id to move.
  auto out = push({finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f),
                   finger(SDL_FINGERMOTION, 9001, 0.75f, 0.5f), finger(SDL_FINGERUP, 9001, 0.75f, 0.5f),
                   finger(SDL_FINGERDOWN, 7, 0, 1), finger(SDL_FINGERMOTION, 555, 0.2f, 0.2f)});
  ASSERT_EQ(out.size(), 5u);  // the motion of a finger never pressed is dropped
  auto* first = std::get_if<ev::PointerDown>(&out[0]);
  auto* second = std::get_if<ev::PointerDown>(&out[1]);
  auto* moved = std::get_if<ev::PointerMove>(&out[2]);
  auto* lifted = std::get_if<ev::PointerUp>(&out[3]);
  auto* third = std::get_if<ev::PointerDown>(&out[4]);
  // All five kinds are checked before any pointer is read, since get_if gives null for another
  // alternative.
  ASSERT_TRUE(first && second && moved && lifted && third);
  EXPECT_EQ(first->id, 1);
  // Fractions scale by the 1280 by 720 window: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
  EXPECT_EQ(first->screen, (Vec2{640, 180}));
  EXPECT_EQ(second->id, 2);
  EXPECT_EQ(moved->id, 1);
  EXPECT_EQ(moved->screen, (Vec2{960, 360}));
  EXPECT_EQ(lifted->id, 1);
  EXPECT_EQ(third->id, 1);  // the freed id is handed out again
  EXPECT_EQ(third->screen, (Vec2{0, 720}));
}

TEST_F(SdlPlatformTest, KeysWheelAndApplicationEvents) {
  SDL_Event wheel{};
  wheel.wheel.type = SDL_MOUSEWHEEL;
  // The two wheel fields disagree on purpose: the delta expected below is 1.5, so the precise
  // value must win over the whole step.
  wheel.wheel.preciseY = 1.5f;
  wheel.wheel.y = 1;
  SDL_Event focusLost{};
  focusLost.window.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Nine events make seven: the repeated Escape and the letter key yield nothing, while Escape and
  // the Android back key both become Back.
  auto out = push({key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_AC_BACK), key(SDLK_a), wheel, focusLost,
                   plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND), plain(SDL_QUIT)});
  ASSERT_EQ(out.size(), 7u);
  EXPECT_TRUE(std::holds_alternative<ev::Back>(out[0]));
  EXPECT_TRUE(std::holds_alternative<ev::Back>(out[1]));  // a held key repeats nothing
  ASSERT_TRUE(std::holds_alternative<ev::Wheel>(out[2]));
  EXPECT_FLOAT_EQ(std::get<ev::Wheel>(out[2]).delta, 1.5f);
  ASSERT_TRUE(std::holds_alternative<ev::Focus>(out[3]));
  EXPECT_FALSE(std::get<ev::Focus>(out[3]).gained);
  ASSERT_TRUE(std::holds_alternative<ev::Pause>(out[4]));
  EXPECT_TRUE(std::get<ev::Pause>(out[4]).paused);
  EXPECT_FALSE(std::get<ev::Pause>(out[5]).paused);
  EXPECT_TRUE(std::holds_alternative<ev::Quit>(out[6]));
}

TEST_F(SdlPlatformTest, KeepScreenOnDisablesTheScreenSaver) {
  // The setting is checked through SDL's own state, in both directions, so the screen saver is
  // also left enabled when the test ends.
  platform->device().keepScreenOn(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  platform->device().keepScreenOn(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(RendererChoice, OpenGlOnTheCpuIsToldFromOpenGlOnAGraphicsCard) {
  struct Case {
    const char* glRenderer;
    bool cpu;
  };
  // "LLVM" alone cannot decide: it stands in the llvmpipe name, drawn on the CPU, and in the
  // radeonsi one, drawn by a graphics card.
  const std::vector<Case> cases = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isCpuRasteriser(c.glRenderer), c.cpu) << c.glRenderer;
}

}  // namespace
}  // namespace eng::test
