// An engine on the headless platform with one screen canvas, and a finger that goes through the
// platform's events and the engine's frames as a real one does.
#pragma once

#include <memory>

#include "engine/platform/headless/headless_platform.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "support/temp_dir.h"

class UiWorld {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  explicit UiWorld(eng::Vec2 window = {1280, 720})
      : platform_(dir_.path(), window), engine_(platform_, eng::EngineConfig{"", ""}) {
    canvas = eng::makeCanvas(engine_.scene(), "Canvas");
  }

  eng::Engine& engine() { return engine_; }
  eng::Scene& scene() { return engine_.scene(); }
  eng::HeadlessPlatform& platform() { return platform_; }
  eng::Node* root() { return canvas->node(); }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_.frame(kFrame);
  }
  void down(eng::Vec2 p) { send(eng::ev::PointerDown{0, p}); }
  void move(eng::Vec2 p) { send(eng::ev::PointerMove{0, p}); }
  void up(eng::Vec2 p) { send(eng::ev::PointerUp{0, p}); }
  void tap(eng::Vec2 p) {
    down(p);
    up(p);
  }
  // Press at from, move to `to` in equal steps of one frame each, release there.
  void drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    down(from);
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (float(i) / float(steps)));
    up(to);
  }

  eng::Canvas* canvas = nullptr;

 private:
  void send(eng::PlatformEvent e) {
    platform_.push(e);
    frames();
  }

  TempDir dir_;
  eng::HeadlessPlatform platform_;
  eng::Engine engine_;
};
