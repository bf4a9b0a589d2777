/*
 * Registers a farm part that builds the settings and fits the main camera to the screen.
 */
#include "game/meta/SettingsInstall.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/meta/SettingsDialog.h"
#include "game/meta/TestResolustion.h"
#include "game/world/Templates.h"

namespace game {

namespace {

void addSettingsPart(eng::Scene& scene) {
  buildSettings(scene);
  eng::Node* camera = scene.find("Main Camera");
  // A camera that already has the component is left alone, so no second one is added.
  if (camera && camera->getComponent<eng::Camera>() && !camera->getComponent<TestResolustion>())
    camera->addComponent<TestResolustion>();
}

}  // namespace

void installSettings(eng::Engine&) {
  registerFarmPart("settings", addSettingsPart);
}

}  // namespace game
