/*
 * Runs three pages of the shop: decorations, the exchange of coins for usd, and produce. On each
 * page a select method copies the choice and its price into fields, and the buy method works from
 * those fields, so a selection has to come first; start makes the initial one. onEnable does
 * nothing until start has run and afterwards refreshes what may have changed while the page was
 * hidden. Buying produce or usd settles at once, while a decoration is created here and told which
 * currency was chosen.
 */
#include "game/build/ShopPages.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build/DataTrangTri.h"
#include "game/build/DialogShop.h"
#include "game/build/VatTrangTri.h"
#include "game/core/FarmReports.h"
#include "game/core/GameData.h"
#include "game/crops/DataNongSan.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/storage/Inventory.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"

namespace game {

namespace {

void setText(eng::Text* text, const std::string& value) {
  if (text) text->setText(value);
}

std::string translate(const std::string& key) {
  return QVRLanguage::mmmTranslation(key);
}

int amount(Items kind) {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(kind) : 0;
}

// A missing player counts as not having enough, so the purchases that check through here stop.
bool enough(Items kind, int n, bool notice) {
  PlayerInfo* player = GameData::mPlayer();
  return player && player->isItemEnough(kind, n, false, notice);
}

// Accepts a null node or a missing child and gives null, which setText ignores; callers can chain
// the two without checks.
eng::Text* childText(eng::Node* node, size_t index) {
  eng::Node* c = node ? node->child(index) : nullptr;
  return c ? c->getComponent<eng::Text>() : nullptr;
}

void frame(eng::Node* entry, const std::string& sprite) {
  if (auto* image = entry ? entry->getComponent<eng::Image>() : nullptr) image->setSprite(sprite);
}

}  // namespace

// ---- Decorations ----

ShopDeco::ShopDeco() {
  registerOperation("selectDeco", [this](const eng::Arg& id) { selectDeco(eng::argInt(id)); });
  registerOperation("ButtonBuyByCoin", &ShopDeco::ButtonBuyByCoin);
  registerOperation("ButtonBuyByUsd", &ShopDeco::ButtonBuyByUsd);
}

void ShopDeco::start() {
  started_ = true;
  set();
  showTien();
  const Trangtri* first = DataTrangTri::row(0);
  if (first) selectDeco(0);
}

void ShopDeco::onEnable() {
  if (!started_) return;
  showTien();
  selectDeco(idTrangTri);  // the level tick may have changed
}

// Entry j shows catalogue row j, with the name in child 0 and the picture in child 1. An entry
// without a row keeps what it had.
void ShopDeco::set() {
  for (size_t j = 0; j < mangTrangTri.size(); ++j) {
    const Trangtri* r = DataTrangTri::row(int(j));
    if (!r) continue;
    setText(childText(mangTrangTri[j], 0), translate(r->name));
    eng::Node* picture = mangTrangTri[j]->child(1);
    if (auto* image = picture ? picture->getComponent<eng::Image>() : nullptr) image->setSprite(r->iconshop);
  }
}

void ShopDeco::showTien() {
  setText(txtTotalCoin, std::to_string(amount(Items::Coin)));
  setText(txtTotalUsd, std::to_string(amount(Items::Usd)));
}

std::string ShopDeco::buildTime(int seconds) {
  seconds = std::max(0, seconds);
  return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

// Stores the price and level that buy checks later. An unknown id returns before anything changes,
// so the previous selection stays whole.
void ShopDeco::selectDeco(int id) {
  const Trangtri* r = DataTrangTri::row(id);
  if (!r) return;
  idTrangTri = id;
  coin = r->giamuacoin;
  usd = r->giamuausd;
  capmo = r->capmo;
  setText(txtName, translate(r->name));
  setText(txtLevel, translate("Level") + ": " + std::to_string(r->capmo));
  setText(txtUsd, std::to_string(r->giamuausd));
  setText(txtCoin, std::to_string(r->giamuacoin));
  setText(txtTimeXay, buildTime(r->timexay));
  setText(txtExp, "+ " + std::to_string(r->exp));
  if (tickLevel) tickLevel->setActive(amount(Items::Level) >= r->capmo);
  if (imgIcon) imgIcon->setSprite(r->iconshop);
  for (size_t j = 0; j < mangTrangTri.size(); ++j) frame(mangTrangTri[j], int(j) == id ? select : unselect);
}

void ShopDeco::ButtonBuyByCoin() {
  buy(false);
}
void ShopDeco::ButtonBuyByUsd() {
  buy(true);
}

// Checks the level first, then the money of the chosen currency, each with a notice on failure. No
// money is taken here: the new object receives the currency choice through checkUsd.
void ShopDeco::buy(bool withUsd) {
  dialog::clickSound();
  if (!DataTrangTri::row(idTrangTri)) return;
  if (!enough(Items::Level, capmo, true)) return;
  if (withUsd ? !enough(Items::Usd, usd, true) : !enough(Items::Coin, coin, true)) return;
  eng::Camera* camera = engine().mainCamera();
  // The object appears where the camera stands, or at the origin when there is no camera; its
  // depth is kUsdDepth either way.
  eng::Vec3 at = camera ? camera->node()->position() : eng::Vec3{};
  std::string counter = "sltrangtri" + std::to_string(idTrangTri);
  std::string name =
      VatTrangTri::kFamily + std::to_string(idTrangTri) + std::to_string(engine().prefs().getInt(counter));
  eng::Node* made = instantiateAt(rowTemplate(VatTrangTri::kFamily, idTrangTri), scene(), nullptr, name,
                                  {at.x, at.y, kUsdDepth});
  // When nothing could be created, the shop stays open and no message is sent.
  if (!made) return;
  made->send("BeginMove");
  made->send("checkTrung");
  made->send("checkUsd", withUsd);
  showTien();
  if (DialogShop::instance) DialogShop::instance->Close();
}

// ---- Exchange ----

ShopBank::ShopBank() {
  registerOperation("SelectUSD", [this](const eng::Arg& usd) { SelectUSD(eng::argInt(usd)); });
  registerOperation("btnBuy", &ShopBank::btnBuy);
}

void ShopBank::start() {
  started_ = true;
  setTien();
  SelectUSD(kRates[0].usd);
}

void ShopBank::onEnable() {
  if (started_) setTien();
}

// A result of 0 means the amount is not in kRates, and SelectUSD relies on that to ignore it.
int ShopBank::coinsFor(int usd) {
  for (const Rate& r : kRates)
    if (r.usd == usd) return r.coin;
  return 0;
}

void ShopBank::SelectUSD(int usd) {
  int price = coinsFor(usd);
  if (price == 0) return;
  chonsoTien = usd;
  coin = price;
  setText(txtUsd1, std::to_string(usd) + " " + translate("Usd"));
  setText(txtUsd2, std::to_string(usd));
  setText(txtCoin, std::to_string(coin));
  // Stops at the shorter of the two lists, so a layout with fewer frames than rates is fine.
  for (size_t j = 0; j < mangRate.size() && j < kRates.size(); ++j)
    frame(mangRate[j], kRates[j].usd == usd ? select : unselect);
}

void ShopBank::btnBuy() {
  dialog::clickSound();
  // The zero check covers a press before a rate was selected.
  if (coin <= 0 || !enough(Items::Coin, coin, true)) return;
  Manager* manager = Manager::instance;
  // Tested before either amount changes, so coins are not taken without the usd being given.
  if (!manager) return;
  manager->TangCoin(-coin);
  manager->TangUsd(chonsoTien);
  setTien();
}

void ShopBank::setTien() {
  setText(txtTotalUSD, std::to_string(amount(Items::Usd)));
  setText(txtTotalCoin, std::to_string(amount(Items::Coin)));
}

// ---- Produce ----

ShopNongSan::ShopNongSan() {
  registerOperation("selectItem", [this](const eng::Arg& id) { selectItem(eng::argInt(id)); });
  registerOperation("btnCong", &ShopNongSan::btnCong);
  registerOperation("btntru", &ShopNongSan::btntru);
  registerOperation("btnBuy", &ShopNongSan::btnBuy);
}

void ShopNongSan::start() {
  started_ = true;
  setName();
  selectItem(0);
  setTien();
}

void ShopNongSan::onEnable() {
  if (!started_) return;
  // Refreshes counts and money without selecting again, because selectItem would reset the chosen
  // quantity.
  checkSoLuong();
  refreshBarn();
  setTien();
}

void ShopNongSan::setName() {
  auto fill = [](eng::Node* entry, const std::string& product, const std::string& icon) {
    setText(childText(entry, 0), translate(product));
    eng::Node* picture = entry ? entry->child(1) : nullptr;
    if (auto* image = picture ? picture->getComponent<eng::Image>() : nullptr) image->setSprite(icon);
  };
  for (size_t j = 0; j < mangNongSan.size(); ++j)
    if (const NongSan* crop = DataNongSan::row(int(j)))
      fill(mangNongSan[j], crop->product, crop->iconsanpham);
  for (size_t i = 0; i < mangQua.size(); ++i)
    if (const CayLauNamRow* fruit = DataCayLauNam::row(int(i)))
      fill(mangQua[i], fruit->product, fruit->iconsanpham);
  checkSoLuong();
}

void ShopNongSan::checkSoLuong() {
  const eng::Prefs& prefs = engine().prefs();
  auto show = [](eng::Node* entry, int n) {
    // The count sits one level deeper than the name: child 2 is the badge, and its child 0 holds
    // the text.
    eng::Node* badge = entry ? entry->child(2) : nullptr;
    setText(childText(badge, 0), std::to_string(n));
  };
  for (size_t j = 0; j < mangNongSan.size(); ++j)
    show(mangNongSan[j], Inventory::goodsCount(prefs, Loai::nongsan, int(j)));
  for (size_t i = 0; i < mangQua.size(); ++i)
    show(mangQua[i], Inventory::goodsCount(prefs, Loai::cayanqua, int(i)));
}

void ShopNongSan::setTien() {
  setText(txtUsd, std::to_string(amount(Items::Usd)));
  setText(txtCoin, std::to_string(amount(Items::Coin)));
}

int ShopNongSan::freeRoom() const {
  const eng::Prefs& prefs = engine().prefs();
  // Stock above the capacity gives 0 rather than a negative room: capacity 50 with 53 used leaves
  // 0.
  return std::max(
      0, prefs.getInt(std::string(Inventory::kCapacity)) - prefs.getInt(std::string(Inventory::kUsed)));
}

int ShopNongSan::unitPrice() const {
  if (nongSan) {
    const NongSan* crop = DataNongSan::row(idchon);
    return crop ? crop->giaban : 0;
  }
  const CayLauNamRow* fruit = DataCayLauNam::row(idchon);
  return fruit ? fruit->giaban : 0;
}

// One id range covers both lists, crops first: ids below kCrops are crop rows, and id kCrops + 2
// is fruit row 2. The quantity and total return to 0, so a count chosen for one product never
// carries over to another.
void ShopNongSan::selectItem(int id) {
  if (id < 0 || id >= kEntries) return;
  nongSan = id < kCrops;
  idchon = nongSan ? id : id - kCrops;
  slMua = 0;
  tienPhaiTra = 0;
  std::string product, icon;
  // Just one of the two lookups runs, depending on nongSan; if its row is missing, the name and
  // icon stay empty.
  if (const NongSan* crop = nongSan ? DataNongSan::row(idchon) : nullptr)
    product = crop->product, icon = crop->iconsanpham;
  if (const CayLauNamRow* fruit = nongSan ? nullptr : DataCayLauNam::row(idchon))
    product = fruit->product, icon = fruit->iconsanpham;
  setText(txtName, translate(product));
  if (iconItem) iconItem->setSprite(icon);
  refreshBarn();
  refreshQuantity();
  for (int k = 0; k < kEntries; ++k) {
    // An entry missing from a shorter list becomes null, which frame skips.
    eng::Node* entry = k < kCrops
                           ? (size_t(k) < mangNongSan.size() ? mangNongSan[size_t(k)] : nullptr)
                           : (size_t(k - kCrops) < mangQua.size() ? mangQua[size_t(k - kCrops)] : nullptr);
    frame(entry, k == id ? select : Unselect);
  }
  dialog::clickSound();
}

void ShopNongSan::btnCong() {
  // Only the room limits the quantity here; whether the player can pay is tested in btnBuy.
  if (slMua >= freeRoom()) {
    eng::log::info("Không đủ chỗ trống trong kho!");
    return;
  }
  ++slMua;
  refreshQuantity();
}

void ShopNongSan::btntru() {
  if (slMua <= 0) return;
  --slMua;
  refreshQuantity();
}

// The barn may have filled since the quantity was chosen (the page keeps it while the shop is
// closed and the farm goes on producing): what no longer fits is not bought.
void ShopNongSan::btnBuy() {
  slMua = std::min(slMua, freeRoom());
  // Must follow the reduction so that the total matches it: 8 chosen at 3 each cost 24, but with
  // room for 5 the price tested and paid is 15.
  refreshQuantity();
  // Without enough usd the purchase ends here, and the reduced quantity stays on the page.
  if (!enough(Items::Usd, tienPhaiTra, false)) return;
  if (slMua > 0 && btnSetting::instance) btnSetting::instance->thuHoach();
  if (Manager::instance) Manager::instance->TangUsd(-tienPhaiTra);
  Inventory::storeGoods(engine().prefs(), nongSan ? Loai::nongsan : Loai::cayanqua, idchon, slMua);
  // The badges and the barn line read the stored values, so they are refreshed after storeGoods.
  checkSoLuong();
  refreshBarn();
  // Cleared only after storing, which needs the quantity; refreshQuantity then brings the total to
  // 0 too.
  slMua = 0;
  refreshQuantity();
  setTien();
  report::stockChanged(scene());
}

void ShopNongSan::refreshQuantity() {
  // Multiplies in 64 bits and caps the result: 50000 pieces at 50000 make 2500000000, which does
  // not fit an int and becomes INT_MAX instead of overflowing.
  tienPhaiTra = int(std::min<int64_t>(INT_MAX, int64_t(slMua) * unitPrice()));
  setText(txtSlItem, std::to_string(slMua));
  setText(txtGia, std::to_string(tienPhaiTra));
}

void ShopNongSan::refreshBarn() {
  const eng::Prefs& prefs = engine().prefs();
  setText(txtslKho, std::to_string(prefs.getInt(std::string(Inventory::kUsed))) + "/" +
                        std::to_string(prefs.getInt(std::string(Inventory::kCapacity))));
}

}  // namespace game
