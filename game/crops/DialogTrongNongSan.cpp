/*
 * Builds the planting dialog and runs it: a scrolling list of seed cards on the left, the details
 * of the selected crop on the right. A plot opens it by name through HienDialogTrongNongSan, a
 * card press goes to ChonHatGiong, and the plant button sends the selected crop to that plot. The
 * selected crop number and the plot name are shared by the details, the highlight and the buttons.
 * Cards are kept in catalogue order, so a card's position is its crop number.
 */
#include "game/crops/DialogTrongNongSan.h"

#include <string>

#include "engine/core/math.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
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

constexpr eng::Vec2 kCardSize{128, 140};
// Five columns of 128, four gaps of 12 and 20 of padding take 708, just within the 710 that the
// side margins of 30 leave in the 770-wide panel.
constexpr int kCardColumns = 5;
constexpr eng::Color kSelected = eng::Color::rgb(255, 222, 128);
constexpr eng::Color kGhost{0.3f, 0.26f, 0.2f, 0.5f};
// The seed picture fills the card; a padlock is a badge over the faded crop it keeps locked.
const RectSpec kSeedRect = RectSpec::fill(22, 14, 22, 42);
const RectSpec kLockRect = RectSpec::centered({54, 54}, {28, 6});
constexpr eng::Color kPriceInk = eng::Color::rgb(46, 130, 40);
constexpr eng::Color kLockInk = eng::Color::rgb(168, 62, 46);

// Without a profile the level is 0, which leaves every crop locked, since the catalogue demands an
// unlock level of at least 1.
int playerLevel() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::Level) : 0;
}

// The static empty list lets this return a reference even before the catalogue is loaded, so
// callers need no null check.
const std::vector<NongSan>& crops() {
  static const std::vector<NongSan> none;
  const DataNongSan* catalogue = DataNongSan::mmmGet();
  return catalogue ? catalogue->data : none;
}

// A picture named by its full sprite name ("emoji:🌾"), kept in proportion, letting presses through.
eng::Image* picture(eng::Node* parent, const char* name, const RectSpec& rect, const std::string& sprite) {
  eng::Image* image = eng::makeImage(parent, name, rect, sprite);
  image->setPreserveAspect(true);
  image->setRaycastTarget(false);
  return image;
}

// A sunken chip with an emoji and a value.
eng::Text* chip(eng::Node* parent, const char* name, const RectSpec& rect, const char* glyph,
                eng::Color ink) {
  eng::Image* slot = eng::makeImage(parent, name, rect, sprites::kSlot);
  slot->setRaycastTarget(false);
  dialog::makeGlyph(slot->node(), "Icon", RectSpec::at(anchor::kLeft, {44, 44}, {10, 0}), glyph);
  return dialog::makeValue(slot->node(), "Text", RectSpec::fill(60, 6, 12, 6), "", 30, ink);
}

// One seed card: the seed image (the padlock while locked, over a faded crop), its price, or the
// level that unlocks it.
void buildCard(eng::Node* list, size_t j, const NongSan& crop, DialogTrongNongSan& dialog) {
  // The press handler keeps its own copy of the number, which is also the crop number that
  // ChonHatGiong expects.
  int index = int(j);
  eng::Button* card =
      eng::makeIconButton(list, "HatGiong" + std::to_string(j), RectSpec::at(anchor::kTopLeft, kCardSize),
                          sprites::kSlot, [&dialog, index] {
                            dialog::clickSound();
                            dialog.ChonHatGiong(index);
                          });
  eng::Node* node = card->node();
  // The faded crop is made before the seed picture so that the padlock lies over it.
  picture(node, "Ghost", RectSpec::fill(20, 12, 20, 40), crop.iconShop)->setColor(kGhost);
  // One entry is added per card in crop order; refreshCard and markSelected rely on the position
  // and find the card as this picture's parent.
  dialog.mangIconUnlockHatGiong.push_back(picture(node, "Seed", kSeedRect, crop.iconShop));
  eng::Node* price = eng::makeNode(node, "Price", RectSpec::band(1, 36, -6));
  dialog::makeGlyph(price, "Icon", RectSpec::at(anchor::kLeft, {30, 30}, {16, 0}), "💵");
  dialog::makeValue(price, "Text", RectSpec::fill(48, 0, 12, 0), std::to_string(crop.giamua), 26, kPriceInk);
  // Shares the price's place at the foot of the card; refreshCard shows one of the two and writes
  // the level text.
  eng::Node* lock = eng::makeNode(node, "Lock", RectSpec::band(1, 36, -6));
  dialog::makeValue(lock, "Text", RectSpec::fill(10, 0, 10, 0), "", 24, kLockInk);
}

void buildSeeds(eng::Node* root, DialogTrongNongSan& dialog) {
  eng::Node* panel = dialog::makeTitledPanel(root, "Seeds", RectSpec::centered({770, 560}, {-215, 24}), "🌱",
                                             "crops", sprites::kButton);
  eng::Image* well = eng::makeImage(panel, "ListBg", RectSpec::fill(24, 62, 24, 24), sprites::kSlot);
  well->setRaycastTarget(false);
  eng::ScrollView* list =
      eng::makeScrollView(panel, "List", RectSpec::fill(30, 68, 30, 30), eng::ScrollView::Axis::Vertical);
  list->setEdges(eng::ScrollView::Edges::Clamped);
  auto* grid = list->content()->addComponent<eng::GridLayout>(kCardSize, eng::Vec2{12, 12});
  grid->setConstraint(eng::GridLayout::Constraint::FixedColumns, kCardColumns);
  grid->setPadding({10, 10, 10, 10});
  grid->setFitContent(true);
  // The cards are made once from the rows present now. With no catalogue yet the list stays empty,
  // and later refreshes add no cards.
  const std::vector<NongSan>& rows = crops();
  for (size_t j = 0; j < rows.size(); ++j) buildCard(list->content(), j, rows[j], dialog);
}

// Creates the detail fields without values; fillDetail writes them whenever a crop is selected.
void buildDetail(eng::Node* root, DialogTrongNongSan& dialog) {
  eng::Node* detail = eng::makePanel(root, "Detail", RectSpec::centered({380, 560}, {400, 24}))->node();
  eng::Image* frame = eng::makePanel(detail, "Frame", RectSpec::at(anchor::kTop, {180, 170}, {0, 28}));
  frame->setRaycastTarget(false);
  dialog.icon = picture(frame->node(), "icon", RectSpec::fill(22, 18, 22, 22), "");
  dialog.txtNameandAmount =
      dialog::makeValue(detail, "txtNameandAmount", RectSpec::at(anchor::kTop, {340, 48}, {0, 210}), "", 30);
  eng::Node* stats = eng::makeNode(detail, "Stats", RectSpec::at(anchor::kTop, {336, 136}, {0, 270}));
  dialog.txtPrice = chip(stats, "Price", RectSpec::at(anchor::kTopLeft, {164, 60}), "💵", kPriceInk);
  dialog.txtTime = chip(stats, "Time", RectSpec::at(anchor::kTopRight, {164, 60}), "⏱️", dialog::kInk);
  dialog.txtSanLuong =
      chip(stats, "SanLuong", RectSpec::at(anchor::kBottomLeft, {164, 60}), "🧺", dialog::kInk);
  dialog.txtExp = chip(stats, "Exp", RectSpec::at(anchor::kBottomRight, {164, 60}), "⭐", dialog::kInk);
  // Starts with no press action, because the plot is not known until HienDialogTrongNongSan
  // attaches one.
  dialog.btnTrong =
      dialog::makeGlyphButton(detail, "btnTrong", RectSpec::at(anchor::kBottom, {300, 110}, {0, -24}),
                              sprites::kButton, "🌱", "plant", {});
  dialog::makeCloseButton(detail, [&dialog] {
    dialog::clickSound();
    dialog.Close();
  });
  // The plot and crop are read at the moment of the press, so the info dialog gets the current
  // selection.
  dialog::makeInfoButton(detail, [&dialog] {
    if (DialogInfo::instance)
      DialogInfo::instance->OpenFor(dialog.tenOB, int(DialogInfo::Loai::odat), dialog.idCayTrong);
  });
}

}  // namespace

DialogTrongNongSan* DialogTrongNongSan::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogTrongNongSan>();
  // Made before the panels so that it lies behind them: a press beside a panel closes the dialog.
  eng::Button* backdrop =
      eng::makeIconButton(root, "Backdrop", RectSpec::fill(), sprites::kWhite, [dialog] { dialog->Close(); });
  backdrop->node()->getComponent<eng::Image>()->setColor(dialog::kDim);
  buildSeeds(root, *dialog);
  buildDetail(root, *dialog);
  // The dialog starts hidden, once the parts it switches have been built.
  dialog->setPartsShown(false);
  return dialog;
}

// The registered names are how other objects reach the dialog through scene messages, so renaming
// one breaks its senders. The first two unpack their argument into a plot name and a crop number.
DialogTrongNongSan::DialogTrongNongSan()
    : Dialog({.parts = kPanels, .clicks = false, .locksCamera = true, .hidesButtons = true}) {
  registerOperation("HienDialogTrongNongSan",
                    [this](const eng::Arg& plot) { HienDialogTrongNongSan(eng::argString(plot)); });
  registerOperation("ChonHatGiong", [this](const eng::Arg& crop) { ChonHatGiong(eng::argInt(crop)); });
  registerOperation("Open", &DialogTrongNongSan::Open);
  registerOperation("Close", &DialogTrongNongSan::Close);
  registerOperation("dong", &DialogTrongNongSan::dong);
  registerOperation("checkCapDohatGiong", &DialogTrongNongSan::checkCapDohatGiong);
}

// The cards exist once the builder is done, so the first refresh waits for the first frame.
void DialogTrongNongSan::start() {
  checkCapDohatGiong();
  ChonHatGiong(0);
}

void DialogTrongNongSan::HienDialogTrongNongSan(const std::string& plotName) {
  // Set before the crop is selected, because fillDetail reads this plot's level under its name.
  tenOB = plotName;
  Open();
  // Selecting the same crop again refreshes the stock and the yield, which may differ since the
  // last opening or for this plot.
  ChonHatGiong(idCayTrong);
  if (!btnTrong) return;
  // Without this, one press would also plant on every plot the dialog was opened for earlier.
  btnTrong->removeAllListeners();
  // The plot name is copied into the handler, while the crop number is read at the press, so a
  // card chosen after opening is the one planted.
  btnTrong->addListener([this, plotName] { scene().send(plotName, "trongCay", idCayTrong); });
}

// A number outside the catalogue is ignored. A locked crop only brings up a message and leaves the
// former selection: with level 3 and an unlock level of 5 the player is told to reach level 5,
// while level 5 exactly selects it.
void DialogTrongNongSan::ChonHatGiong(int crop) {
  const std::vector<NongSan>& rows = crops();
  if (crop < 0 || crop >= int(rows.size())) return;
  const NongSan& chosen = rows[size_t(crop)];
  if (playerLevel() < chosen.capmo) {
    if (Manager::instance)
      Manager::instance->ThongBaoCanvas(
          QVRLanguage::mmmTranslation("youneedtoreachlv") + " " + std::to_string(chosen.capmo) + " " +
          QVRLanguage::mmmTranslation("togrow") + " " + QVRLanguage::mmmTranslation(chosen.name));
    return;
  }
  // Must come before the two calls below, since both read the selected number.
  idCayTrong = crop;
  fillDetail(chosen);
  markSelected();
}

// The stock is looked up by idCayTrong and the rest comes from crop, so both must mean the same
// crop. Fields that were not built are skipped.
void DialogTrongNongSan::fillDetail(const NongSan& crop) {
  const eng::Prefs& prefs = engine().prefs();
  int stock = Inventory::goodsCount(prefs, Loai::nongsan, idCayTrong);
  std::string capacity = std::to_string(prefs.getInt(Inventory::kCapacity));
  if (txtNameandAmount)
    txtNameandAmount->setText(QVRLanguage::mmmTranslation(crop.name) + " ( " + std::to_string(stock) + "/" +
                              capacity + " )");
  if (txtPrice) txtPrice->setText(std::to_string(crop.giamua));
  if (txtTime) txtTime->setText(timeText(crop.time));
  // Each plot level above the first adds one unit: a base yield of 2 on a level 3 plot shows 2 +
  // (3 - 1) = 4. The saturating sums stop at the integer limits instead of overflowing.
  if (txtSanLuong)
    txtSanLuong->setText(
        std::to_string(eng::saturatingAdd(crop.sanluong, eng::saturatingSub(prefs.getInt("lv" + tenOB), 1))));
  if (txtExp) txtExp->setText(std::to_string(crop.exp));
  if (icon) icon->setSprite(crop.iconsanpham);
}

// Repaints every card, which also clears the highlight of the former selection.
void DialogTrongNongSan::markSelected() {
  for (size_t j = 0; j < mangIconUnlockHatGiong.size(); ++j) {
    eng::Node* card = mangIconUnlockHatGiong[j]->node()->parent();
    card->getComponent<eng::Image>()->setColor(int(j) == idCayTrong ? kSelected : eng::Color::white());
  }
}

void DialogTrongNongSan::checkCapDohatGiong() {
  const std::vector<NongSan>& rows = crops();
  int level = playerLevel();
  // Bounded by both lists, so neither is read past its end if cards and rows differ in number.
  for (size_t j = 0; j < mangIconUnlockHatGiong.size() && j < rows.size(); ++j)
    refreshCard(j, rows[j], level);
}

// Switches one card between its locked and open look. The child names must match those given in
// buildCard, because the results of find are used without a check.
void DialogTrongNongSan::refreshCard(size_t j, const NongSan& crop, int level) {
  bool locked = level < crop.capmo;
  eng::Image* seed = mangIconUnlockHatGiong[j];
  seed->setSprite(locked ? crop.iconShopLock : crop.iconShop);
  // The picture moves along with its sprite: the padlock is a small badge, the seed fills the
  // card.
  eng::UiRect::on(*seed->node()).set(locked ? kLockRect : kSeedRect);
  eng::Node* card = seed->node()->parent();
  card->find("Ghost")->setActive(locked);
  card->find("Price")->setActive(!locked);
  eng::Node* lock = card->find("Lock");
  lock->setActive(locked);
  // Written on each refresh, so a changed language shows at the next opening.
  lock->find("Text")->getComponent<eng::Text>()->setText(QVRLanguage::mmmTranslation("Level") + " " +
                                                         std::to_string(crop.capmo));
}

void DialogTrongNongSan::Open() {
  setPartsShown(true);
  // The player may have gained a level since the last opening, so the locks are worked out again
  // each time.
  checkCapDohatGiong();
  openingSteps(true);
}

// While the tutorial runs the panels stay up: its own steps take them down with dong().
void DialogTrongNongSan::Close() {
  PlayerInfo* player = GameData::mPlayer();
  // Without a profile the panels are hidden as usual; only a HuongDan amount above 0 keeps them
  // up. The closing steps below run in both cases.
  if (!player || player->mmmItemGetAmount(Items::HuongDan) <= 0) setPartsShown(false);
  openingSteps(false);
}

// Hides the panels whatever the HuongDan amount is, and leaves out the closing steps that Close
// runs.
void DialogTrongNongSan::dong() {
  setPartsShown(false);
}

}  // namespace game
