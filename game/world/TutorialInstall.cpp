/*
 * Registers the builder of the farm's tutorial parts and the query that reports the current hand.
 */
#include "game/world/TutorialInstall.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/world/Manager.h"
#include "game/world/QVRTutorialTalk.h"
#include "game/world/Templates.h"
#include "game/world/Tutorial.h"
#include "game/world/TutorialOverlay.h"

namespace game {

namespace {

void buildTutorial(eng::Scene& scene) {
  // Tutorial is added to the manager's node, so without a manager the builder stops before it
  // creates any canvas.
  if (!Manager::instance) return eng::log::error("the tutorial needs the farm manager");
  namespace overlay = tutorial_overlay;
  eng::Canvas* highlights = overlay::mmmBuild(scene, overlay::kHighlightName, overlay::kHighlightOrder);
  eng::Canvas* hands = overlay::mmmBuild(scene, overlay::kHandsName, overlay::kHandsOrder);
  QVRTutorialTalk::mmmBuild(scene);
  // Comes after both canvases are built, because Tutorial keeps references to them rather than
  // making its own.
  Manager::instance->node()->addComponent<Tutorial>(*highlights, *hands);
}

// With no Tutorial alive the answer is the empty string, the same as when no hand can be seen.
std::string handQuery(const std::vector<std::string>&) {
  return Tutorial::mIns ? Tutorial::mIns->mmmHandQuery() : std::string();
}

}  // namespace

void installTutorial(eng::Engine& engine) {
  registerFarmPart("Tutorial", buildTutorial);
  engine.addQuery("hand", handQuery);
}

}  // namespace game
