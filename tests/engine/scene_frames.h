// Steps a bare scene (no engine) one frame at a time on a hand-kept clock, for the tests of what runs
// in the scene's frame: routines, tweens, animators, skeletons and particles.
#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace eng::test {

// One frame of dt unscaled seconds; game time runs timeScale times as fast.
inline void stepFrame(Scene& scene, Time& t, float dt, float timeScale = 1) {
  t.unscaledDeltaTime = dt;
  t.deltaTime = dt * timeScale;
  t.timeScale = timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += dt;
  ++t.frameCount;
  scene.frame(t);
}

}  // namespace eng::test
