#include "game/storage/Barn.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/node.h"
#include "game/build/DialogUpgrade.h"
#include "game/core/FarmReports.h"
#include "game/storage/DialogKho.h"
#include "game/world/PlaceableTemplate.h"

namespace game {

namespace {

constexpr const char* kCapacityKey = "succhuamax";

PlaceableLook barnLook() {
  PlaceableLook look;
  look.sizeX = 3;
  look.sizeZ = 3;
  look.art = "emoji:🛖";
  look.artSize = {3.9f, 3.7f};
  return look;
}

}  // namespace

// The tutorial does not shorten the barn's rebuild, and a move can be cancelled while it runs.
Barn::Barn()
    : Placeable({.fixedInScene = true,
                 .demolishable = false,
                 .cancelInTutorial = true,
                 .tutorialShortBuild = false,
                 .missionKind = report::kKho,
                 .tap = {.distance = kAnyDistance, .seconds = kAnySeconds, .overObject = true},
                 .upgradeLevelStep = kUpgradeLevelStep}) {
  registerOperation("nangCap", &Placeable::nangCap);
}

eng::Node* Barn::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  return makePlaceable<Barn>(scene, parent, name, barnLook())->node();
}

// A barn of an old save keeps its level; a new one starts at level 1.
void Barn::LuuGame() {
  timegoc = kUpgradeSeconds;
  if (prefs().hasKey(key("lv"))) return;
  prefs().setInt(key("lv"), 1);
  prefs().setInt(key("lvupgrade"), 1);
}

void Barn::beforeUpgrade() {
  timegoc = kUpgradeSeconds;
  if (DialogKho::instance) DialogKho::instance->CloseDialogKho();
}

// The capacity grows when the rebuild starts; an unfinished rebuild is simply dropped at a restart.
void Barn::onUpgradeStarted() {
  prefs().setInt(kCapacityKey, prefs().getInt(kCapacityKey) + kCapacityPerUpgrade);
}

void Barn::onTap() {
  if (DialogKho::instance) DialogKho::instance->OpenDialogKho();
  if (DialogUpgrade::instance)
    DialogUpgrade::instance->Chon(kName, DialogUpgrade::Loaitang::tangkho, 0, DialogUpgrade::Loai::kho);
}

}  // namespace game
