/*
 * Places the farmhouse as a fixed 3 by 3 object that cannot be demolished, and opens the info
 * popup on a tap. The level is a constant 1 and the upgrade flag is false, so the popup needs no
 * saved state.
 */
#include "game/storage/MainHouse.h"

#include "game/meta/QVRLanguage.h"
#include "game/storage/Detail.h"
#include "game/world/PlaceableTemplate.h"

namespace game {

namespace {

constexpr int kLevel = 1;

PlaceableLook houseLook() {
  PlaceableLook look;
  look.sizeX = 3;
  look.sizeZ = 3;
  look.art = "emoji:🏡";
  look.artSize = {4.6f, 4.3f};
  look.construction = false;
  return look;
}

}  // namespace

MainHouse::MainHouse() : Placeable({.fixedInScene = true, .demolishable = false, .cancelInTutorial = true}) {}

eng::Node* MainHouse::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  return makePlaceable<MainHouse>(scene, parent, name, houseLook())->node();
}

void MainHouse::onTap() {
  if (Detail::instance) Detail::instance->Open(QVRLanguage::mmmTranslation("Main house"), false, kLevel);
}

}  // namespace game
