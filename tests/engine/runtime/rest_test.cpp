// The main loop rests while the picture stays the same: it presents nothing new and sleeps until
// an event or the next timed routine, and game time and timers keep pace with the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/desktop_device.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

// Counts what reaches the window, and keeps when each frame came and how it drew the plot.
class CountingBackend final : public RenderBackend {
 public:
  struct Shown {
    double at;
    bool plot;  // the plot was drawn, with this tint and centre
    Color tint;
    Vec2 center;
    Vec2 walker{};  // where the passer-by was drawn
  };
  int presents = 0;
  int sprites = 0;
  std::function<double()> now;
  std::vector<Shown> shown;
  Vec2 outputSize() const override { return {320, 180}; }
  void beginFrame(Color) override { frame_ = {now ? now() : 0, false, {}, {}, {}}; }
  void setClip(const Rect*) override {}
  void drawSprite(const SpriteDraw& d) override {
    ++sprites;
    if (d.sprite == "shape:soil") frame_ = {frame_.at, true, d.tint, d.center, frame_.walker};
    if (d.sprite == "shape:grass") frame_.walker = d.center;
  }
  void drawTriangles(const ColorVertex*, int) override {}
  void drawText(const TextDraw&) override {}
  void endFrame() override {
    ++presents;
    shown.push_back(frame_);
  }
  Vec2 spriteSize(std::string_view) override { return {10, 10}; }
  Vec2 measureText(std::string_view, const TextStyle&, float) override { return {}; }
  void setLanguage(std::string_view) override {}
  bool saveScreenshot(const std::string&) override { return false; }

 private:
  Shown frame_{};
};

// A window on a fake clock: frames come every sixtieth of a second, a rest lasts as long as asked.
class FakeWindow final : public Platform {
 public:
  explicit FakeWindow(std::string dir) : dir_(std::move(dir)), device_(dir_) {
    backend.now = [this] { return elapsed(); };
  }
  void pollEvents(std::vector<PlatformEvent>& out) override {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
  }
  RenderBackend* renderer() override { return &backend; }
  AudioBackend* audio() override { return nullptr; }
  Clock& clock() override { return clock_; }
  Device& device() override { return device_; }
  Vec2 windowSize() const override { return {320, 180}; }
  // As the real window: waits out what is left of a sixtieth since the last frame, if anything.
  double paceFrame() override {
    clock_.advance(std::max(0.0, 1.0 / 60 - (clock_.utcNow() - last_)));
    double dt = clock_.utcNow() - last_;
    last_ = clock_.utcNow();
    ++frames;
    return dt;
  }
  void waitForEvent(double seconds) override {
    ++rests;
    clock_.advance(seconds);
  }
  bool drawsEveryFrame() const override { return true; }
  const std::string& dataDir() const override { return dir_; }
  double elapsed() const { return clock_.utcNow() - start_; }
  void push(PlatformEvent e) { pending_.push_back(e); }

  CountingBackend backend;
  int frames = 0, rests = 0;

 private:
  std::string dir_;
  FakeClock clock_;
  DesktopDevice device_;
  double start_ = clock_.utcNow(), last_ = clock_.utcNow();
  std::vector<PlatformEvent> pending_;
};

// Runs a script of timed steps, then quits; records the game time and the clock when each ran.
struct Script : Behaviour {
  std::vector<std::pair<float, std::function<void()>>> steps;  // game seconds to wait, then the step
  std::vector<double> ranAt, gameAt;
  double startedAt = 0;
  FakeWindow* window = nullptr;
  Engine* engine = nullptr;
  void start() override { startRoutine(run()); }
  Routine run() {
    startedAt = engine->time().time;
    for (auto& [seconds, step] : steps) {
      co_await wait(seconds);
      ranAt.push_back(window->elapsed());
      gameAt.push_back(engine->time().time);
      if (step) step();
    }
    engine->quit();
  }
};

struct Farm {
  TempDir dir;
  FakeWindow window{dir.path()};
  Engine engine{window, EngineConfig{ISOFARM_DATA_DIR, ""}};
  SpriteRenderer* sprite = nullptr;
  Script* script = nullptr;
  Farm() {
    engine.setMainCamera(engine.scene().createNode("Main Camera")->addComponent<Camera>());
    sprite = engine.scene().createNode("plot")->addComponent<SpriteRenderer>();
    sprite->setSprite("shape:soil");
    sprite->setSize({1, 1});
    script = engine.scene().createNode("script")->addComponent<Script>();
    script->window = &window;
    script->engine = &engine;
  }
};

TEST(RestTest, AStillPictureIsPresentedOnceAndTheLoopSleepsTillTheTimer) {
  Farm farm;
  farm.script->steps = {{2.5f, nullptr}, {7.5f, nullptr}};
  farm.engine.run();
  ASSERT_EQ(farm.script->gameAt.size(), 2u);
  // The timers end on time, within a frame: the rests are cut to the next wait's end.
  const double start = farm.script->startedAt;
  const double frame = 1.0 / 60 + 1e-6;
  EXPECT_GE(farm.script->gameAt[0], start + 2.5 - 1e-5);
  EXPECT_LE(farm.script->gameAt[0], start + 2.5 + frame);
  EXPECT_GE(farm.script->gameAt[1], farm.script->gameAt[0] + 7.5 - 1e-5);
  EXPECT_LE(farm.script->gameAt[1], farm.script->gameAt[0] + 7.5 + frame);
  // Game time kept pace with the clock (the first frame's pace is before game time starts).
  EXPECT_NEAR(farm.script->gameAt[1], farm.script->ranAt[1], frame);
  EXPECT_EQ(farm.window.backend.presents, 1);
  EXPECT_EQ(farm.engine.framesPresented(), 1u);
  // Ten seconds at 60 frames would be 600; resting, a frame comes every tenth of a second at most.
  EXPECT_LE(farm.window.frames, 110);
  EXPECT_GE(farm.window.rests, 90);
}

TEST(RestTest, WhatChangesThePictureIsPresentedAndTheRestResumes) {
  struct Case {
    const char* name;
    std::function<void(Farm&)> change;
  };
  const std::vector<Case> cases = {
      {"colour",
       [](Farm& f) {
         f.sprite->setColor({1, 0, 0, 1});
       }},
      {"picture", [](Farm& f) { f.sprite->setSprite("shape:grass"); }},
      {"position",
       [](Farm& f) {
         f.sprite->node()->setLocalPosition({0.5f, 0, 0});
       }},
      {"hidden", [](Farm& f) { f.sprite->node()->setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm;
    farm.script->steps = {{1, [&] { c.change(farm); }}, {2, nullptr}};
    farm.engine.run();
    EXPECT_EQ(farm.window.backend.presents, 2);  // the first picture and the changed one
    EXPECT_LE(farm.window.frames, 40);
  }
}

TEST(RestTest, AnExposedWindowIsDrawnAgain) {
  Farm farm;
  farm.script->steps = {{1, [&] { farm.window.push(ev::Expose{}); }}, {1, nullptr}};
  farm.engine.run();
  EXPECT_EQ(farm.window.backend.presents, 2);
}

TEST(RestTest, AMovingTweenInViewIsPresentedEveryFrame) {
  Farm farm;
  farm.script->steps = {{2, nullptr}};
  farm.engine.scene().tweens().moveLocal(farm.sprite->node(), {1, 0, 0}, 0.5f, {.loops = -1, .yoyo = true});
  farm.engine.run();
  EXPECT_GE(farm.window.frames, 119);
  EXPECT_LE(farm.window.rests, 2);
  EXPECT_GE(farm.window.backend.presents, farm.window.frames - 2);
}

// A passer-by: sways a little every frame, as a walking villager does.
struct Walker : Behaviour {
  float t = 0;
  void update(float dt) override {
    t += dt;
    node()->setLocalPosition({-1 + 0.3f * std::sin(t), 0.5f, 0});
  }
};

// A light on a canvas in the world: blinks a little every frame.
struct Blinker : Behaviour {
  Image* light = nullptr;
  float t = 0;
  void update(float dt) override {
    t += dt;
    light->setAlpha(0.6f + 0.3f * std::sin(t));
  }
};

// Adds a walker drawn as a sprite; the node marked ambient is the walker itself, its parent, or none.
// With a light, the walker carries a blinking light on a world canvas as well.
enum class Marked { Walker, Parent, None };
Node* addWalker(Farm& farm, Marked marked, bool light = false) {
  Node* group = farm.engine.scene().createNode("passers-by");
  Node* walker = group->createChild("villager");
  auto* sprite = walker->addComponent<SpriteRenderer>();
  sprite->setSprite("shape:grass");
  sprite->setSize({0.5f, 0.5f});
  walker->addComponent<Walker>();
  if (light) {
    Node* lamp = walker->createChild("lamp");
    lamp->addComponent<Canvas>()->setWorldSpace({40, 40});
    walker->addComponent<Blinker>()->light = makeImage(lamp, "Light", RectSpec::fill(), "shape:white");
  }
  if (marked == Marked::Walker) walker->setAmbient(true);
  if (marked == Marked::Parent) group->setAmbient(true);
  return walker;
}

TEST(RestTest, AmbientMotionAloneIsPresentedAtAFifteenthOfASecond) {
  struct Case {
    const char* name;
    Marked marked;
    bool light;
    int fewestPresents, mostPresents;  // in 4 s
  };
  const std::vector<Case> cases = {
      {"the walker ambient", Marked::Walker, false, 55, 63},
      {"its parent ambient", Marked::Parent, false, 55, 63},
      {"nothing ambient", Marked::None, false, 235, 245},
      {"a blinking light on its canvas, the walker ambient", Marked::Walker, true, 55, 63},
      {"a blinking light on its canvas, its parent ambient", Marked::Parent, true, 55, 63},
      {"a blinking light on its canvas, nothing ambient", Marked::None, true, 235, 245},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm;
    addWalker(farm, c.marked, c.light);
    farm.script->steps = {{1.5f, nullptr}, {2.5f, nullptr}};
    farm.engine.run();
    EXPECT_GE(farm.window.backend.presents, c.fewestPresents);
    EXPECT_LE(farm.window.backend.presents, c.mostPresents);
    // Timers and game time are untouched by the lower rate.
    ASSERT_EQ(farm.script->gameAt.size(), 2u);
    const double frame = 1.0 / 60 + 1e-6;
    EXPECT_GE(farm.script->gameAt[0], farm.script->startedAt + 1.5 - 1e-5);
    EXPECT_LE(farm.script->gameAt[0], farm.script->startedAt + 1.5 + frame);
    EXPECT_NEAR(farm.script->gameAt[1], farm.script->ranAt[1], frame);
    if (c.marked != Marked::None) {
      // The presented frames come evenly, not in bursts.
      const auto& shown = farm.window.backend.shown;
      for (size_t i = 2; i < shown.size(); ++i) EXPECT_GE(shown[i].at - shown[i - 1].at, 1.0 / 15 - 1e-6);
    }
  }
}

TEST(RestTest, AChangeBesideAmbientMotionIsPresentedAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Farm&)> change;
    std::function<bool(const CountingBackend::Shown& was, const CountingBackend::Shown& is)> changed;
  };
  const std::vector<Case> cases = {
      {"colour",
       [](Farm& f) {
         f.sprite->setColor({1, 0, 0, 1});
       },
       [](const auto&, const auto& s) { return s.plot && s.tint.g == 0; }},
      {"position",
       [](Farm& f) {
         f.sprite->node()->setLocalPosition({0.5f, 0, 0});
       },
       [](const auto& was, const auto& s) { return s.plot && s.center.x > was.center.x; }},
      {"hidden", [](Farm& f) { f.sprite->node()->setActive(false); },
       [](const auto&, const auto& s) { return !s.plot; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm;
    addWalker(farm, Marked::Walker);
    farm.sprite->node()->setLocalPosition({-0.5f, 0, 0});
    // Changed by a timer a fiftieth of a second after an ambient frame was presented, when the
    // lower rate would hold the change back till the next fifteenth.
    struct AfterAPresent : Behaviour {
      std::function<void()> change;
      const int* presents = nullptr;
      int seen = -1;
      double at = -1;
      FakeWindow* window = nullptr;
      void update(float) override {
        if (seen < 0 || *presents == seen) return;
        seen = -1;
        startRoutine(later());
      }
      Routine later() {
        co_await wait(0.02f);
        change();
        at = window->elapsed();
      }
    };
    auto* after = farm.engine.scene().createNode("after")->addComponent<AfterAPresent>();
    after->change = [&] { c.change(farm); };
    after->presents = &farm.window.backend.presents;
    after->window = &farm.window;
    farm.script->steps = {{1, [&] { after->seen = farm.window.backend.presents; }}, {1, nullptr}};
    farm.engine.run();
    ASSERT_GE(after->at, 0);
    const auto& shown = farm.window.backend.shown;
    ASSERT_FALSE(shown.empty());
    auto first =
        std::find_if(shown.begin(), shown.end(), [&](const auto& s) { return c.changed(shown.front(), s); });
    ASSERT_NE(first, shown.end());
    EXPECT_NEAR(first->at, after->at, 1e-9);  // the frame of the change itself
  }
}

// A tween moving the plot every frame beside a passer-by: every frame is presented for the plot, but
// an ambient passer-by steps only on the fifteenths, all at once, and keeps still in between.
TEST(RestTest, AmbientMotionBesideAMovingTweenStepsAtAFifteenthOfASecond) {
  struct Case {
    const char* name;
    Marked marked;
    int fewestSteps, mostSteps;  // the passer-by's moves in the frames presented over 2 s
  };
  const std::vector<Case> cases = {
      {"the walker ambient", Marked::Walker, 27, 31},
      {"its parent ambient", Marked::Parent, 27, 31},
      {"nothing ambient", Marked::None, 115, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm;
    addWalker(farm, c.marked);
    farm.engine.scene().tweens().moveLocal(farm.sprite->node(), {1, 0, 0}, 0.5f, {.loops = -1, .yoyo = true});
    farm.script->steps = {{2, nullptr}};
    farm.engine.run();
    const auto& shown = farm.window.backend.shown;
    ASSERT_GE(shown.size(), 118u);
    int plotMoves = 0, steps = 0;
    double lastStep = -1;
    for (size_t i = 1; i < shown.size(); ++i) {
      plotMoves += shown[i].center != shown[i - 1].center;
      if (shown[i].walker == shown[i - 1].walker) continue;
      ++steps;
      if (c.marked != Marked::None && lastStep >= 0) {
        EXPECT_GE(shown[i].at - lastStep, 1.0 / 15 - 1e-6);
      }
      lastStep = shown[i].at;
    }
    EXPECT_GE(plotMoves, int(shown.size()) - 3) << "the plot moves in every frame presented";
    EXPECT_GE(steps, c.fewestSteps);
    EXPECT_LE(steps, c.mostSteps);
  }
}

}  // namespace
}  // namespace eng
