// The loading scene (scene 0): a random tip, a balloon that appears after a moment and a bar that
// fills in about four seconds, then the farm scene.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace eng {
class Image;
class Node;
class Scene;
}  // namespace eng

namespace game {

class LoadScenes final : public eng::Behaviour {
 public:
  static constexpr int kTipCount = 8;

  eng::Node* bongbay = nullptr;     // the balloon, hidden at first
  eng::Image* imgFill = nullptr;    // the bar, filled from 0 to 1
  std::vector<eng::Node*> mangTIP;  // the tips, all hidden at first
  float i = 0;                      // progress

  // Builds the scene's picture and its LoadScenes.
  static void mmmBuildScene(eng::Scene& scene);

  void start() override;

 private:
  eng::Routine mmmShowBalloon();
  eng::Routine mmmProgress();
};

}  // namespace game
