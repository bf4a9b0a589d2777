#include "game/meta/TestResolustion.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"

namespace game {

// The camera's letterbox is in window pixels with y down; the fraction counts from the bottom.
eng::Rect TestResolustion::fitViewport(eng::Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return {0, 0, 1, 1};
  eng::Rect box = eng::Camera::viewport(screen);
  return {box.x / screen.x, (screen.y - box.y - box.h) / screen.y, box.w / screen.x, box.h / screen.y};
}

void TestResolustion::awake() {
  fit();
}

void TestResolustion::update(float) {
  if (engine().platform().windowSize() != fittedFor_) fit();
}

void TestResolustion::fit() {
  fittedFor_ = engine().platform().windowSize();
  rect = fitViewport(fittedFor_);
  eng::log::info("TestResolustion viewport " + std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
                 std::to_string(rect.w) + " " + std::to_string(rect.h));
}

}  // namespace game
