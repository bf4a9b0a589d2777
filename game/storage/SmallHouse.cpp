/*
 * Ties the house's life to the player's worker count, which an upgrade raises and a demolition
 * lowers through Manager. Price, build time and picture come from the building table through
 * row(), and the demolition figures are worked out from that same row and from the level. The
 * level also picks the picture. While the tutorial is at one fixed step, start finds the house a
 * spot and onPlaced passes the tutorial on.
 */
#include "game/storage/SmallHouse.h"

#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/DataCongTrinh.h"
#include "game/build/DialogUpgrade.h"
#include "game/core/FarmReports.h"
#include "game/core/GameData.h"
#include "game/core/Names.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/Detail.h"
#include "game/world/Manager.h"
#include "game/world/PlaceableTemplate.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace child = placeable_child;

namespace {

PlaceableLook houseLook() {
  PlaceableLook look;
  look.sizeX = 2;
  look.sizeZ = 2;
  look.art = "emoji:🏠";
  look.artSize = {2.5f, 2.4f};
  return look;
}

}  // namespace

// The tutorial waits the whole construction of a house; nothing shortens it.
SmallHouse::SmallHouse() : Placeable({.tutorialShortBuild = false}) {
  idcongtrinh = DataCongTrinh::kSmallHouse;
  registerOperation("nangCap", &Placeable::nangCap);
}

eng::Node* SmallHouse::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  return makePlaceable<SmallHouse>(scene, parent, name, houseLook())->node();
}

Placeable::CatalogueRow SmallHouse::row() const {
  const DataCongTrinh* buildings = DataCongTrinh::mmmGet();
  // A missing table, or one too short for this id, yields an empty row instead of a read past its
  // end.
  if (!buildings || idcongtrinh >= buildings->rowCount()) return {};
  const CongTrinh& entry = buildings->data[size_t(idcongtrinh)];
  return {entry.timexay, entry.giamuausd, entry.giamuacoin, entry.congnhan, entry.iconshop};
}

void SmallHouse::LuuGame() {
  // Level 1 keeps the template's picture. From level 2 the upgraded one is set again here, but
  // only for a house that is already placed.
  if (isPlaced() && level() > 1) showUpgradedPicture();
}

void SmallHouse::showUpgradedPicture() {
  // The sprite sits on a node called "Art" below the picture child; if any link of that chain is
  // missing, the picture stays as it is.
  eng::Node* picture = node()->child(child::kPicture);
  eng::Node* art = picture ? picture->find("Art") : nullptr;
  if (auto* sprite = art ? art->getComponent<eng::SpriteRenderer>() : nullptr) sprite->setSprite(nhaCap2);
}

// ---- Placement ----

// The tutorial's house comes down on free cells near where the camera looks.
void SmallHouse::start() {
  // The base start runs first, so the test below sees the state it leaves behind.
  Placeable::start();
  if (checkDiChuyen && !isPlaced() && shop_tutorial::step() == kTutorialPlacedStep) moveToFreeCells(1);
}

void SmallHouse::onPlaced() {
  // Placing a house at any other step leaves the tutorial alone.
  if (shop_tutorial::step() == kTutorialPlacedStep) shop_tutorial::handOn(names::kBtnMission);
}

// ---- Tap ----

void SmallHouse::selectInDialogs() {
  // Each dialog is told the node's name and the building row, which identify this one house among
  // several; a dialog without a live instance is skipped.
  if (DialogUpgrade::instance)
    DialogUpgrade::instance->Chon(node()->name(), DialogUpgrade::Loaitang::tangcongnhan,
                                  DataCongTrinh::kSmallHouse, DialogUpgrade::Loai::congtrinh);
  if (DialogInfo::instance)
    DialogInfo::instance->SelectOB(node()->name(), int(DialogInfo::Loai::nhadan), DataCongTrinh::kSmallHouse);
}

void SmallHouse::onTap() {
  if (Detail::instance) Detail::instance->Open(QVRLanguage::mmmTranslation("Simple house"), true, level());
}

// ---- Upgrade ----

// The upgrade dialog has already taken the price and one worker, so an upgrade nets three.
void SmallHouse::onUpgradeStarted() {
  Manager::instance->tangCongNhan(kWorkersPerUpgrade);
}

void SmallHouse::afterUpgrade() {
  showUpgradedPicture();
}

// ---- Demolition ----

int SmallHouse::demolitionWorkers() const {
  // A level 1 house costs 1 + 7 = 8 workers, just what its placement gave; at level 2 it is 2 + 7
  // = 9.
  return level() + kDemolitionWorkers;
}

bool SmallHouse::mayDemolish() {
  PlayerInfo* player = GameData::mPlayer();
  // Without player data the demolition is refused.
  return player && player->isItemEnough(Items::Congnhan, demolitionWorkers(), false, true);
}

void SmallHouse::refundDemolition() {
  // Both amounts must stay equal to those in demolitionInfo, which the confirmation shows. A
  // negative count makes tangCongNhan take workers.
  Manager::instance->TangUsd(row().giamuausd - kDemolitionLoss);
  Manager::instance->tangCongNhan(-demolitionWorkers());
}

DialogPhaHuy::ThongTin SmallHouse::demolitionInfo() const {
  CatalogueRow price = row();
  return {DialogPhaHuy::Loai::congtrinh, price.iconshop, price.giamuausd - kDemolitionLoss,
          -demolitionWorkers()};
}

}  // namespace game
