/*
 * Draws one mission's entry from the table row and the stored progress, pays its reward, and leads
 * the player to where it can be advanced. setDetail is the one place that chooses between the go
 * and collect buttons, and it can be called at any time because it reads everything afresh.
 * BtnCollect checks the store and the tutorial step, then pay() marks the mission collected, gives
 * the reward and refreshes the dialog before the entry is destroyed. ButtonShow picks a
 * destination by kind and category; most paths close the dialog, move the camera and ask the
 * dialog for a guide hand.
 */
#include "game/missions/ItemNhiemVu.h"

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/build/DataCongTrinh.h"
#include "game/build/DialogShop.h"
#include "game/build/DialogUpgrade.h"
#include "game/build/MoThemODat.h"
#include "game/core/GameData.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/meta/btnSetting.h"
#include "game/missions/DataMission.h"
#include "game/missions/DialogMission.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/storage/Barn.h"
#include "game/storage/DialogKho.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr const char* kBarnUpgradeButton =
    "DialogKho/Window/Panel/Capacity/btnUpgrade";  // the warehouse's upgrade

// Takes a translation key, not display text; the table rows and the notices here all pass keys.
std::string translate(const std::string& key) {
  return QVRLanguage::mmmTranslation(key);
}

// "You need to build" and the translated name of the row; the bare words when the row is unknown.
template <class Table>
std::string needBuildFrom(const Table* table, int id) {
  std::string text = translate("youneedbuild");
  if (const auto* row = catalogueRow(table, id)) text += " " + translate(row->name);
  return text;
}

eng::Text* leftText(eng::Node* parent, const char* name, const RectSpec& rect, float size,
                    eng::Color color = dialog::kInk) {
  eng::Text* text = dialog::makeValue(parent, name, rect, "", size, color);
  text->setAlignment(eng::Align::Start, eng::Align::Center);
  // The lower bound is 60% of the nominal size, so a title of size 30 can shrink to 18.
  text->setBestFit(true, size * 0.6f);  // long lines of some languages shrink to fit
  return text;
}

eng::Button* actionButton(eng::Node* card, const char* name, const char* key, const char* sprite,
                          std::function<void()> onClick) {
  // Both action buttons get this same rectangle, so one of them has to be hidden at any moment;
  // setDetail sees to that.
  eng::Button* button = eng::makeButton(card, name, RectSpec::at(anchor::kRight, {170, 76}, {-18, 0}),
                                        translate(key), std::move(onClick), sprite);
  button->node()->find("Text")->addComponent<QVRUILanguage>(key);
  return button;
}

// Factory goods by id, with the factory that makes them and the notice when it is missing.
struct Producer {
  // Both ends are included, and a single good has first equal to last.
  int first, last;
  const char* factory;  // null: only the notice
  const char* notice;
};
// The ranges do not overlap, so the order of the rows does not matter. Good 5 falls in 5 to 6 and
// leads to "congtrinh60"; good 20 is in no range and leads nowhere.
constexpr Producer kProducers[] = {
    {12, 17, "congtrinh20", "ynbcropmill"}, {0, 4, "congtrinh50", "ynbbreadoven"},
    {5, 6, "congtrinh60", "ynbgrilloven"},  {7, 11, "congtrinh70", "ynbgatooven"},
    {18, 18, "congtrinh30", "ynbsilo"},     {22, 22, "congtrinh40", "ynbcomposer"},
    {25, 25, nullptr, "harinanimalsheds"},  {26, 26, nullptr, "harinperennialgarden"},
};

}  // namespace

// The id goes into the node's name because the tutorial finds collect buttons by paths such as
// "Nhiem vu 0/btnCollect". The kind and category texts are still empty on return;
// DialogMission::list fills them in.
ItemNhiemVu* ItemNhiemVu::mmmMake(eng::Node* content, int id, DialogMission& dialog) {
  eng::Node* card =
      eng::makePanel(content, "Nhiem vu " + std::to_string(id), RectSpec::at(anchor::kTopLeft, kSize))
          ->node();
  card->setActive(false);  // the fields are in place before it first shows
  auto* item = card->addComponent<ItemNhiemVu>();
  item->idNhiemVu = id;
  item->dialog = &dialog;
  eng::Image* frame =
      eng::makeImage(card, "Frame", RectSpec::at(anchor::kLeft, {96, 96}, {14, 0}), sprites::kSlot);
  frame->setRaycastTarget(false);
  item->icon = dialog::makeGlyph(frame->node(), "icon", RectSpec::fill(10, 10, 10, 10), "");
  item->txtName = leftText(card, "txtName", RectSpec::at(anchor::kTopLeft, {420, 44}, {126, 8}), 30);
  item->txtdetail = leftText(card, "txtdetail", RectSpec::at(anchor::kTopLeft, {420, 48}, {126, 54}), 24,
                             eng::Color::rgb(120, 84, 50));
  dialog::makeGlyph(card, "iconExp", RectSpec::at(anchor::kTopLeft, {40, 40}, {552, 10}), "⭐");
  item->txtExp = leftText(card, "txtExp", RectSpec::at(anchor::kTopLeft, {100, 40}, {596, 10}), 28);
  item->iconUSDorCoin =
      dialog::makeGlyph(card, "iconUSDorCoin", RectSpec::at(anchor::kTopLeft, {40, 40}, {552, 58}), "");
  item->txtCoinOrUsd =
      leftText(card, "txtCoinOrUsd", RectSpec::at(anchor::kTopLeft, {100, 40}, {596, 58}), 28);
  item->btnShow = actionButton(card, "btnShow", "go", sprites::kButtonBlue, [item] { item->ButtonShow(); });
  item->btnCollect =
      actionButton(card, "btnCollect", "collect", sprites::kButton, [item] { item->BtnCollect(); });
  // The collect button starts hidden, and setDetail brings it out when the stored progress reaches
  // the target.
  item->btnCollect->node()->setActive(false);
  card->setActive(true);
  return item;
}

void ItemNhiemVu::onEnable() {
  setDetail();
}

void ItemNhiemVu::onDestroy() {
  // The pointer is null once the dialog has let its entries go in leaving(); otherwise the entry
  // must drop out of the lists, or count() would later use a dead pointer.
  if (dialog) dialog->forget(this);
}

// ---- Filling ----

void ItemNhiemVu::setDetail() {
  const mangNhiemVu* mission = DataMission::mmmMission(idNhiemVu);
  // An entry with no table row or no widgets yet is left as it is.
  if (!mission || !txtName) return;
  int progress = engine().prefs().getInt("nhiemvu" + std::to_string(idNhiemVu));
  txtName->setText(translate(mission->Name));
  txtdetail->setText(translate(mission->detail) + " (" + std::to_string(progress) + "/" +
                     std::to_string(mission->soluong) + ")");
  icon->setSprite(mission->icon);
  txtExp->setText("+" + std::to_string(mission->exp));
  if (mission->coin > 0) {
    iconUSDorCoin->setSprite(coin);
    txtCoinOrUsd->setText("+" + std::to_string(mission->coin));
  }
  // Coins and dollars share one icon and one text, so dollars win when a row has both: with coin 2
  // and usd 50 the entry shows "+50", while pay() still gives the two amounts.
  if (mission->usd > 0) {
    iconUSDorCoin->setSprite(usd);
    txtCoinOrUsd->setText("+" + std::to_string(mission->usd));
  }
  bool money = mission->coin > 0 || mission->usd > 0;
  iconUSDorCoin->node()->setActive(money);
  txtCoinOrUsd->node()->setActive(money);
  // Progress may run past the target, so 12 of 10 is complete as well and reads "(12/10)".
  if (progress < mission->soluong) {
    btnCollect->node()->setActive(false);
    btnShow->node()->setActive(true);
    checkhoanthanh = false;
    return;
  }
  // A finished mission moves to the top of the list. During the tutorial the order is left alone,
  // so the entries do not shift under the guide hand.
  if (!shop_tutorial::running()) node()->setSiblingIndex(0);
  btnCollect->node()->setActive(true);
  btnShow->node()->setActive(false);
  checkhoanthanh = true;
  // The tick lights here at once when a report completes a mission, unless the new-missions dot is
  // lit; Open settles that case later.
  if (dialog && dialog->iconComplete && !(dialog->iconnew && dialog->iconnew->activeSelf()))
    dialog->iconComplete->setActive(true);
}

// ---- Collecting ----

bool ItemNhiemVu::tutorialCollect(int step) const {
  // Steps 21 to 24 stand for missions 0 to 3, so at step 22 mission 1 alone may be collected.
  return step >= DialogMission::kTutorialFirstCollect && step <= DialogMission::kTutorialLastCollect &&
         idNhiemVu == step - DialogMission::kTutorialFirstCollect;
}

void ItemNhiemVu::BtnCollect() {
  const mangNhiemVu* mission = DataMission::mmmMission(idNhiemVu);
  if (idNhiemVu < 0 || !mission) return node()->destroy();
  eng::Prefs& store = engine().prefs();
  if (store.hasKey("hoanthanhnhiemvu" + std::to_string(idNhiemVu))) return;  // a second press before it goes
  // The store decides, not the button: if the progress falls short, the entry is redrawn and the
  // player is told.
  if (store.getInt("nhiemvu" + std::to_string(idNhiemVu)) < mission->soluong) {
    setDetail();
    GameData::mmmNotice(translate("younotcommission"));
    return;
  }
  // The step is read once, before paying, so the check and the choice of the next target use the
  // same value even if the rewards set something else going.
  int step = shop_tutorial::step();
  if (step > 0 && !tutorialCollect(step)) return;
  pay();
  if (step > 0) {
    static constexpr const char* kNext[] = {"Nhiem vu 1/btnCollect", "Nhiem vu 2/btnCollect",
                                            "Nhiem vu 3/btnCollect",
                                            "DialogLenLV/btnOk"};  // the level-up dialog's close
    // tutorialCollect has already limited the step to 21..24, which keeps the index within 0..3.
    // At step 22 the index is 1 and the hand goes to "Nhiem vu 2/btnCollect".
    shop_tutorial::handOn(kNext[step - DialogMission::kTutorialFirstCollect]);
  }
  if (btnSetting::instance) btnSetting::instance->hoanthanhnv();
  node()->destroy();
}

// The caller must have checked that the mission exists, as the row is dereferenced without a test.
void ItemNhiemVu::pay() {
  const mangNhiemVu& mission = *DataMission::mmmMission(idNhiemVu);
  // The collected key is written before any reward is given, so code that runs during the payments
  // already sees the mission as done and a second press pays nothing.
  engine().prefs().setInt("hoanthanhnhiemvu" + std::to_string(idNhiemVu), 1);
  if (Manager* manager = Manager::instance) {
    manager->TangKinhNghiem(mission.exp);
    manager->TangCoin(mission.coin);
    manager->TangUsd(mission.usd);
  }
  node()->setActive(false);
  // The entry stays in the dialog's lists until it is destroyed, so its flag must drop before
  // checkHoanthanhNV runs; otherwise the tick would stay lit for a mission already paid.
  checkhoanthanh = false;
  if (!dialog) return;
  dialog->setMoney();
  dialog->checkHoanthanhNV();
  dialog->SinhHieuUng();
}

// ---- Going to the mission ----

void ItemNhiemVu::ButtonShow() {
  // During the tutorial the go button does nothing, so the player is not led away from the guided
  // steps.
  if (shop_tutorial::running()) return;
  const mangNhiemVu* mission = DataMission::mmmMission(idNhiemVu);
  if (!mission) return;
  const std::string id = std::to_string(mission->id);
  switch (mission->loainv) {
    case LoaiNV::nvxaydung:
      return showShop(loai == "trangtri" ? DialogShop::kTabDeco : DialogShop::kTabBuild);
    case LoaiNV::nvthuhoach:
      if (loai == "nongsan") return pointAt("congtrinh00", translate("youneedbuildfield"));
      // Object names are a prefix, the catalogue row and an index, so row 3 gives "chuong30", the
      // first object of that row. A category not handled under its kind leaves the dialog open.
      if (loai == "spvatnuoi")
        return pointAt("chuong" + id + "0", needBuildFrom(DataVatNuoi::mmmGet(), mission->id));
      if (loai == "spcayanqua")
        return pointAt("caylaunam" + id + "0", needBuildFrom(DataCayLauNam::mmmGet(), mission->id));
      return;
    case LoaiNV::nvmorongdat:
      return showLand();
    case LoaiNV::nvnangcap:
      if (loai == "kho") {
        startRoutine(delayKho());
        return;
      }
      if (loai == "congtrinh") return pointAt("congtrinh" + id + "0", needBuild(id));
      return;
    case LoaiNV::nvsanxuat:
      return showProduction();
  }
}

void ItemNhiemVu::showShop(int tab) {
  if (dialog) dialog->Close();
  if (!DialogShop::instance) return;
  DialogShop::instance->Open();
  DialogShop::instance->choonshop(tab);
}

std::string ItemNhiemVu::needBuild(const std::string& row) const {
  // An empty row becomes -1 so that std::stoi is not given an empty string, on which it would
  // throw.
  return needBuildFrom(DataCongTrinh::mmmGet(), row.empty() ? -1 : std::stoi(row));
}

// The first object of its row when it still stands, else any later one of the same row.
void ItemNhiemVu::pointAt(const std::string& object, const std::string& missingNotice) {
  if (dialog) dialog->Close();
  eng::Node* found = scene().find(object);
  std::string name = object;
  // Dropping the last character assumes that the name passed in ends in the one-digit index 0.
  // "congtrinh20" gives the row "congtrinh2", whose count is under "slcongtrinh2"; with 3 placed,
  // the loop tries "congtrinh21" and "congtrinh22".
  const std::string row = object.substr(0, object.size() - 1);
  int placed = engine().prefs().getInt("sl" + row);
  // The assignment inside the call keeps the name of the object that was found, which the guide
  // hand needs below.
  for (int n = 1; !found && n < placed; ++n) found = scene().find(name = row + std::to_string(n));
  Manager* manager = Manager::instance;
  if (!manager) return;
  if (!found) return GameData::mmmNotice(missingNotice);
  // The camera aims at the second child when there is one, since the picture may sit away from the
  // node's own origin.
  eng::Node* picture = found->child(1);
  eng::Vec3 at = picture ? picture->position() : found->position();
  manager->MoveCam(at.x, at.y);
  if (dialog) dialog->sinhbantay(name, false);
}

void ItemNhiemVu::showLand() {
  if (dialog) dialog->Close();
  for (MoThemODat* land : MoThemODat::all()) {
    // The first plot in the buyable state is shown and the search ends there. When none is
    // buyable, the dialog just closes.
    if (land->unLock != MoThemODat::kBuyable) continue;
    eng::Node* picture = land->node()->child(1);
    eng::Vec3 at = picture ? picture->position() : land->node()->position();
    if (Manager::instance) Manager::instance->MoveCam(at.x, at.y);
    if (dialog) dialog->sinhbantay(land->node()->name(), false);
    return;
  }
}

void ItemNhiemVu::showProduction() {
  const mangNhiemVu* mission = DataMission::mmmMission(idNhiemVu);
  if (!mission || loai != "spnhamay") return;
  for (const Producer& p : kProducers) {
    if (mission->id < p.first || mission->id > p.last) continue;
    // pointAt closes the dialog itself; the rows without a factory have no object to look for, so
    // they close it here and show the notice alone.
    if (p.factory) return pointAt(p.factory, translate(p.notice));
    if (dialog) dialog->Close();
    GameData::mmmNotice(translate(p.notice));
    return;
  }
}

// The barn: the camera goes there, then the warehouse opens with the barn chosen for an upgrade.
eng::Routine ItemNhiemVu::delayKho() {
  // The order matters: the dialog closes to clear the view, the camera gets half a second to
  // travel, the warehouse opens before the barn is chosen for upgrade, and the hand comes last
  // because the button it points at belongs to the warehouse window.
  DialogMission* owner = dialog;
  if (owner) owner->Close();
  eng::Node* barn = scene().find(Barn::kName);
  if (barn && Manager::instance) Manager::instance->MoveCam(barn->position().x, barn->position().y);
  co_await eng::wait(DialogMission::kBarnGuideDelay);
  if (DialogKho::instance) DialogKho::instance->OpenDialogKho();
  if (DialogUpgrade::instance)
    DialogUpgrade::instance->Chon(Barn::kName, DialogUpgrade::Loaitang::tangkho, 0, DialogUpgrade::Loai::kho);
  if (owner) owner->sinhbantay(kBarnUpgradeButton, true);
}

}  // namespace game
