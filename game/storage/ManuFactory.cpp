#include "game/storage/ManuFactory.h"

#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "game/build/DataCongTrinh.h"
#include "game/core/FarmReports.h"
#include "game/core/Names.h"
#include "game/crops/FollowSortOrder.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/Manager.h"
#include "game/world/PlaceableTemplate.h"

namespace game {

namespace {

constexpr int kSize = 3;
constexpr float kBannerSize = 0.8f;
constexpr int kBannerAbove = 2;

std::string artOfRow() {
  const DataCongTrinh* buildings = DataCongTrinh::mmmGet();
  return buildings && DataCongTrinh::kManufactory < buildings->rowCount()
             ? buildings->data[size_t(DataCongTrinh::kManufactory)].iconshop
             : "emoji:🛠";
}

PlaceableLook manufactoryLook() {
  PlaceableLook look;
  look.sizeX = look.sizeZ = kSize;
  look.art = artOfRow();
  look.artSize = {3.2f, 3.0f};
  return look;
}

// Children 5 (nothing) and 6, a banner over the finished building.
void addBanner(eng::Node& root) {
  root.createChild("Unused");
  eng::Node* picture = root.child(placeable_child::kPicture);
  eng::Node* banner = root.createChild("Completed");
  eng::Vec3 at = picture ? picture->localPosition() : eng::Vec3{};
  banner->setLocalPosition(at + eng::Vec3{1.1f, 1.6f, 0});
  auto* sprite = banner->addComponent<eng::SpriteRenderer>("emoji:🚩");
  sprite->setSize({kBannerSize, kBannerSize});
  if (picture)
    banner->addComponent<FollowSortOrder>(picture->getComponent<eng::SpriteRenderer>(), sprite, kBannerAbove);
}

}  // namespace

// A move can be cancelled while the tutorial runs; demolition waits until it is over.
ManuFactory::ManuFactory() : Placeable({.cancelInTutorial = true}) {
  idcongtrinh = DataCongTrinh::kManufactory;
}

eng::Node* ManuFactory::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  ManuFactory* made = makePlaceable<ManuFactory>(scene, parent, name, manufactoryLook());
  addBanner(*made->node());
  return made->node();
}

Placeable::CatalogueRow ManuFactory::row() const {
  const DataCongTrinh* buildings = DataCongTrinh::mmmGet();
  if (!buildings || idcongtrinh < 0 || idcongtrinh >= buildings->rowCount()) return {};
  const CongTrinh& entry = buildings->data[size_t(idcongtrinh)];
  return {entry.timexay, entry.giamuausd, entry.giamuacoin, entry.congnhan, entry.iconshop};
}

void ManuFactory::LuuGame() {
  setChildActive(kCompleted, isPlaced());
}

// It starts with the production keys of a new factory, which nothing reads yet.
void ManuFactory::firstPlacement() {
  prefs().setInt(key("slosanxuat"), 1);
  prefs().setInt(key("dangsanxuat"), 0);
  prefs().setInt(key("hoanthanh"), 0);
  Placeable::firstPlacement();
}

// A release counts as a tap only when it meets the thresholds every object uses, so ending a drag
// never shows the notice. Neither the tutorial nor move mode holds the tap back.
void ManuFactory::onPointerUp(const eng::PointerEvent& e) {
  if (!checkDiChuyen) stopRoutine(move);
  Manager::instance->UnlockCam();
  posNew = e.world;
  if (e.overUI || !isTap()) return;
  if (checkXayDung) {
    if (timeXayDung > 0) return;
    checkXayDung = false;
    return HoanThanhXay();
  }
  Manager::instance->ThongBaoCanvas(QVRLanguage::mmmTranslation("comingsoon"));
}

}  // namespace game
