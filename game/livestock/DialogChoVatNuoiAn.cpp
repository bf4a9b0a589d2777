/*
 * Builds and drives the dialog in which a hungry pen is fed. A pen calls Open with its name and
 * then chonThucAn with its kind, which fills the panel with the stock, meal time and yields of
 * that feed. The player may look at other unlocked feeds, but the feed button only sends the
 * request on when the shown feed is the pen's own. The pen itself takes the goods, starts the meal
 * and closes the dialog. The link between them is the pen's name, used to find it, to read its
 * level and to send it the request.
 */
#include "game/livestock/DialogChoVatNuoiAn.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/core/GameData.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogInfo.h"
#include "game/livestock/ChuongVatNuoi.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/storage/Inventory.h"
#include "game/ui/DialogParts.h"
#include "game/ui/TimeTexts.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

// Covers the dim, the "bg" part with the panel and the "Feeds" part, which mmmBuild puts under the
// root; a further part there needs a higher number.
constexpr size_t kParts = 3;
constexpr eng::Color kChosen = eng::Color::rgb(150, 230, 110);  // the slot of the feed on show

// Without a profile the amount is 0. As capmo is at least 1, the feeds then show as locked, and
// Close is not held back.
int playerAmount(Items kind) {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(kind) : 0;
}

std::string manurePicture() {
  return DataSanPhamNhaMay::spriteOf(DataSanPhamNhaMay::kManure);
}

void notice(const std::string& text) {
  if (Manager::instance) Manager::instance->ThongBaoCanvas(text);
}

// A slot with a glyph and a value under it.
eng::Text* addYield(eng::Node* parent, const char* name, float x, eng::Image** glyph,
                    const std::string& sprite) {
  eng::Image* slot =
      eng::makeImage(parent, name, RectSpec::at(anchor::kLeft, {104, 104}, {x, 0}), sprites::kSlot);
  slot->setRaycastTarget(false);
  eng::Image* icon = dialog::makeGlyph(slot->node(), "Icon", RectSpec::fill(14, 10, 14, 24), sprite);
  // The glyph is handed back only where the picture changes with the feed; the experience slot
  // passes null because its star stays the same.
  if (glyph) *glyph = icon;
  eng::Text* value =
      dialog::makeValue(slot->node(), "Value", RectSpec::band(1, 34, -2), "", 28, eng::Color::white());
  value->setOutline(dialog::kOutline, 3);
  return value;
}

void buildMeal(eng::Node* panel, DialogChoVatNuoiAn& dialog) {
  // Slots are 104 wide with gaps of 12: the arrow starts at 104 + 12 = 116 and, being 56 wide,
  // puts the product at 116 + 56 + 12 = 184. The next slots follow in steps of 116.
  eng::Node* meal = eng::makeNode(panel, "Meal", RectSpec::at(anchor::kTop, {620, 110}, {0, 104}));
  dialog.txtslNl = addYield(meal, "ThucAn", 0, &dialog.imgNL, "");
  dialog::makeGlyph(meal, "Arrow", RectSpec::at(anchor::kLeft, {56, 56}, {116, 0}), "➡️");
  dialog.txtslSP1 = addYield(meal, "SanPham", 184, &dialog.imgSP1, "");
  eng::Image* manure = nullptr;
  dialog.txtslSP2 = addYield(meal, "Phan", 300, &manure, "");
  // Manure is the same good for all kinds, so its picture is set once here and the dialog keeps no
  // pointer to it.
  manure->setSprite(manurePicture());
  dialog.txtExp = addYield(meal, "Exp", 416, nullptr, "⭐");
  eng::Node* timer = eng::makeNode(panel, "Time", RectSpec::at(anchor::kTop, {240, 50}, {0, 226}));
  dialog::makeGlyph(timer, "Icon", RectSpec::at(anchor::kLeft, {46, 46}), "⏳");
  dialog.txttime = dialog::makeValue(timer, "txttime", RectSpec::fill(54, 0, 0, 0), "", 32);
}

void buildFeeds(eng::Node* part, DialogChoVatNuoiAn& dialog) {
  eng::Node* row = eng::makeNode(part, "ThucAn", RectSpec::centered({660, 120}, {0, 250}));
  for (int k = 0; k < DialogChoVatNuoiAn::kFeeds; ++k) {
    // The index is captured by value, so each button keeps its own k after the loop has moved on.
    // With a step of 112, the sixth slot starts at 560 and ends at 660, exactly the row's width.
    eng::Button* feed = eng::makeIconButton(row, "btnThucAn" + std::to_string(k),
                                            RectSpec::at(anchor::kLeft, {100, 100}, {float(k) * 112, 0}),
                                            sprites::kSlot, [&dialog, k] {
                                              dialog::clickSound();
                                              dialog.chonThucAn(k);
                                            });
    dialog.mangIcon[size_t(k)] = dialog::makeGlyph(feed->node(), "Icon", RectSpec::fill(14, 14, 14, 14), "");
  }
}

}  // namespace

DialogChoVatNuoiAn* DialogChoVatNuoiAn::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogChoVatNuoiAn>();
  dialog::makeDim(root);
  eng::Node* part = eng::makeNode(root, "bg", RectSpec::fill());
  eng::Node* panel = eng::makePanel(part, "bg", RectSpec::centered({700, 400}, {0, -60}))->node();
  dialog::makeCloseButton(panel, [dialog] {
    dialog::clickSound();
    dialog->Close();
  });
  dialog->txtName =
      dialog::makeValue(panel, "txtName", RectSpec::at(anchor::kTop, {560, 56}, {0, 34}), "", 36);
  buildMeal(panel, *dialog);
  eng::Button* feed = eng::makeButton(panel, "btnChoAn", RectSpec::at(anchor::kBottom, {240, 86}, {0, -28}),
                                      "feed", [dialog] {
                                        dialog::clickSound();
                                        dialog->btnChoAn();
                                      });
  feed->node()->find("Text")->addComponent<QVRUILanguage>("feed");
  dialog::makeInfoButton(panel, [dialog] {
    // The pen's name and kind are read from the dialog at the click, not when it is built, since
    // one dialog serves all pens.
    if (DialogInfo::instance)
      DialogInfo::instance->OpenFor(dialog->tenChuong, int(DialogInfo::Loai::chuongvatnuoi),
                                    dialog->idChuong);
  });
  dialog::makeGlyphButton(panel, "btnUpgrade", RectSpec::at(anchor::kBottomLeft, {150, 86}, {30, -28}),
                          sprites::kButtonBlue, "⬆️", "upgrade", [dialog] {
                            dialog::clickSound();
                            // No pen is named here: the pen has already sent its name to the
                            // upgrade dialog with "Chon" when it was tapped.
                            dialog->scene().send(names::kDialogUpgrade, "Open");
                          });
  buildFeeds(eng::makeNode(root, "Feeds", RectSpec::fill()), *dialog);
  // The dialog is built once with its parts hidden, and Open shows them.
  dialog->setPartsShown(false);
  return dialog;
}

DialogChoVatNuoiAn::DialogChoVatNuoiAn() : Dialog({.parts = kParts, .clicks = false, .hidesButtons = true}) {
  registerOperation("Close", &DialogChoVatNuoiAn::Close);
  registerOperation("dong", &DialogChoVatNuoiAn::dong);
  registerOperation("btnChoAn", &DialogChoVatNuoiAn::btnChoAn);
  // This operation takes an argument, so a lambda turns it into the feed's index first.
  registerOperation("chonThucAn", [this](const eng::Arg& id) { chonThucAn(eng::argInt(id)); });
}

void DialogChoVatNuoiAn::Open(const std::string& name) {
  // The name is stored even if no pen is found, but idChuong then keeps its earlier value. No feed
  // is chosen here; the caller does that next.
  tenChuong = name;
  eng::Node* pen = scene().find(name);
  auto* chuong = pen ? pen->getComponent<ChuongVatNuoi>() : nullptr;
  if (chuong) idChuong = chuong->idchuong;
  CheckUnLock();
  showDialog();
}

void DialogChoVatNuoiAn::CheckUnLock() {
  // Done at each opening, because the player's level may have risen since. A feed with capmo 2
  // shows its lock at level 1 and its own picture from level 2.
  int level = playerAmount(Items::Level);
  for (int k = 0; k < kFeeds; ++k) {
    const VatNuoi* row = DataVatNuoi::row(k);
    if (row && mangIcon[size_t(k)])
      mangIcon[size_t(k)]->setSprite(level < row->capmo ? row->iconThucanLock : row->iconThucAn);
  }
}

void DialogChoVatNuoiAn::chonThucAn(int id) {
  const VatNuoi* row = DataVatNuoi::row(id);
  if (!row) return;
  // A locked feed only gives a notice: idthucan, the highlight and the texts stay with the feed
  // chosen before.
  if (playerAmount(Items::Level) < row->capmo) {
    return notice(QVRLanguage::mmmTranslation(row->nameThucan) + " " +
                  QVRLanguage::mmmTranslation("unlockwhenrealevel") + " " + std::to_string(row->capmo));
  }
  idthucan = id;
  // The icon sits inside its button, so the frame to colour is the image on the icon's parent.
  // White restores a slot's normal look.
  for (int k = 0; k < kFeeds; ++k)
    if (eng::Node* slot = mangIcon[size_t(k)] ? mangIcon[size_t(k)]->node()->parent() : nullptr)
      if (auto* frame = slot->getComponent<eng::Image>())
        frame->setColor(k == id ? kChosen : eng::Color::white());
  eng::Prefs& prefs = engine().prefs();
  // The text pairs the feed in stock with the barn's capacity, not with the five units a meal
  // takes: 8 in a barn of 50 reads "( 8/50 )".
  int stock = Inventory::goodsCount(prefs, Loai::spnhamay, DataVatNuoi::feedOf(id));
  txtName->setText(QVRLanguage::mmmTranslation(row->nameThucan) + " ( " + std::to_string(stock) + "/" +
                   std::to_string(prefs.getInt(std::string(Inventory::kCapacity))) + " )");
  txttime->setText(timeText(row->time));
  txtslNl->setText(std::to_string(DataVatNuoi::kMealFeed));
  // The yields use the pen's level even when the feed on show belongs to another kind. The sums
  // match products() and manure() of the pen, so the preview agrees with what a collection gives.
  int level = prefs.getInt("lv" + tenChuong);
  txtslSP1->setText(std::to_string(row->sanluong + level - 1));
  txtslSP2->setText(std::to_string(row->sanluongphan + level - 1));
  txtExp->setText(std::to_string(row->exp));
  imgNL->setSprite(row->iconThucAn);
  imgSP1->setSprite(row->iconsanpham);
}

void DialogChoVatNuoiAn::btnChoAn() {
  // Kinds and feeds share one index, so equal numbers mean the right feed. Hunger and stock are
  // left for the pen to check when it receives the request.
  if (idChuong != idthucan) return notice(QVRLanguage::mmmTranslation("petscannoteatthisfood"));
  scene().send(tenChuong, "choVatNuoiAn");
}

void DialogChoVatNuoiAn::Close() {
  // While the HuongDan amount is above zero the dialog stays open, so that a tap on the close
  // button cannot interrupt the guided feeding. Code that must hide it even then calls dong.
  if (playerAmount(Items::HuongDan) > 0) return;
  dong();
}

void DialogChoVatNuoiAn::dong() {
  hideDialog();
}

}  // namespace game
