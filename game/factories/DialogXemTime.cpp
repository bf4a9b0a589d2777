/*
 * Shows the time left of the crop on one plot and offers ways to end the wait: fertiliser, coins,
 * an advert, or the harvest once the crop is ripe. Opening stores the plot's name and crop row,
 * and the handlers later act on the plot by sending messages to the scene object of that name. The
 * countdown is pushed in from outside through mmmSetTime, which also sets the coin price and
 * switches the buttons between growing and ripe. The name of the plot on show is also kept in the
 * preferences, and closing resets it.
 */
#include "game/factories/DialogXemTime.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/FarmReports.h"
#include "game/core/GameData.h"
#include "game/crops/DataNongSan.h"
#include "game/crops/Odat.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/storage/Inventory.h"
#include "game/ui/DialogParts.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr int kFertiliser = DataSanPhamNhaMay::kPlotFertiliser;
constexpr float kWindowOffset = -170;  // left of the fertiliser panel

std::string fertiliserPicture() {
  return DataSanPhamNhaMay::spriteOf(kFertiliser);
}

// Fills the button row. The coin button and the harvest button share the centre of the row, so
// showRipe must keep just one of them visible; harvest starts hidden.
void buildActions(eng::Node* panel, DialogXemTime& dialog) {
  eng::Node* row = eng::makeNode(panel, "Actions", RectSpec::band(1, 120, -34));
  eng::Button* humus =
      dialog::makeGlyphButton(row, "btnPhanBon", RectSpec::at(anchor::kLeft, {160, 112}, {34, 0}),
                              sprites::kButtonBlue, "", "Humus", [&dialog] { dialog.ChonPhanBon(); });
  // The button is made with an empty glyph, so its picture is set here. The child must be called
  // Icon and carry an Image, as neither lookup is checked.
  humus->node()->find("Icon")->getComponent<eng::Image>()->setSprite(fertiliserPicture());
  dialog.txtCoinSkip = finish_now::buildCoinButton(row, RectSpec::centered({170, 112}, {0, 0}),
                                                   [&dialog] { dialog.btnSkip(); });
  dialog::makeGlyphButton(row, "btnSkipAd", RectSpec::at(anchor::kRight, {160, 112}, {-34, 0}),
                          sprites::kButton, "🎬", "watchvideo", [&dialog] { dialog.btnSkipAd(); });
  // In place of the coins once the crop is ripe.
  eng::Button* harvest =
      dialog::makeGlyphButton(row, "btnThuHoach", RectSpec::centered({220, 112}, {0, 0}), sprites::kButton,
                              "🧺", "harvest", [&dialog] { dialog.btnThuHoach(); });
  harvest->node()->setActive(false);
}

// Builds the panel once with empty texts and no product picture; ChonPhanBon fills them for the
// current plot each time it shows the panel. The close button hides this part alone and leaves the
// time window open.
void buildFertiliser(eng::Node* part, DialogXemTime& dialog) {
  // Centred at x 330 and 320 wide, the panel spans x 170 to 490, which is why the window is
  // shifted left.
  eng::Node* panel = eng::makePanel(part, "Panel", RectSpec::centered({320, 420}, {330, 10}))->node();
  dialog::makeCloseButton(panel, [part] {
    dialog::clickSound();
    part->setActive(false);
  });
  dialog.txtNamePhanBon =
      dialog::makeValue(panel, "txtNamePhanBon", RectSpec::at(anchor::kTop, {260, 50}, {0, 30}), "", 34);
  eng::Image* frame =
      eng::makeImage(panel, "Frame", RectSpec::at(anchor::kTop, {200, 130}, {0, 92}), sprites::kSlot);
  frame->setRaycastTarget(false);
  dialog::makeGlyph(frame->node(), "Fertiliser", RectSpec::at(anchor::kLeft, {84, 84}, {14, 0}), "")
      ->setSprite(fertiliserPicture());
  dialog::makeGlyph(frame->node(), "Arrow", RectSpec::centered({40, 40}, {4, 0}), "➡️");
  dialog.IconSanPham =
      dialog::makeGlyph(frame->node(), "IconSanPham", RectSpec::at(anchor::kRight, {70, 70}, {-14, 0}), "");
  dialog.txtSlPhanBon =
      dialog::makeValue(panel, "txtSlPhanBon", RectSpec::at(anchor::kTop, {200, 46}, {0, 232}), "", 32);
  eng::Button* use =
      eng::makeButton(panel, "btnDungPhanBon", RectSpec::at(anchor::kBottom, {220, 86}, {0, -30}), "ok",
                      [&dialog] { dialog.btnDungPhanBon(); });
  use->node()->find("Text")->addComponent<QVRUILanguage>("ok");
}

}  // namespace

DialogXemTime* DialogXemTime::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogXemTime>();
  eng::Node* panel = finish_now::buildWindow(
      root, kWindowOffset, [dialog] { dialog->Close(); },
      [dialog] {
        // The name and the crop row are read when the button is clicked, so the info dialog gets
        // the plot opened last.
        if (DialogInfo::instance)
          DialogInfo::instance->OpenFor(dialog->tenDoiTuong, int(DialogInfo::Loai::odat), dialog->idcaytrong);
      });
  dialog->header =
      finish_now::buildHeader(panel, {.icon = "imgIconCay", .title = "txtTenCay", .titleSize = 40});
  buildActions(panel, *dialog);
  buildFertiliser(eng::makeNode(root, "PhanBon", RectSpec::fill()), *dialog);
  // Parts are found by child index, so the window must be created before PhanBon. The root stays
  // active and only its parts are hidden.
  for (size_t i = 0; i <= kPart2; ++i) dialog->showPart(i, false);
  return dialog;
}

DialogXemTime::DialogXemTime() : Dialog({.parts = 2, .clicks = false, .hidesButtons = true}) {
  registerOperation("Close", &DialogXemTime::Close);
  registerOperation("ChonPhanBon", &DialogXemTime::ChonPhanBon);
  registerOperation("btnDungPhanBon", &DialogXemTime::btnDungPhanBon);
  registerOperation("btnSkip", &DialogXemTime::btnSkip);
  registerOperation("btnSkipAd", &DialogXemTime::btnSkipAd);
  registerOperation("btnThuHoach", &DialogXemTime::btnThuHoach);
}

void DialogXemTime::ready() {
  // Clears a plot name left over in the preferences, so that none counts as shown before the first
  // Open.
  engine().prefs().setString(kShowKey, kNobody);
}

void DialogXemTime::showPart(size_t index, bool shown) {
  if (eng::Node* part = node()->child(index)) part->setActive(shown);
}

void DialogXemTime::Open(int cropRow, const std::string& plotName) {
  eng::log::info("DialogXemTime open " + plotName);
  tenDoiTuong = plotName;
  engine().prefs().setString(kShowKey, plotName);
  idcaytrong = cropRow;
  // With no data for the row, the title and icon keep their former content and the dialog still
  // opens.
  if (const NongSan* crop = DataNongSan::row(cropRow)) {
    header.title->setText(QVRLanguage::mmmTranslation(crop->name));
    header.icon->setSprite(crop->iconsanpham);
  }
  showDialog();
}

void DialogXemTime::Close() {
  PlayerInfo* player = GameData::mPlayer();
  int step = player ? player->mmmItemGetAmount(Items::HuongDan) : 0;
  // During the tutorial the dialog closes at one step only; at any other step above 0 this returns
  // with everything left open. That also holds for the Close calls at the end of the button
  // handlers, whose action has already been sent by then. Without a player the step counts as 0.
  if (step > 0 && step != kTutorialCloseStep) return;
  for (size_t i = 0; i <= kPart2; ++i) showPart(i, false);
  engine().prefs().setString(kShowKey, kNobody);
  openingSteps(false);
}

// Zero or less means ripe: the price drops to 0 and the bar is full. Otherwise the price returned
// here is the one btnSkip charges, so it is as recent as the last call.
void DialogXemTime::mmmSetTime(int time, int timegoc) {
  isRipe = time <= 0;
  showRipe(isRipe);
  if (isRipe) {
    vang = 0;
    header.time->setText(QVRLanguage::mmmTranslation(kRipeKey));
    header.fill->setFillAmount(1.f);
    return;
  }
  vang = finish_now::showTimeLeft(header, txtCoinSkip, time, timegoc);
}

// A ripe crop has nothing left to speed up or fertilise: only the harvest remains.
void DialogXemTime::showRipe(bool ripe) {
  // This path depends on the node names used when the window and the row are built; if one
  // changes, the buttons silently stop switching.
  eng::Node* actions = node()->find("bg/bg/Actions");
  if (!actions) return;
  for (const char* button : {"btnDungVang", "btnSkipAd", "btnPhanBon"})
    if (eng::Node* n = actions->find(button)) n->setActive(!ripe);
  if (eng::Node* n = actions->find("btnThuHoach")) n->setActive(ripe);
  // A fertiliser panel left open while the crop ripens is closed here.
  if (ripe) showPart(kPart2, false);
}

// Asks the plot itself when the last pushed time was not yet ripe. checkTrong must hold too, so a
// time of 0 on its own does not count as ripe.
bool DialogXemTime::plotRipe() const {
  if (isRipe) return true;
  eng::Node* plot = scene().find(tenDoiTuong);
  Odat* odat = plot ? plot->getComponent<Odat>() : nullptr;
  return odat && odat->checkTrong && odat->time <= 0;
}

void DialogXemTime::btnThuHoach() {
  dialog::clickSound();
  scene().send(tenDoiTuong, "ThuHoach");
  Close();
}

// ---- Fertiliser ----

void DialogXemTime::ChonPhanBon() {
  dialog::clickSound();
  if (plotRipe()) return;
  // A non-zero mark under the plot's name means fertiliser was already used there, so the panel
  // stays shut.
  if (engine().prefs().getInt("dungphanbon" + tenDoiTuong) != 0) {
    eng::log::info("Bạn đã dùng phân bón rồi!");
    return;
  }
  showPart(kPart2, true);
  txtNamePhanBon->setText(QVRLanguage::mmmTranslation("Humus"));
  if (const NongSan* crop = DataNongSan::row(idcaytrong)) IconSanPham->setSprite(crop->iconsanpham);
  int stock = Inventory::goodsCount(engine().prefs(), Loai::spnhamay, kFertiliser);
  // Stock against the one unit needed: 3 in stock reads "3/1", none reads "0/1".
  txtSlPhanBon->setText(std::to_string(stock) + "/1");
}

// The plot fertiliser leaves stock, so the orders asking for it are checked again.
void DialogXemTime::btnDungPhanBon() {
  dialog::clickSound();
  // The unit is taken before the plot is told, so a failed take changes nothing on the plot and
  // leaves the panel open.
  if (!Inventory::takeGoods(engine().prefs(), Loai::spnhamay, kFertiliser, 1)) {
    if (Manager::instance)
      Manager::instance->ThongBaoCanvas(QVRLanguage::mmmTranslation("notenoughdungfertilizer"));
    return;
  }
  report::stockChanged(scene());
  scene().send(tenDoiTuong, "DungPhanBon");
  Close();
}

// ---- Finishing at once ----

// A ripe crop costs nothing to finish and is not finished again.
void DialogXemTime::btnSkip() {
  dialog::clickSound();
  if (plotRipe()) return;
  // The plot is finished only if the payment succeeds; otherwise the dialog stays open.
  if (finish_now::payCoins(vang)) finishPlot();
}

void DialogXemTime::btnSkipAd() {
  dialog::clickSound();
  if (plotRipe()) return;
  // The reward comes seconds later: it finishes the object the advert was asked for.
  QVRAdsManager::showRewardAdsOrNotice(adCaller_, [this, name = tenDoiTuong] {
    // The name was copied when the advert was requested, because tenDoiTuong may name another plot
    // by now. In that case the first plot is still finished, but the dialog showing the other one
    // is left open.
    scene().send(name, "DungVangQuaNhanh");
    if (tenDoiTuong == name) Close();
  });
}

void DialogXemTime::finishPlot() {
  scene().send(tenDoiTuong, "DungVangQuaNhanh");
  Close();
}

}  // namespace game
