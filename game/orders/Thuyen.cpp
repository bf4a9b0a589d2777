#include "game/orders/Thuyen.h"

#include <array>
#include <random>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/core/Catalogues.h"
#include "game/core/FarmReports.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/orders/ControlTHuyen.h"
#include "game/orders/ThuyenCon.h"
#include "game/storage/GoodsCatalogue.h"
#include "game/storage/Inventory.h"
#include "game/ui/DialogParts.h"
#include "game/world/Clips.h"
#include "game/world/DrawOrder.h"
#include "game/world/LevelledCatalogue.h"
#include "game/world/Manager.h"
#include "game/world/RecieveCoin.h"
#include "game/world/WorldLabel.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;

constexpr eng::Vec2 kCardSize{190, 118};
constexpr eng::Vec3 kCardAt{0, 1.55f, 0};
constexpr int kCardOrder = 1;  // over the farm, under the HUD and every dialog

// Requests by goods kind: the table the rows come from and the least units (ten values from it).
struct RequestKind {
  CatalogueKind catalogue;
  int leastUnits;
};
constexpr std::array<RequestKind, 3> kKinds{
    {{CatalogueKind::NongSan, 10}, {CatalogueKind::CayLauNam, 20}, {CatalogueKind::VatNuoi, 5}}};

std::string key(const char* word, int slot) {
  return word + std::to_string(slot);
}

int playerLevel() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::Level) : 0;
}

// Rows open at the level whose goods the barn knows by name and price (a table loaded before the
// subsystem that stocks it is installed is not asked for).
std::vector<int> openRows(CatalogueKind kind, Loai goods, int level) {
  std::vector<int> rows;
  const auto* table = Catalogues::mIns ? Catalogues::mIns->get<LevelledCatalogue>(kind) : nullptr;
  if (!table) return rows;
  for (int row = 0; row < table->rowCount() && row < GoodsCatalogue::rowCount(goods); ++row)
    if (table->capmo(row) <= level && GoodsCatalogue::row(goods, row)) rows.push_back(row);
  return rows;
}

}  // namespace

Thuyen* Thuyen::mmmMake(eng::Scene& scene, eng::Node* parent, int slot, eng::Vec3 at) {
  eng::Node* node = parent ? parent->createChild("Thuyen" + std::to_string(slot))
                           : scene.createNode("Thuyen" + std::to_string(slot));
  node->setPosition(at);
  auto* crate = node->addComponent<Thuyen>();
  crate->id = slot;
  int order = drawOrder(at.y);
  eng::Node* box = node->createChild("thung");
  crate->thung = box->addComponent<eng::SpriteRenderer>(crate->thungOpen);
  crate->thung->setSize({0.95f, 0.95f});
  crate->thung->setPivot({0.5f, 0.15f});
  crate->thung->setSortingOrder(order);
  // The crate and its card above take the tap, so the card's tick reads as the button it looks like.
  box->addComponent<eng::Collider>(eng::Collider::Shape::Box, eng::Vec2{2.6f, 2.9f}, eng::Vec2{0, 1.2f});
  box->addComponent<ThuyenCon>();
  eng::Canvas* card = makeWorldCanvas(node, "Card", kCardSize, kCardAt, kCardOrder);
  card->setRaycasting(false);  // the crate below takes the tap
  eng::Image* back = eng::makePanel(card->node(), "Back", RectSpec::fill());
  back->setRaycastTarget(false);
  crate->icon = dialog::makeGlyph(back->node(), "icon", RectSpec::at(anchor::kLeft, {64, 64}, {10, -12}), "");
  crate->txtName =
      dialog::makeValue(back->node(), "txtName", RectSpec::at(anchor::kTop, {176, 30}, {0, 4}), "", 20);
  crate->txtSL =
      dialog::makeValue(back->node(), "txtSL", RectSpec::at(anchor::kLeft, {66, 36}, {76, -8}), "", 24);
  crate->btnok = dialog::makeGlyph(back->node(), "btnok", RectSpec::at(anchor::kRight, {44, 44}, {-10, -12}),
                                   crate->unok);
  dialog::makeLabel(back->node(), "deliver", RectSpec::at(anchor::kBottom, {180, 26}, {0, -4}), "deliver",
                    18);
  return crate;
}

Thuyen::Thuyen() {
  registerOperation("giaoHang", &Thuyen::giaoHang);
  registerOperation("checkSL", &Thuyen::checkSL);
  registerOperation("Show", &Thuyen::Show);
  registerOperation("LoadIDNew", &Thuyen::LoadIDNew);
}

void Thuyen::start() {
  Show();
}

eng::Vec3 Thuyen::at() const {
  return node()->position();
}

int Thuyen::stock() const {
  std::optional<Loai> kind = Inventory::fromNumber(loai);
  return kind ? Inventory::goodsCount(engine().prefs(), *kind, idvp) : 0;
}

// ---- Requests ----

// Only kinds whose table is loaded and has a row open at the player's level are asked for.
bool Thuyen::drawRequest(eng::Scene& scene, int slot) {
  int level = std::max(playerLevel(), 10);
  std::vector<size_t> kinds;
  std::array<std::vector<int>, kKinds.size()> rows;
  for (size_t k = 0; k < kKinds.size(); ++k)
    if (!(rows[k] = openRows(kKinds[k].catalogue, Loai(k), level)).empty()) kinds.push_back(k);
  if (kinds.empty()) return false;
  std::mt19937& random = scene.engine().random();
  size_t kind = kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(random)];
  int row = rows[kind][std::uniform_int_distribution<size_t>(0, rows[kind].size() - 1)(random)];
  int units = kKinds[kind].leastUnits + std::uniform_int_distribution<int>(0, 9)(random);
  eng::Prefs& prefs = scene.engine().prefs();
  prefs.setInt(key("loaihang", slot), int(kind));
  prefs.setInt(key("idhang", slot), row);
  prefs.setInt(key("slhang", slot), units);
  return true;
}

void Thuyen::LoadIDNew() {
  drawRequest(scene(), id);
  Show();
}

// A crate of a farm past level 10 whose request was never drawn draws one now.
void Thuyen::Show() {
  eng::Prefs& prefs = engine().prefs();
  if (!prefs.hasKey(key("loaihang", id)) && !drawRequest(scene(), id)) return;
  thung->setSprite(thungOpen);
  loai = prefs.getInt(key("loaihang", id));
  idvp = prefs.getInt(key("idhang", id));
  sl = prefs.getInt(key("slhang", id));
  std::optional<Loai> kind = Inventory::fromNumber(loai);
  std::optional<GoodsRow> row = kind && *kind != Loai::spnhamay && idvp < GoodsCatalogue::rowCount(*kind)
                                    ? GoodsCatalogue::row(*kind, idvp)
                                    : std::nullopt;
  // A request the barn cannot name (its goods are not stocked in this game yet) is drawn again, once.
  if (!row && !redrawn_ && drawRequest(scene(), id)) {
    redrawn_ = true;
    Show();
    redrawn_ = false;
    return;
  }
  if (row) {
    icon->setSprite(row->iconsanpham);
    txtName->setText(QVRLanguage::mmmTranslation(row->product));
  }
  checkSL();
}

void Thuyen::checkSL() {
  if (loai < 0 || loai > 2) return;
  int have = stock();
  check = have >= sl;
  btnok->setSprite(check ? ok : unok);
  txtSL->setText(std::to_string(have) + "/" + std::to_string(sl));
}

// ---- Delivery ----

// The pay is credited and the next request stored at the moment of delivery; the loading that
// follows is only its picture, so leaving meanwhile loses nothing.
void Thuyen::giaoHang() {
  Manager* manager = Manager::instance;
  if (!manager) return;
  eng::Vec3 where = node()->child(0)->position();
  if (checkgiaoHang) return manager->ThongBao(QVRLanguage::mmmTranslation("pleasewait"), where.x, where.y);
  checkSL();
  if (!check) return manager->ThongBao(QVRLanguage::mmmTranslation("notenoughitem"), where.x, where.y);
  std::optional<Loai> kind = Inventory::fromNumber(loai);
  std::optional<GoodsRow> row = kind ? GoodsCatalogue::row(*kind, idvp) : std::nullopt;
  if (!kind || !row) return;
  checkgiaoHang = true;
  startRoutine(wait());
  tien = row->giaban * sl * kPayFactor;
  Inventory::takeGoods(engine().prefs(), *kind, idvp, sl);
  manager->TangUsd(tien);
  int units = sl;
  drawRequest(scene(), id);
  report::stockChanged(scene());
  startRoutine(delayHieuUng(units, row->iconsanpham));
}

eng::Routine Thuyen::wait() {
  co_await eng::wait(kCoolDownSeconds);
  checkgiaoHang = false;
}

eng::Routine Thuyen::delayHieuUng(int units, std::string picture) {
  btnok->setSprite(ok);
  ControlTHuyen* boats = ControlTHuyen::instance;
  eng::Vec3 from = boats && size_t(id) < boats->posHieuUng.size() ? boats->posHieuUng[size_t(id)] : at();
  for (int loaded = 1; loaded <= units; ++loaded) {
    scaX = -scaX;
    eng::Node* flying = scene().createNode("vpTha");
    flying->setPosition(from);
    flying->setLocalScale({float(scaX), 1, 1});
    auto* sprite = flying->addComponent<eng::SpriteRenderer>(picture.empty() ? vpTha : picture);
    sprite->setSize({0.45f, 0.45f});
    sprite->setSortingOrder(drawOrder(from.y) + 3);
    playClip(flying, "pop");
    scene().tweens().delayedCall(flying, 0.4f, [flying] { flying->destroy(); });
    co_await eng::wait(kUnitSeconds);
    txtSL->setText(std::to_string(loaded) + "/" + std::to_string(units));
    if (btnSetting::instance) btnSetting::instance->napthuyen();
    playClip(thung->node(), "imgExp");
  }
  btnok->setSprite(unok);
  co_await eng::wait(0.5f);
  thung->setSprite(thungLock);
  if (Manager* manager = Manager::instance) manager->IconFlyPaid(RecieveCoin::kUsd, tien, at().x, at().y + 1);
  if (btnSetting::instance) btnSetting::instance->thuHoach();
  co_await eng::wait(0.5f);
  if (boats && size_t(id) < boats->mangThuyen.size()) playClip(boats->mangThuyen[size_t(id)], "ThuyenDi");
  Show();
}

}  // namespace game
