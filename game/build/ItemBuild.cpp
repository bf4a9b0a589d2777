/*
 * Drives one card of the build shop, from its lock and label through selection to the purchase. A
 * tap runs choose, which fills the shared detail panel from the card's catalogue row, points both
 * buy buttons at this card and repaints the frames. Filling also stores price, workers and level
 * in the panel, and affordable checks those stored values, so the panel has to be filled by the
 * card that is being bought. While a tutorial step is active, the table of taps decides which
 * cards may fill the panel.
 */
#include "game/build/ItemBuild.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build/DialogShop.h"
#include "game/build/ShopBuild.h"
#include "game/build/ShopBuildRows.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

// The z coordinate createObject gives the new object, one value per way of paying.
constexpr float kCoinDepth = -2, kUsdDepth = -4;

// Tutorial steps at which a tap on an entry selects it.
struct TutorialTap {
  ItemBuild::Loai loai;
  int id;
  int step;
  const char* camera;  // scene object the camera moves to when the panel fills, or null
};
constexpr TutorialTap kTutorialTaps[] = {
    {ItemBuild::Loai::Congtrinh, 0, tutorial_step::kChoosePlot, nullptr},
    {ItemBuild::Loai::Congtrinh, 1, tutorial_step::kChooseHouse, "OCayRung (17)"},
    {ItemBuild::Loai::Congtrinh, 2, tutorial_step::kChooseFeedMill, "OCayRung (12)"},
    {ItemBuild::Loai::Chuong, 0, tutorial_step::kChooseHenHouse, "OCayRung (10)"},
};

// Matches kind, id and step together. On null, onClick and SelectItem leave the panel as it is.
const TutorialTap* tutorialTap(ItemBuild::Loai loai, int id, int step) {
  for (const TutorialTap& t : kTutorialTaps)
    if (t.loai == loai && t.id == id && t.step == step) return &t;
  return nullptr;
}

void setText(eng::Text* text, const std::string& value) {
  if (text) text->setText(value);
}

void setShown(eng::Node* node, bool shown) {
  if (node) node->setActive(shown);
}

std::string translate(const std::string& key) {
  return QVRLanguage::mmmTranslation(key);
}

// Without a player the amount is 0, so the panel's ticks stay off for any requirement above 0.
int amount(Items kind) {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(kind) : 0;
}

}  // namespace

// The four names the tutorial points at come first; the rest are composed, so an orchard with id 3
// becomes "itemcaylaunam3".
std::string ItemBuild::entryName(Loai loai, int id) {
  if (loai == Loai::Congtrinh && id == 0) return kPlotEntry;
  if (loai == Loai::Congtrinh && id == 1) return kHouseEntry;
  if (loai == Loai::Chuong && id == 0) return kHenHouseEntry;
  if (loai == Loai::Congtrinh && id == 2) return kFeedMillEntry;
  return std::string("item") + familyWord(loai) + std::to_string(id);
}

const char* ItemBuild::familyWord(Loai loai) {
  switch (loai) {
    case Loai::Congtrinh:
      return "congtrinh";
    case Loai::Chuong:
      return "chuong";
    case Loai::CayLauNam:
      return "caylaunam";
  }
  // Reached only by a value outside the three enumerators.
  return "";
}

// Congtrinh with id 2 gives "slcongtrinh2". createObject reads the preference under this key, so
// changing a family word would make it read a different counter.
std::string ItemBuild::counterKey(Loai loai, int id) {
  return "sl" + std::string(familyWord(loai)) + std::to_string(id);
}

std::optional<ShopRow> ItemBuild::row() const {
  return ShopBuildRows::mmmRow(loai, id);
}

bool ItemBuild::available() const {
  std::optional<ShopRow> r = row();
  return r && hasTemplate(r->templateKind);
}

// ---- Showing ----

void ItemBuild::start() {
  setUp();
}

// Level, workers or language may have changed while the shop was closed or open.
void ItemBuild::onEnable() {
  mmmUILoads();
  refreshSelection();
  // The callback captures this entry, so onDisable has to remove it; otherwise a language change
  // would still call into a card that is switched off.
  QVRLanguage::mmmEventAdd(this, [this] {
    mmmUILoads();
    refreshSelection();
  });
}

void ItemBuild::onDisable() {
  QVRLanguage::mmmEventSub(this);
}

void ItemBuild::refreshSelection() {
  // Only the entry last written into the panel may refill it; without the test on selected, each
  // card being enabled would overwrite the player's choice. During the tutorial the panel is left
  // to fillTutorialPanel.
  std::optional<ShopRow> r = row();
  if (r && panel && panel->selected == this && !shop_tutorial::running()) fillPanel(*r);
}

// The first showing: the plot's entry is the default selection; every entry shows its name.
void ItemBuild::setUp() {
  std::optional<ShopRow> r = row();
  if (!r) return;
  // The frames are not repainted here: buildItemCard already gives the card at position 0 the
  // chosen frame.
  if (loai == Loai::Congtrinh && id == 0) {
    SelectItem();
    bindBuyButtons();
  }
  // The label has to be the card's first child. The row's name is a translation key, passed on to
  // QVRUILanguage, which is added only if the label has none yet.
  eng::Node* label = node()->child(0);
  auto* text = label ? label->getComponent<eng::Text>() : nullptr;
  if (!text) return;
  text->setText(translate(r->name));
  if (!label->getComponent<QVRUILanguage>()) label->addComponent<QVRUILanguage>(r->name);
}

void ItemBuild::mmmUILoads() {
  if (!Manager::instance || !GameData::mPlayer()) return;
  std::optional<ShopRow> r = row();
  if (!r) return;
  // buildItemCard does not set mGoLock, so the overlay is found as the last child; anything
  // appended to the card after it would be switched on and off instead.
  if (!mGoLock && node()->childCount() > 0) mGoLock = node()->child(node()->childCount() - 1);
  bool ready = hasTemplate(r->templateKind);
  // With capmo 5, a level 4 player sees the overlay and a level 5 player does not. An entry
  // without a template stays locked at any level.
  setShown(mGoLock, !ready || amount(Items::Level) < r->capmo);
  setText(txtLock, ready ? translate("Level") + " " + std::to_string(r->capmo) : translate("comingsoon"));
}

// ---- Selecting ----

void ItemBuild::onClick() {
  // Only a missing template refuses the tap. A card locked by level can still be selected and
  // looked at; affordable enforces the level when buying.
  if (!available()) {
    GameData::mmmNotice(translate("comingsoon"));
    return dialog::clickSound();
  }
  int step = shop_tutorial::step();
  if (step <= 0) {
    choose();
  } else if (tutorialTap(loai, id, step)) {
    // The plot's hand moves here and not in fillTutorialPanel, because setUp can fill the panel
    // for the plot before the player has tapped anything.
    if (loai == Loai::Congtrinh && id == 0) shop_tutorial::handOn(ShopBuild::kBuyUsdName);
    choose();
  }
  dialog::clickSound();
}

void ItemBuild::choose() {
  SelectItem();
  bindBuyButtons();
  IconCHon();
}

void ItemBuild::bindBuyButtons() {
  if (!panel) return;
  // Both buttons are shared by all entries of the panel. Clearing the old listeners first makes
  // one tap buy once, and for the entry chosen last.
  if (eng::Button* coin = panel->btnCoin) {
    coin->removeAllListeners();
    coin->addListener([this] { MuaBangCoin(); });
  }
  if (eng::Button* usd = panel->btnUsd) {
    usd->removeAllListeners();
    usd->addListener([this] { MuaBangUsd(); });
  }
}

void ItemBuild::IconCHon() {
  if (!panel) return;
  // STT is an index into mangSelect: an entry with STT 2 highlights the third frame and sets the
  // others back to Unselect.
  for (size_t k = 0; k < panel->mangSelect.size(); ++k)
    if (eng::Image* frame = panel->mangSelect[k]) frame->setSprite(int(k) == STT ? select : Unselect);
}

void ItemBuild::SelectItem() {
  std::optional<ShopRow> r = row();
  if (!r || !panel) return;
  int step = shop_tutorial::step();
  if (step <= 0) return fillPanel(*r);
  if (tutorialTap(loai, id, step)) fillTutorialPanel(*r, step);
}

void ItemBuild::fillPanel(const ShopRow& r) {
  ShopBuild& p = *panel;
  // Marks this entry as the owner of the panel's contents, which refreshSelection relies on.
  p.selected = this;
  setShown(p.RequiredWorker, !r.addsWorkers);
  setShown(p.PlusWorker, r.addsWorkers);
  setText(p.txtName, translate(r.name));
  setText(p.txtCapDo, translate("Level") + ": " + std::to_string(r.capmo));
  setShown(p.tickLevel, amount(Items::Level) >= r.capmo);
  setText(p.txtBuyCoin, std::to_string(r.giamuacoin));
  setText(p.txtBuyUsd, std::to_string(r.giamuausd));
  // These two prices, with slcongnhan and capdomo below, are what affordable compares with the
  // player's stock; the texts are for display only.
  p.giaMuacoin = r.giamuacoin;
  p.giaMuaUsd = r.giamuausd;
  if (!r.addsWorkers) {
    setShown(p.tickCongNhan, amount(Items::Congnhan) >= r.congnhan);
    setText(p.txtTruWorker, "-" + std::to_string(r.congnhan));
  }
  p.mmmUIProductLoads(r.products);
  p.slcongnhan = r.congnhan;
  p.capdomo = r.capmo;
  if (p.imgIcon) p.imgIcon->setSprite(r.iconshop);
  setText(p.txtTime, QVRSystem::mmmTimeDisplay(QVRSystem::Span(r.timexay)));
}

// The tutorial's fills: the level as in play (in the player's language), the plot shows no worker cost, and
// the later steps point the camera and the hand at the place and the buy button.
void ItemBuild::fillTutorialPanel(const ShopRow& r, int step) {
  fillPanel(r);
  ShopBuild& p = *panel;
  setText(p.txtCapDo, translate("Level") + ": " + std::to_string(r.capmo));
  // The plot returns early: it shows the added workers instead of a cost, and its hand is handled
  // by onClick.
  if (loai == Loai::Congtrinh && id == 0) {
    setShown(p.RequiredWorker, false);
    setShown(p.PlusWorker, true);
    return;
  }
  const TutorialTap* tap = tutorialTap(loai, id, step);
  if (tap && tap->camera) shop_tutorial::cameraTo(tap->camera);
  shop_tutorial::handOn(ShopBuild::kBuyUsdName);
}

// ---- Buying ----

bool ItemBuild::affordable(bool withUsd) const {
  PlayerInfo* player = GameData::mPlayer();
  if (!player || !panel) return false;
  // The tests are chained with &&, so a failed one keeps the later ones from running: money first,
  // then workers, then level.
  bool money = withUsd ? player->isItemEnough(Items::Usd, panel->giaMuaUsd, false, true)
                       : player->isItemEnough(Items::Coin, panel->giaMuacoin, false, true);
  return money && player->isItemEnough(Items::Congnhan, panel->slcongnhan, false, true) &&
         player->isItemEnough(Items::Level, panel->capdomo, false, true);
}

void ItemBuild::MuaBangCoin() {
  eng::log::info("MuaBangCoin slcongnhan=" + std::to_string(panel ? panel->slcongnhan : 0));
  // Coins cannot be spent while the tutorial runs; its purchases go through MuaBangUsd. A refused
  // purchase leaves the shop open.
  if (shop_tutorial::running() || !affordable(false)) return;
  createObject(kCoinDepth, false);
  if (DialogShop::instance) DialogShop::instance->Close();
}

void ItemBuild::MuaBangUsd() {
  eng::log::info("MuaBangUsd slcongnhan=" + std::to_string(panel ? panel->slcongnhan : 0));
  if (!affordable(true)) return;
  int step = shop_tutorial::step();
  if (step <= 0)
    createObject(kUsdDepth, true);
  else
    buyInTutorial(step);
  if (DialogShop::instance) DialogShop::instance->Close();
}

// The tutorial builds the plot, the house and the feed mill at their steps; pens and orchards at
// any step.
void ItemBuild::buyInTutorial(int step) {
  if (loai != Loai::Congtrinh) {
    createObject(kUsdDepth, true);
    // "chuong00" is the name createObject composes from "chuong", id 0 and counter 0, so the hand
    // finds the pen only under that name. "congtrinh20" below is built the same way from id 2.
    if (loai == Loai::Chuong && step == tutorial_step::kBuyHenHouse) shop_tutorial::dragHandOn("chuong00/1");
  } else if (id == 1 && step == tutorial_step::kBuyHouse) {
    createObject(kUsdDepth, true);
    shop_tutorial::handOn("DialogDiChuyen/btnYes");
  } else if (id != 1 && step == tutorial_step::kBuyPlot) {
    createObject(kUsdDepth, true);
    shop_tutorial::handOn("DialogDiChuyen/btnYes");
  } else if (id != 1 && step == tutorial_step::kBuyFeedMill) {
    createObject(kUsdDepth, true);
    shop_tutorial::dragHandOn("congtrinh20/1");
  }
}

// Named with the row's counter as it stands: the counter rises only when the first placement is
// confirmed, so a cancelled purchase leaves no gap.
eng::Node* ItemBuild::createObject(float depth, bool withUsd) {
  std::optional<ShopRow> r = row();
  if (!r) return nullptr;
  eng::Camera* camera = engine().mainCamera();
  // The object appears at the camera's x and y, or at the origin without a main camera; only the
  // depth comes from the caller.
  eng::Vec3 at = camera ? camera->node()->position() : eng::Vec3{};
  int n = engine().prefs().getInt(counterKey(loai, id));
  std::string name = familyWord(loai) + std::to_string(id) + std::to_string(n);
  eng::Node* made = instantiateAt(r->templateKind, scene(), nullptr, name, {at.x, at.y, depth});
  if (!made) {
    GameData::mmmNotice(translate("comingsoon"));
    return nullptr;
  }
  // Move mode starts first, then the object is told to run checkTrung and whether it was bought
  // with dollars.
  made->send("BeginMove");
  made->send("checkTrung");
  made->send("checkUsd", withUsd);
  return made;
}

}  // namespace game
