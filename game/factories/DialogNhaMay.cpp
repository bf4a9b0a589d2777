/*
 * Runs the window of one factory at a time: recipe cards, the production queue, an ingredient
 * panel and the buttons that spend coins. The queue lives in prefs under keys ending in the
 * factory's name: "dangsanxuat" counts the jobs, "slosanxuat" the open cells, and "idtrongnhamay"
 * and "time" with a cell number from 1 hold each job. OpenDialog() selects the factory and must
 * run before the rest; a tapped card sets the choice through btnChonSanPham(), and SanXuat()
 * checks it, writes the job, takes the ingredients and redraws.
 */
#include "game/factories/DialogNhaMay.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/horizontal_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/FarmReports.h"
#include "game/core/GameData.h"
#include "game/core/Names.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogDungVang.h"
#include "game/factories/DialogInfo.h"
#include "game/factories/NhaMay.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/storage/GoodsCatalogue.h"
#include "game/storage/Inventory.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;
namespace tutorial = shop_tutorial;

constexpr const char* kUpgradeDialog = names::kDialogUpgrade;
constexpr const char* kTruckControl = names::kControlXe;
constexpr const char* kTruck = "XeVang";
constexpr int kStepChoose = 37, kStepProduce = 38;
constexpr float kTruckHandDelay = 1;
constexpr eng::Vec2 kCard{170, 170};
// Three cards with their gaps take 3 x (170 + 24) = 582, which equals 3 x 170 + 2 x 24 + 24. One
// page turn therefore moves by exactly three cards; a change to the card or the gap keeps this as
// long as the formula stays.
constexpr float kCardGap = 24, kPagerWidth = 3 * kCard.x + 2 * kCardGap + 24;
constexpr eng::Color kEnough = eng::Color::rgb(46, 130, 40), kMissing = eng::Color::rgb(200, 50, 40);
constexpr eng::Color kChosenFrame = eng::Color::rgb(255, 210, 60);

std::string translate(const std::string& key) {
  return QVRLanguage::mmmTranslation(key);
}

// The seconds as "1 m.25 s.".
std::string minutesSeconds(int t) {
  return std::to_string(t / 60) + " m." + std::to_string(t % 60) + " s.";
}

// "m:ss" of the production tick.
std::string clockText(int t) {
  // A negative time shows as 0:00. Seconds below ten are padded, so 65 gives "1:05".
  t = std::max(0, t);
  std::string seconds = std::to_string(t % 60);
  return std::to_string(t / 60) + ":" + (seconds.size() < 2 ? "0" + seconds : seconds);
}

// The cards are built once and shared by the factories, so there must be enough for the longest
// recipe list in the table. Without a loaded table the minimum is used, and recipeCount() later
// cuts longer lists to the cards that exist.
int mostRecipes() {
  int most = DialogNhaMay::kMinRecipeButtons;
  if (const DataCongTrinh* buildings = DataCongTrinh::mmmGet())
    for (const CongTrinh& row : buildings->data) most = std::max(most, int(row.vp.size()));
  return most;
}

void setShown(eng::Node* node, bool shown) {
  if (node) node->setActive(shown);
}

DialogNhaMay::RecipeButton makeRecipeButton(eng::Node* content, int k) {
  DialogNhaMay::RecipeButton r;
  r.button = eng::makeIconButton(content, DialogNhaMay::kRecipePrefix + std::to_string(k + 1),
                                 RectSpec::at(anchor::kTopLeft, kCard), sprites::kSlot);
  eng::Node* card = r.button->node();
  r.info = eng::makeIconButton(card, "btnInfo", RectSpec::at(anchor::kTopRight, {52, 52}, {-6, 6}),
                               sprites::kButtonBlue);
  dialog::makeGlyph(r.info->node(), "Icon", RectSpec::fill(8, 8, 8, 8), "ℹ️");
  r.frame = eng::makeImage(card, "Frame", RectSpec::fill(-6, -6, -6, -6), sprites::kPanel, kChosenFrame);
  // The frame reaches 6 past the card on each side, so it is kept out of hit testing and does not
  // compete with the card's button.
  r.frame->setRaycastTarget(false);
  r.frame->node()->setSiblingIndex(1);
  r.frame->node()->setActive(false);
  r.icon = dialog::makeGlyph(card, "Icon", RectSpec::fill(26, 22, 26, 30), "");
  r.lock = eng::makeNode(card, "Lock", RectSpec::fill());
  eng::makeImage(r.lock, "Shade", RectSpec::fill(), sprites::kWhite, eng::Color{0, 0, 0, 0.45f})
      ->setRaycastTarget(false);
  dialog::makeGlyph(r.lock, "Icon", RectSpec::centered({70, 70}, {0, -12}), "🔒");
  r.lockLevel = dialog::makeValue(r.lock, "Level", RectSpec::band(1, 40, -6), "", 26, eng::Color::white());
  r.lockLevel->setOutline(dialog::kOutline, 2);
  // Cards start hidden and without actions; ShowInfo() shows and binds as many as the opened
  // factory has recipes.
  card->setActive(false);
  return r;
}

void buildRecipes(eng::Node* panel, DialogNhaMay& d) {
  d.scrollSnapRect =
      eng::makePagedScrollView(panel, "Recipes", RectSpec::at(anchor::kTop, {kPagerWidth, 200}, {0, 70}));
  d.scrollSnapRect->setPageSize(kPagerWidth);
  eng::Node* content = d.scrollSnapRect->content();
  auto* row = content->addComponent<eng::HorizontalLayout>(kCardGap);
  row->setPadding({12, 15, 12, 15});
  row->setFitContent(true);
  for (int k = 0; k < mostRecipes(); ++k) d.mangItemSx.push_back(makeRecipeButton(content, k));
  auto arrow = [&](const char* name, float x, const char* glyph, bool next) {
    dialog::makeGlyphButton(panel, name, RectSpec::at(anchor::kTop, {64, 84}, {x, 128}), sprites::kButtonBlue,
                            glyph, "", [&d, next] {
                              // The handler copies next, since the arrow's parameters end with the
                              // call, and refers to the dialog, which must outlive its buttons.
                              dialog::clickSound();
                              next ? d.scrollSnapRect->nextPage() : d.scrollSnapRect->previousPage();
                            });
  };
  arrow("btnPrev", -kPagerWidth / 2 - 44, "◀️", false);
  arrow("btnNext", kPagerWidth / 2 + 44, "▶️", true);
}

void buildActions(eng::Node* panel, DialogNhaMay& d) {
  d.txtName = dialog::makeValue(panel, "txtName", RectSpec::at(anchor::kTop, {500, 50}, {0, 284}), "", 34);
  // btnChonSanPham() points the tutorial hand at this button by kProduceName, so the node has to
  // carry that name.
  eng::Button* produce = eng::makeIconButton(panel, DialogNhaMay::kProduceName,
                                             RectSpec::at(anchor::kBottomRight, {260, 96}, {-30, -24}),
                                             sprites::kButton, [&d] { d.SanXuat(); });
  dialog::makeGlyph(produce->node(), "Icon", RectSpec::at(anchor::kLeft, {60, 60}, {18, 0}), "⚙️");
  dialog::makeLabel(produce->node(), "Text", RectSpec::fill(84, 12, 14, 14), "startproduction", 36,
                    eng::Color::white())
      ->setOutline(dialog::kOutline, 3);
  dialog::makeGlyphButton(panel, "btnUpgrade", RectSpec::at(anchor::kBottomLeft, {150, 96}, {30, -24}),
                          sprites::kButtonBlue, "⬆️", "upgrade", [&d] { d.btnNangCap(); });
}

eng::Image* makeCell(eng::Node* row, int j, DialogNhaMay& d) {
  eng::Image* cell =
      eng::makeImage(row, "Cell" + std::to_string(j),
                     RectSpec::at(anchor::kLeft, {104, 104}, {float(j) * 118, 0}), sprites::kSlot);
  eng::Image* icon = dialog::makeGlyph(cell->node(), "Icon", RectSpec::fill(14, 14, 14, 14), "");
  icon->node()->setActive(false);
  // Icons are appended in the order the cells are made, so cellIcons[j] belongs to cell j, whose
  // job is stored in prefs under the number j + 1.
  d.cellIcons.push_back(icon);
  return cell;
}

eng::Node* cellButton(eng::Node* cell, const char* name, int coins, std::function<void()> onClick) {
  // The button fills the whole cell and is added after the cell's icon. It is what the player sees
  // and taps while the cell is still to be bought.
  eng::Button* buy =
      eng::makeIconButton(cell, name, RectSpec::fill(), sprites::kButtonOrange, std::move(onClick));
  dialog::makeGlyph(buy->node(), "Icon", RectSpec::fill(24, 10, 24, 42), "🔓");
  dialog::makeValue(buy->node(), "Price", RectSpec::band(1, 36, -4), "🪙" + std::to_string(coins), 26,
                    eng::Color::white())
      ->setOutline(dialog::kOutline, 2);
  return buy->node();
}

void buildQueue(eng::Node* bar, DialogNhaMay& d) {
  d.listSx = eng::makeNode(bar, "listSx", RectSpec::at(anchor::kLeft, {340, 104}, {24, 0}));
  // The first cell has no buy button. It is kept as a field because showDetail() changes its
  // background between the busy and the idle picture.
  d.firstCell = makeCell(d.listSx, 0, d);
  eng::Image* second = makeCell(d.listSx, 1, d);
  eng::Image* third = makeCell(d.listSx, 2, d);
  d.btnMo2 = cellButton(second->node(), "btnMo2", DialogNhaMay::kSecondCellCoins, [&d] { d.MoO2(); });
  d.btnMo3 = cellButton(third->node(), "btnMo3", DialogNhaMay::kThirdCellCoins, [&d] { d.MoO3(); });
  d.btnTatSx =
      eng::makeImage(bar, "btnTatSx", RectSpec::at(anchor::kLeft, {120, 40}, {134, -62}), sprites::kButtonRed)
          ->node();
  dialog::makeLabel(d.btnTatSx, "Text", RectSpec::fill(6, 4, 6, 4), "queuefull", 22, eng::Color::white());
  d.btnTatSx->setActive(false);
  d.listSp = eng::makeNode(bar, "listSp", RectSpec::at(anchor::kLeft, {180, 110}, {516, 0}));
  eng::Node* yield = eng::makeNode(d.listSp, "0", RectSpec::at(anchor::kLeft, {90, 110}));
  d.txtSl = dialog::makeValue(yield, "Text", RectSpec::band(1, 34, 0), "", 28);
  d.imgSp = dialog::makeGlyph(yield, "Icon", RectSpec::fill(14, 4, 14, 34), "");
  eng::Node* exp = eng::makeNode(d.listSp, "1", RectSpec::at(anchor::kRight, {90, 110}));
  d.txtExp = dialog::makeValue(exp, "Text", RectSpec::band(1, 34, 0), "", 28);
  dialog::makeGlyph(exp, "Icon", RectSpec::fill(20, 10, 20, 40), "⭐");
  d.txtTime = dialog::makeValue(bar, "txtTime", RectSpec::at(anchor::kLeft, {130, 50}, {376, 0}), "", 36);
  d.btndungVang =
      eng::makeButton(
          bar, "btndungVang", RectSpec::at(anchor::kRight, {140, 90}, {-166, 0}),
          std::to_string(DialogNhaMay::kFinishCoins), [&d] { d.btnDungVang(); }, sprites::kButtonOrange)
          ->node();
  dialog::makeGlyph(d.btndungVang, "Icon", RectSpec::at(anchor::kLeft, {48, 48}, {14, 0}), "🪙");
  // The price starts at 62, just where the coin ends: 14 from the left plus 48 wide.
  eng::UiRect::on(*d.btndungVang->find("Text")).set(RectSpec::fill(62, 8, 14, 10));
  d.btnDungAd = dialog::makeGlyphButton(bar, "btnDungAd", RectSpec::at(anchor::kRight, {130, 90}, {-24, 0}),
                                        sprites::kButtonBlue, "🎬", "free", [&d] { d.btnViewAD(); })
                    ->node();
}

eng::Node* buildInfo(eng::Node* root, DialogNhaMay& d) {
  eng::Node* info = eng::makePanel(root, "Info", RectSpec::centered({560, 440}, {0, -40}))->node();
  dialog::makeCloseButton(info, [info] { info->setActive(false); });
  d.txtTen = dialog::makeValue(info, "txtTen", RectSpec::at(anchor::kTop, {460, 54}, {0, 24}), "", 38);
  dialog::makeGlyph(info, "TimeIcon", RectSpec::at(anchor::kTopLeft, {46, 46}, {40, 92}), "⏱️");
  d.txtTTTime =
      dialog::makeValue(info, "txtTTTime", RectSpec::at(anchor::kTopLeft, {190, 46}, {92, 92}), "", 30);
  dialog::makeLabel(info, "LevelLabel", RectSpec::at(anchor::kTopRight, {130, 46}, {-110, 92}), "Level", 28);
  d.txtCapMo =
      dialog::makeValue(info, "txtCapMo", RectSpec::at(anchor::kTopRight, {70, 46}, {-36, 92}), "", 30);
  eng::Node* list = eng::makeNode(info, "Ingredients", RectSpec::at(anchor::kTop, {500, 140}, {0, 170}));
  for (int i = 0; i < DialogNhaMay::kMaxIngredients; ++i) {
    DialogNhaMay::Ingredient entry;
    entry.node = eng::makeImage(list, "UIOrderItem" + std::to_string(i),
                                RectSpec::at(anchor::kLeft, {92, 136}, {float(i) * 102, 0}), sprites::kSlot)
                     ->node();
    entry.icon = dialog::makeGlyph(entry.node, "Icon", RectSpec::fill(12, 10, 12, 44), "");
    entry.text = dialog::makeValue(entry.node, "Text", RectSpec::band(1, 38, -4), "", 26);
    entry.node->setActive(false);
    // The slots are built once and reused by each recipe; ShowThongTin() fills as many as a recipe
    // needs and ignores ingredients beyond the last slot.
    d.arrUIOrderItem.push_back(entry);
  }
  info->setActive(false);
  return info;
}

// The order of the children is relied on elsewhere: backdrop 0, recipe panel 1, queue 2,
// ingredient panel 3. The constructor declares three parts, so the ingredient panel falls outside
// them and is shown and hidden through child(3).
void buildDialog(eng::Node* root, DialogNhaMay& d) {
  dialog::makeDim(root);
  eng::Node* panel = dialog::makeTitledPanel(root, "Panel", RectSpec::centered({900, 430}, {0, -96}), "🏭", "",
                                             sprites::kButtonOrange);
  d.txtTitle = panel->find("Ribbon/Title")->getComponent<eng::Text>();
  dialog::makeCloseButton(panel, [&d] { d.Close(); });
  dialog::makeInfoButton(panel, [&d] {
    // The name and row are read from the dialog at the tap, so the table opened is that of the
    // factory now on show.
    if (DialogInfo::instance)
      DialogInfo::instance->OpenFor(d.tenNhaMay, int(DialogInfo::Loai::nhamay), d.idNhaMay);
  });
  buildRecipes(panel, d);
  buildActions(panel, d);
  eng::Node* bar = eng::makePanel(root, "Queue", RectSpec::centered({1020, 150}, {0, 232}))->node();
  buildQueue(bar, d);
  buildInfo(root, d);
}

}  // namespace

DialogNhaMay* DialogNhaMay::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* d = root->addComponent<DialogNhaMay>();
  buildDialog(root, *d);
  d->showParts(false);
  return d;
}

DialogNhaMay::DialogNhaMay() : Dialog({.parts = 3, .hidesButtons = true}) {
  registerOperation("Close", &DialogNhaMay::Close);
  registerOperation("SanXuat", &DialogNhaMay::SanXuat);
  registerOperation("btnChonSanPham", [this](const eng::Arg& k) { btnChonSanPham(eng::argInt(k)); });
  registerOperation("ShowThongTin", [this](const eng::Arg& k) { ShowThongTin(eng::argInt(k)); });
  registerOperation("MoO2", &DialogNhaMay::MoO2);
  registerOperation("MoO3", &DialogNhaMay::MoO3);
  registerOperation("btnYesMoO", &DialogNhaMay::btnYesMoO);
  registerOperation("btnDungVang", &DialogNhaMay::btnDungVang);
  registerOperation("btnViewAD", &DialogNhaMay::btnViewAD);
  registerOperation("btnNangCap", &DialogNhaMay::btnNangCap);
}

// The info panel, part 3, opens only from a recipe's info button.
void DialogNhaMay::showParts(bool shown) {
  setPartsShown(shown);
  setShown(node()->child(3), false);
}

// ---- Lookups ----

const CongTrinh* DialogNhaMay::factory() const {
  const DataCongTrinh* buildings = DataCongTrinh::mmmGet();
  // A missing table or a row outside it gives null, and chosen() and recipeCount() turn that into
  // no recipe and a count of 0.
  if (!buildings || idNhaMay < 0 || idNhaMay >= buildings->rowCount()) return nullptr;
  return &buildings->data[size_t(idNhaMay)];
}

const VatPham* DialogNhaMay::chosen(int k) const {
  const CongTrinh* row = factory();
  if (!row || k < 0 || k >= int(row->vp.size())) return nullptr;
  return &row->vp[size_t(k)];
}

int DialogNhaMay::recipeCount() const {
  const CongTrinh* row = factory();
  // The smaller of the two counts is a valid index limit for both the recipes and the cards.
  return row ? std::min(int(row->vp.size()), int(mangItemSx.size())) : 0;
}

int DialogNhaMay::playerLevel() const {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::Level) : 0;
}

int DialogNhaMay::keyOf(const char* keyword) const {
  // The factory's name ends the key, so the result depends on tenNhaMay at the moment of the call.
  return engine().prefs().getInt(keyword + tenNhaMay);
}

int DialogNhaMay::stockOf(const NguyenLieu& item) const {
  if (item.loai == DataCongTrinh::Loai::tien) {
    PlayerInfo* player = GameData::mPlayer();
    return player ? player->mmmItemGetAmount(Items::Usd) : 0;
  }
  // The kind is carried from one enum to the other by its number, so both have to number the goods
  // kinds alike. Money is handled above because it is counted on the player and not in the
  // storage.
  return Inventory::goodsCount(engine().prefs(), Loai(int(item.loai)), item.id);
}

std::string DialogNhaMay::ingredientIcon(const NguyenLieu& item) const {
  if (item.loai == DataCongTrinh::Loai::tien) {
    const ItemAssets* assets = GameData::AssetData();
    return assets ? assets->mmmItemIcon(Items::Usd) : "emoji:💵";
  }
  std::optional<GoodsRow> row = GoodsCatalogue::row(Loai(int(item.loai)), item.id);
  return row ? row->iconsanpham : "";
}

std::string DialogNhaMay::productSprite(int product) const {
  return DataSanPhamNhaMay::spriteOf(product);
}

void DialogNhaMay::notice(const char* key) {
  if (Manager::instance) Manager::instance->ThongBaoCanvas(translate(key));
}

// ---- Opening and closing ----

void DialogNhaMay::OpenDialog(int id, const std::string& name) {
  setShown(txtName->node(), false);
  // These two fields decide which recipes factory() finds and which keys keyOf() reads, so they
  // have to be set before the refresh calls below.
  idNhaMay = id;
  tenNhaMay = name;
  // A choice made in the factory shown before must not carry over: with check false, SanXuat()
  // asks for a choice and showDetail() draws no preview.
  check = false;
  showDialog();
  setShown(node()->child(3), false);
  if (const CongTrinh* row = factory()) txtTitle->setText(translate(row->name));
  refreshCellButtons();
  ShowInfo();
  showDetail();
  engine().prefs().setString("chon", name);
  if (scrollSnapRect) scrollSnapRect->setPage(0, true);
}

void DialogNhaMay::refreshCellButtons() {
  int n = keyOf("slosanxuat");
  // With one open cell both buy buttons show, with two just the third cell's, with three neither.
  setShown(btnMo2, n <= 1);
  setShown(btnMo3, n <= 2);
}

// Every button past this factory's recipes is hidden and unbound, so none can reach past its list.
void DialogNhaMay::Close() {
  // While the tutorial runs, the method ends here: the choice stays set and the cards stay bound.
  if (tutorial::running()) return openingSteps(false);
  check = false;
  hideDialog();
  setShown(node()->child(3), false);
  for (RecipeButton& r : mangItemSx) {
    r.button->removeAllListeners();
    r.info->removeAllListeners();
    r.button->node()->setActive(false);
  }
}

void DialogNhaMay::ShowInfo() {
  int count = recipeCount(), level = playerLevel();
  for (size_t k = 0; k < mangItemSx.size(); ++k) {
    RecipeButton& r = mangItemSx[k];
    // The listeners are removed before new ones are added, because a refresh of a bound card would
    // otherwise make one tap act twice.
    r.button->removeAllListeners();
    r.info->removeAllListeners();
    r.frame->node()->setActive(false);
    bool exists = int(k) < count;
    r.button->node()->setActive(exists);
    if (!exists) continue;
    // The pointer can be used without a null test, since k is below recipeCount() and so lies
    // inside the recipe list.
    const VatPham& item = *chosen(int(k));
    // A locked card is still bound: its info button works, and btnChonSanPham() turns down the
    // choice by the same level test.
    bool locked = level < item.capmo;
    r.icon->setSprite(locked ? item.iconLock : item.iconOpen);
    r.lock->setActive(locked);
    r.lockLevel->setText(translate("Level") + " " + std::to_string(item.capmo));
    int index = int(k);
    r.button->addListener([this, index] { btnChonSanPham(index); });
    r.info->addListener([this, index] { ShowThongTin(index); });
  }
}

// ---- Queue ----

void DialogNhaMay::showDetail() {
  int n = keyOf("dangsanxuat");
  // Every icon is cleared first, which also removes a preview that highlight() left in a free
  // cell.
  for (eng::Image* icon : cellIcons) icon->node()->setActive(false);
  bool busy = n > 0;
  setShown(listSp, busy);
  setShown(txtTime->node(), busy);
  setShown(btndungVang, busy);
  setShown(btnDungAd, busy);
  firstCell->setSprite(busy ? dangsx : khongsx);
  if (busy) {
    eng::Prefs& prefs = engine().prefs();
    const VatPham* head = nullptr;
    for (int j = 0; j < std::min(n, int(cellIcons.size())); ++j) {
      // Prefs number the cells from 1 and the icons from 0, so j = 0 reads "idtrongnhamay1" plus
      // the name. The stored value is a place in the factory's recipe list, not a product id; one
      // that no longer fits the list leaves its cell empty.
      const VatPham* item = chosen(prefs.getInt("idtrongnhamay" + std::to_string(j + 1) + tenNhaMay));
      if (!item) continue;
      if (j == 0) head = item;
      cellIcons[size_t(j)]->setSprite(productSprite(item->idvatpham));
      cellIcons[size_t(j)]->node()->setActive(true);
    }
    if (head) {
      imgSp->setSprite(productSprite(head->idvatpham));
      txtSl->setText("x" + std::to_string(head->sanluong));
      txtExp->setText("+" + std::to_string(head->exp));
    }
    showTime(keyOf("time1"));
  }
  // The loop above cleared the preview, so it is drawn again for a chosen recipe. With three jobs
  // there is no further cell to preview in.
  if (check && n <= 2) highlight(idtrongNM);
  refreshQueueFull();
}

void DialogNhaMay::showTime(int seconds) {
  if (txtTime) txtTime->setText(clockText(seconds));
}

void DialogNhaMay::refreshQueueFull() {
  // The sign shows when the jobs have reached the open cells, for example 1 job with 1 cell, even
  // if more cells could still be bought.
  setShown(btnTatSx, keyOf("dangsanxuat") >= keyOf("slosanxuat"));
}

// ---- Choosing ----

void DialogNhaMay::btnChonSanPham(int k) {
  if (tutorial::step() == kStepChoose) tutorial::handOn(kProduceName);
  const VatPham* item = chosen(k);
  dialog::clickSound();
  // A locked or missing recipe leaves the earlier choice, its frame and dem as they were.
  if (!item || playerLevel() < item->capmo) return;
  idtrongNM = k;
  setShown(node()->child(3), false);
  setShown(txtName->node(), true);
  check = true;
  txtTen->setText(translate(item->namevp));
  txtName->setText(translate(item->namevp));
  highlight(k);
  // dem counts the ingredients in sufficient stock, and SanXuat() compares it with the length of
  // the list. With three ingredients of which two suffice, dem is 2 and production is refused.
  dem = 0;
  for (const NguyenLieu& need : item->nl) dem += stockOf(need) >= need.sl ? 1 : 0;
}

// The chosen card is framed, and the next free queue cell previews it.
void DialogNhaMay::highlight(int k) {
  for (size_t j = 0; j < mangItemSx.size(); ++j) mangItemSx[j].frame->node()->setActive(int(j) == k);
  int n = keyOf("dangsanxuat");
  const VatPham* item = chosen(k);
  // The jobs fill cells 0 to n - 1, so n is the index of the next free one, and the preview has a
  // place just for n from 0 to 2.
  if (!item || n < 0 || n > 2 || n >= int(cellIcons.size())) return;
  cellIcons[size_t(n)]->setSprite(item->iconLock);
  // The preview shows if that cell has been opened. With 1 job and 1 open cell, 1 < 1 fails and
  // the icon stays hidden behind the buy button.
  cellIcons[size_t(n)]->node()->setActive(n < keyOf("slosanxuat"));
}

void DialogNhaMay::ShowThongTin(int k) {
  const VatPham* item = chosen(k);
  if (!item) return;
  setShown(node()->child(3), true);
  // A recipe with fewer ingredients than the one shown before would otherwise keep the extra
  // slots.
  for (Ingredient& entry : arrUIOrderItem) entry.node->setActive(false);
  txtTen->setText(translate(item->namevp));
  // The time depends on the factory's level as well as on the recipe, and SanXuat() uses the same
  // call, so the time shown matches the one that will be stored.
  txtTTTime->setText(minutesSeconds(NhaMay::productionSeconds(*item, keyOf("lv"))));
  txtCapMo->setText(std::to_string(item->capmo));
  for (size_t i = 0; i < item->nl.size() && i < arrUIOrderItem.size(); ++i) {
    const NguyenLieu& need = item->nl[i];
    Ingredient& entry = arrUIOrderItem[i];
    int have = stockOf(need);
    entry.icon->setSprite(ingredientIcon(need));
    bool money = need.loai == DataCongTrinh::Loai::tien;
    // Goods show stock and need, so 3 in store for a need of 5 reads "3/5" in the missing colour.
    // Money shows just the cost, yet its colour follows the player's balance in the same way.
    entry.text->setText(money ? std::to_string(need.sl)
                              : std::to_string(have) + "/" + std::to_string(need.sl));
    entry.text->setColor(have >= need.sl ? kEnough : kMissing);
    entry.node->setActive(true);
  }
  dialog::clickSound();
}

// ---- Producing ----

void DialogNhaMay::SanXuat() {
  const VatPham* item = chosen(idtrongNM);
  // The three tests come before anything is written, so a refused order leaves the queue and the
  // stock untouched.
  if (!check || !item) return notice("yhnselectedaitem");
  if (keyOf("dangsanxuat") >= keyOf("slosanxuat")) return notice("notenoughprocell");
  if (dem != int(item->nl.size())) return notice("notenoughmaterial");
  eng::Prefs& prefs = engine().prefs();
  // The new job goes behind the existing ones: with 1 job queued p is 2, and the keys written are
  // "idtrongnhamay2" and "time2" plus the name.
  int p = keyOf("dangsanxuat") + 1;
  int seconds = NhaMay::productionSeconds(*item, keyOf("lv"));
  prefs.setInt("dangsanxuat" + tenNhaMay, p);
  prefs.setInt("idtrongnhamay" + std::to_string(p) + tenNhaMay, idtrongNM);
  prefs.setInt("time" + std::to_string(p) + tenNhaMay, seconds);
  // The factory is told at once when its queue was empty. A job placed behind another is just
  // written to prefs here.
  if (p == 1) {
    prefs.setInt("time1" + tenNhaMay, seconds);
    scene().send(tenNhaMay, "sanxuat", idtrongNM);
  }
  // The count was raised before this call, so the renewed choice inside it previews the recipe in
  // the cell after the new job.
  truNguyenLieu();
  showDetail();
  if (tutorial::step() != kStepProduce) return;
  scene().send(kTruckControl, "xongnhanh");
  // During the tutorial Close() returns before hiding the dialog, so showParts(false) has to do
  // it.
  Close();
  showParts(false);
  startRoutine(handOnTruckLater());
}

eng::Routine DialogNhaMay::handOnTruckLater() {
  // The wait comes before the camera moves, and SanXuat() goes on without waiting for this
  // routine.
  co_await eng::wait(kTruckHandDelay);
  tutorial::cameraTo(kTruck);
  tutorial::handAt(kTruck);
}

void DialogNhaMay::truNguyenLieu() {
  const VatPham* item = chosen(idtrongNM);
  if (!item) return;
  eng::Prefs& prefs = engine().prefs();
  for (const NguyenLieu& need : item->nl) {
    if (need.loai == DataCongTrinh::Loai::tien) {
      // Spending is an addition of a negative amount, here and for the coins below.
      if (Manager::instance) Manager::instance->TangUsd(-need.sl);
    } else {
      Inventory::takeGoods(prefs, Loai(int(need.loai)), need.id, need.sl);
    }
  }
  report::stockChanged(scene());
  // Choosing the same recipe again recounts dem against what is left. If 3 of a single ingredient
  // are needed and 5 were in store, 2 remain, dem drops to 0 and the next tap on produce is
  // refused.
  btnChonSanPham(idtrongNM);
  if (!btnSetting::instance) return;
  if (idNhaMay == DataCongTrinh::kFirstFactory)
    btnSetting::instance->nhamayxay();
  else if (idNhaMay == 3 || idNhaMay == 4)
    btnSetting::instance->siloAndcomposer();
  else
    btnSetting::instance->Fire();
}

// ---- Queue cells ----

void DialogNhaMay::MoO2() {
  // The test is for exactly one open cell, and for exactly two in MoO3(), so cells are bought in
  // order: the third cell's button does nothing until the second is open.
  if (keyOf("slosanxuat") == 1) openCellConfirmation("dywtu10gtutb", kSecondCellCoins);
}

void DialogNhaMay::MoO3() {
  if (keyOf("slosanxuat") == 2) openCellConfirmation("dywtu20gtutb", kThirdCellCoins);
}

void DialogNhaMay::openCellConfirmation(const char* questionKey, int coins) {
  DialogDungVang* confirm = DialogDungVang::instance;
  if (!confirm) return;
  confirm->Open(translate(questionKey));
  // The confirmation is shared and keeps its listeners between openings. Without the removal, a
  // question asked twice would run the purchase twice on one Yes.
  confirm->btnCo->removeAllListeners();
  confirm->btnCo->addListener([this] { btnYesMoO(); });
  // The price is kept in the field because btnYesMoO() takes no arguments and reads it when Yes is
  // tapped.
  vangMoO = coins;
}

void DialogNhaMay::btnYesMoO() {
  PlayerInfo* player = GameData::mPlayer();
  // The count is read again at the tap, and the limit is tested before the coins, so no payment is
  // made once the cells are complete.
  int n = keyOf("slosanxuat");
  if (player && n < NhaMay::kMaxCells && player->isItemEnough(Items::Coin, vangMoO, false, true)) {
    if (Manager::instance) Manager::instance->TangCoin(-vangMoO);
    // The confirmation is closed here once the purchase goes through; a refused one does not reach
    // this line.
    if (DialogDungVang::instance) DialogDungVang::instance->Close();
    engine().prefs().setInt("slosanxuat" + tenNhaMay, n + 1);
    refreshCellButtons();
    // A preview that had no open cell now gets one: with 1 job and cells going from 1 to 2, cell
    // index 1 passes the test in highlight().
    if (check) highlight(idtrongNM);
  }
  // A new cell can end the full state: 1 job against 2 cells takes the sign away.
  refreshQueueFull();
}

// ---- Finishing at once ----

void DialogNhaMay::finishHead() {
  // Just the time left of the first job is set to 0; its entry and the job count stay in prefs, so
  // the queue is not moved on here.
  engine().prefs().setInt("time1" + tenNhaMay, 0);
  sparkleAtFactory();
  Close();
}

void DialogNhaMay::sparkleAtFactory() {
  eng::Node* at = scene().find(tenNhaMay);
  // The effect is placed at the factory's child 1. If the factory or that child is missing, there
  // is no sparkle and the finishing still counts.
  eng::Node* picture = at ? at->child(1) : nullptr;
  if (picture && Manager::instance) Manager::instance->buff(picture->position().x, picture->position().y, 0);
}

void DialogNhaMay::btnDungVang() {
  PlayerInfo* player = GameData::mPlayer();
  // The tests run from left to right: an idle factory costs nothing, and the player is known to
  // exist before the coins are checked.
  if (keyOf("dangsanxuat") <= 0 || !player || !player->isItemEnough(Items::Coin, kFinishCoins, false, true))
    return;
  engine().prefs().setInt("time1" + tenNhaMay, 0);
  if (Manager::instance) Manager::instance->TangCoin(-kFinishCoins);
  sparkleAtFactory();
  Close();
}

void DialogNhaMay::btnViewAD() {
  dialog::clickSound();
  // The name is copied because the dialog may serve another factory by the time the reward comes.
  std::string name = tenNhaMay;
  QVRAdsManager::showRewardAdsOrNotice(adCaller_, [this, name] {
    // The job may have ended while the advert ran; with an empty queue there is nothing to finish
    // and the stored time is left alone.
    if (engine().prefs().getInt("dangsanxuat" + name) <= 0) return;
    // finishHead() works on the factory named in this field, so it is pointed back at the one the
    // advert was watched for.
    tenNhaMay = name;
    finishHead();
  });
}

void DialogNhaMay::btnNangCap() {
  dialog::clickSound();
  // An upgrade is refused while jobs are queued; their stored times were worked out from the level
  // at which they were ordered.
  if (keyOf("dangsanxuat") != 0) return notice("cupnow");
  scene().send(kUpgradeDialog, "Open");
}

}  // namespace game
