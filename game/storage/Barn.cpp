#include "game/storage/Barn.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/node.h"
#include "game/build/DialogMove.h"
#include "game/core/FarmReports.h"
#include "game/build/DialogUpgrade.h"
#include "game/factories/TapTarget.h"
#include "game/storage/DialogKho.h"
#include "game/world/Clips.h"
#include "game/world/Manager.h"
#include "game/world/PlaceableTemplate.h"

namespace game {

namespace child = placeable_child;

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
                 .tutorialShortBuild = false}) {
  registerOperation("nangCap", &Barn::nangCap);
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

// The capacity grows when the rebuild starts; an unfinished rebuild is simply dropped at a restart.
void Barn::nangCap() {
  timeXayDung = timegoc = kUpgradeSeconds;
  if (DialogKho::instance) DialogKho::instance->CloseDialogKho();
  checkXayDung = true;
  prefs().setInt(key("lv"), level() + 1);
  prefs().setInt(key("lvupgrade"), prefs().getInt(key("lvupgrade")) + kUpgradeLevelStep);
  xayDung();
  if (eng::Node* done = node()->child(child::kDone)) done->setLocalPosition({0, 0, 0});
  prefs().setInt(kCapacityKey, prefs().getInt(kCapacityKey) + kCapacityPerUpgrade);
  report::upgraded(scene(), 0, report::kKho);
  SetOderBuild();
}

// Dragging locked the camera; it is free again once the finger lifts. A tap is any release over the
// barn it was pressed on, however long or far the press went.
void Barn::onPointerUp(const eng::PointerEvent& e) {
  if (checkDiChuyen) return Manager::instance->UnlockCam();
  stopRoutine(move);
  if (releasedOver(*node(), e.world)) tap(e.overUI);
}

// The camera comes to the barn as to any object, so its timer bubble never opens under the HUD.
void Barn::tap(bool overUI) {
  if (overUI || DialogMove::isOpen || tutorialRunning() || checkDiChuyen) return;
  moveCameraHere();
  if (checkXayDung) return releaseUnderConstruction();
  playClip(node()->child(child::kPicture), "ClickOb");
  if (DialogKho::instance) DialogKho::instance->OpenDialogKho();
  if (DialogUpgrade::instance)
    DialogUpgrade::instance->Chon(kName, DialogUpgrade::Loaitang::tangkho, 0, DialogUpgrade::Loai::kho);
}

}  // namespace game
