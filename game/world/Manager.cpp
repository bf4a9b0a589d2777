// Manager: lifecycle, the grid, the camera, the overlay, finding producers and rebuilding the farm.
// The economy, the HUD and the villager live in ManagerEconomy.cpp, ManagerHud.cpp and
// ManagerVillager.cpp.
#include "game/world/Manager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/touch_camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/Catalogues.h"
#include "game/core/FarmSeeding.h"
#include "game/core/GameData.h"
#include "game/core/Names.h"
#include "game/core/QVRSystem.h"
#include "game/world/GridOverlay.h"
#include "game/world/Templates.h"

namespace game {

namespace {

// One table for the whole run, not per manager: finders stay registered when a manager is
// destroyed. A kind without a finder holds an empty function, which mmmFind tests for.
std::array<Manager::Finder, 4>& finders() {
  static std::array<Manager::Finder, 4> table;
  return table;
}

}  // namespace

void Manager::awake() {
  PlayerInfo* player = GameData::mPlayer();
  // The storage button shows only above level 1 and with no tutorial under way; without a player
  // it is hidden. This reads the player before startFarm has seeded anything.
  if (hud.mGo_KhoBtn)
    hud.mGo_KhoBtn->setActive(player && player->mmmItemGetAmount(Items::Level) > 1 &&
                              player->mmmItemGetAmount(Items::HuongDan) <= 0);
  instance = this;
  // Every cell starts free; the grid is not saved here.
  myArray.assign(size_t(sizeX) * size_t(sizeZ), 0);
  registerOperations();
  // The callback goes through `instance` instead of capturing this manager, so it always reaches
  // the current one and does nothing when there is none.
  if (GameData::mIns)
    GameData::mIns->mNoticeCanvas = [](const std::string& text) {
      if (instance) instance->ThongBaoCanvas(text);
    };
  startFarm();
}

// Seeds a new farm or ends an unfinished tutorial and refreshes the HUD.
void Manager::startFarm() {
  PlayerInfo* player = GameData::mPlayer();
  if (!player) return;
  // Only remembered here; start() sends the message once the other parts have been built.
  tutorialToStart_ = FarmSeeding::mmmFarmStart(engine().prefs(), *player);
  mmmUIText();
}

// The tutorial points at the shop, which the farm parts build after the manager.
void Manager::start() {
  if (tutorialToStart_) node()->send("batdauhuongdan");
  startVillager();
  restoreFamilies();
}

void Manager::update(float dt) {
  if (checkvitri) villagerPickStep();
  // Checked after the pick step, so a walk switched on by that step begins in the same frame.
  if (checkmove) villagerWalk(dt);
}

void Manager::onEnable() {
  // The handler captures this manager, so onDisable has to remove it under the same event and
  // owner, or it could be called after the manager is gone.
  QVRSystem::mmmEventEnable(QVRSystem::EVENT_UITEXT, this, [this](const eng::Arg& a) { mmmUIText(a); });
}

void Manager::onDisable() {
  QVRSystem::mmmEventDisable(QVRSystem::EVENT_UITEXT, this);
}

void Manager::onDestroy() {
  // A newer manager may have awoken before this one is destroyed. Its instance and notice callback
  // must then stay, so only the current manager clears them.
  if (instance != this) return;
  instance = nullptr;
  if (GameData::mIns) GameData::mIns->mNoticeCanvas = nullptr;
}

// Binds the names that other objects send to the methods here. Senders know only the strings, so
// renaming one breaks them without a compile error. Operations that take a value unpack it from
// the argument first.
void Manager::registerOperations() {
  registerOperation("TangUsd", [this](const eng::Arg& n) { TangUsd(eng::argInt(n)); });
  registerOperation("TangCoin", [this](const eng::Arg& n) { TangCoin(eng::argInt(n)); });
  registerOperation("tangCongNhan", [this](const eng::Arg& n) { tangCongNhan(eng::argInt(n)); });
  registerOperation("tangKho", [this](const eng::Arg& n) { tangKho(eng::argInt(n)); });
  registerOperation("tangEnergy", [this](const eng::Arg& n) { tangEnergy(eng::argInt(n)); });
  registerOperation("TangKinhNghiem", [this](const eng::Arg& n) { TangKinhNghiem(eng::argInt(n)); });
  registerOperation("ThongBaoCanvas", [this](const eng::Arg& text) { ThongBaoCanvas(eng::argString(text)); });
  registerOperation("mmmUIText", [this](const eng::Arg& a) { mmmUIText(a); });
  registerOperation("hienDialogLenLevel", &Manager::hienDialogLenLevel);
  registerOperation("dongDialogLenLv", &Manager::dongDialogLenLv);
  registerOperation("LockCam", &Manager::LockCam);
  registerOperation("UnlockCam", &Manager::UnlockCam);
  registerOperation("BatLuoi", &Manager::BatLuoi);
  registerOperation("TatLuoi", &Manager::TatLuoi);
  registerOperation("tatButton", &Manager::tatButton);
  registerOperation("batButton", &Manager::batButton);
  registerOperation("btnNext", &Manager::btnNext);
  registerOperation("btnPre", &Manager::btnPre);
  registerOperation("btnHome", &Manager::btnHome);
  // The camera over a named object, as the home button moves it over the main house.
  registerOperation("MoveCamTo", [this](const eng::Arg& name) {
    if (eng::Node* target = scene().find(eng::argString(name)))
      MoveCam(target->position().x, target->position().y);
  });
}

bool Manager::tutorialRunning() const {
  PlayerInfo* player = GameData::mPlayer();
  return player && player->mmmItemGetAmount(Items::HuongDan) > 0;
}

// --- grid -------------------------------------------------------------------------------------

eng::Vec2 Manager::NodeToLocalPos(int i, int j) const {
  float c = float(cellSize);
  // Gives the bottom corner of the cell's diamond. The cell size counts hundredths of a world
  // unit: with size 100, cell (2, 1) lies at x = 1 and y = 3 * W_H_RATE. FindNodeInMaps undoes
  // this, so the two must change together.
  return {c * float(i - j) / 100.f, W_H_RATE * c * float(i + j) / 100.f};
}

eng::Vec2 Manager::NodeToCenterLocalPos(int i, int j) const {
  float c = float(cellSize);
  // Half a cell along both axes cancels out in x and adds a whole cell in y. Halving in integers
  // drops one unit from an odd size.
  return {c * float(i - j) / 100.f, W_H_RATE * (c * float(i + j) + 2.f * float(cellSize / 2)) / 100.f};
}

// Single precision and rounding halves to even (the default rounding mode), then integer
// division truncating toward zero, so points just below the bottom corner still read cell (0, 0).
Cell Manager::FindNodeInMaps(eng::Vec3 worldPoint) const {
  eng::Vec3 local = node()->worldToLocal(worldPoint);
  float px = 100.f * local.x;
  float py = 100.f * local.y;
  // Solves the two equations of NodeToLocalPos for the cell axes, leaving V as the distance along
  // z and U along x. With cell size 100 and a rate of 0.5, the centre of cell (2, 1) is at (1, 2):
  // px = 100 and py = 200 give V = 150 and U = 250, which divide back to (2, 1).
  float v = (py - W_H_RATE * px) / (2.f * W_H_RATE);
  float V = std::nearbyint(v);
  float U = std::nearbyint(px + V);
  // A point off every grid (a damaged position) reads as a cell outside it.
  constexpr float kFarthest = 1e9f;
  // Written as a negated test so that NaN, which fails every comparison, is caught as well. The
  // limit also keeps the conversion to int in range.
  if (!(std::abs(U) < kFarthest && std::abs(V) < kFarthest)) return {-1, -1};
  return {int(U) / cellSize, int(V) / cellSize};
}

bool Manager::isOnGrid(eng::Vec3 worldPoint) const {
  // Because the division truncates toward zero, a point less than one cell beyond the two lower
  // edges still counts as on the grid.
  return std::isfinite(worldPoint.x) && std::isfinite(worldPoint.y) && isInside(FindNodeInMaps(worldPoint));
}

// Finds the free footprint nearest the grid's middle and returns the world position of its bottom
// corner, or nothing when none fits. It tries every cell, and tests the footprint only for one
// nearer than the best so far.
std::optional<eng::Vec2> Manager::freeGround(int footX, int footZ) const {
  auto fits = [&](int x, int z) {
    for (int i = 0; i < footX; ++i)
      for (int j = 0; j < footZ; ++j)
        if (isOccupied({x + i, z + j})) return false;
    return true;
  };
  std::optional<Cell> best;
  long long bestDistance = 0;
  for (int x = 0; x < sizeX; ++x)
    for (int z = 0; z < sizeZ; ++z) {
      // Twice the offset between the footprint's middle and the grid's, which keeps halves in
      // whole numbers: on a grid of 10 a footprint of 2 at x = 4 gives 0.
      long long dx = 2LL * x + footX - sizeX, dz = 2LL * z + footZ - sizeZ;
      long long distance = dx * dx + dz * dz;
      // Equal distances do not replace the best, so ties go to the lowest x, then the lowest z.
      if ((!best || distance < bestDistance) && fits(x, z)) best = Cell{x, z}, bestDistance = distance;
    }
  if (!best) return std::nullopt;
  eng::Vec2 local = NodeToLocalPos(best->x, best->z);
  return node()->localToWorld({local.x, local.y, 0}).xy();
}

eng::Vec3 Manager::posNew(eng::Vec3 worldPoint) const {
  eng::Vec2 corner = posStart(worldPoint);
  return {corner.x, corner.y, -4.f};
}

// Snaps a point to the bottom corner of its cell. The cell is not clamped, so a point off the grid
// snaps to a cell out there; callers that care test isOnGrid.
eng::Vec2 Manager::posStart(eng::Vec3 worldPoint) const {
  Cell c = FindNodeInMaps(worldPoint);
  eng::Vec2 local = NodeToLocalPos(c.x, c.z);
  return node()->localToWorld({local.x, local.y, 0}).xy();
}

bool Manager::isInside(Cell c) const {
  return c.x >= 0 && c.z >= 0 && c.x < sizeX && c.z < sizeZ;
}

bool Manager::isOccupied(Cell c) const {
  // The inside test has to come first, as it guards the index. Cells are stored by x, then z, and
  // SetArray and RemoveArray use the same formula.
  return !isInside(c) || myArray[size_t(c.x) * size_t(sizeZ) + size_t(c.z)] != 0;
}

void Manager::SetArray(eng::Vec3 worldPoint) {
  Cell c = FindNodeInMaps(worldPoint);
  // Marks, not counts: setting a cell twice still takes a single RemoveArray to free it. A point
  // off the grid is ignored.
  if (isInside(c)) myArray[size_t(c.x) * size_t(sizeZ) + size_t(c.z)] = 1;
}

void Manager::RemoveArray(eng::Vec3 worldPoint) {
  Cell c = FindNodeInMaps(worldPoint);
  if (isInside(c)) myArray[size_t(c.x) * size_t(sizeZ) + size_t(c.z)] = 0;
}

// --- camera -----------------------------------------------------------------------------------

eng::Node* Manager::cameraNode() const {
  eng::Camera* camera = engine().mainCamera();
  return camera ? camera->node() : nullptr;
}

eng::TouchCamera* Manager::touchCamera() const {
  eng::Node* camera = cameraNode();
  return camera ? camera->getComponent<eng::TouchCamera>() : nullptr;
}

void Manager::LockCam() {
  if (eng::TouchCamera* touch = touchCamera()) touch->setLocked(true);
}

void Manager::UnlockCam() {
  // The request is dropped, not kept for later, so the camera stays locked until someone asks
  // again after the tutorial.
  if (tutorialRunning()) return;
  if (eng::TouchCamera* touch = touchCamera()) touch->setLocked(false);
}

void Manager::MoveCam(float targetX, float targetY) {
  eng::Node* camera = cameraNode();
  if (!camera) return;
  // A move still running would pull the camera toward its old target, so it is stopped before the
  // new one starts.
  scene().tweens().stop(moveTween);
  eng::TweenOptions options;
  options.ease = eng::Ease::Linear;
  // Clears the handle once the move is over, so the next call does not stop a finished tween.
  options.onComplete = [this] { moveTween = {}; };
  // The camera aims 1.2 above the target and keeps its depth of -10.
  moveTween = scene().tweens().move(camera, {targetX, targetY + 1.2f, -10.f}, 0.5f, std::move(options));
}

// --- overlay ----------------------------------------------------------------------------------

void Manager::BatLuoi() {
  if (Luoi) Luoi->node()->setActive(true);
  // The villager stands still while the grid is shown, and TatLuoi sends it off again, even when
  // there is no overlay node.
  stopVillager();
}

void Manager::TatLuoi() {
  if (Luoi) Luoi->node()->setActive(false);
  startVillager();
}

// --- finding producers ------------------------------------------------------------------------

void Manager::registerFinder(int kind, Finder finder) {
  // A kind outside the table is ignored, and registering a kind again replaces its finder.
  if (kind >= 0 && kind < int(finders().size())) finders()[size_t(kind)] = std::move(finder);
}

eng::Node* Manager::firstObject(eng::Scene& scene, const std::function<bool(eng::Node&)>& matches) {
  eng::Node* found = nullptr;
  scene.visit(
      [&found, &matches](eng::Node& node) {
        // The visit is not cut short, but after the first match `matches` is no longer called.
        if (!found && matches(node)) found = &node;
      },
      true);
  return found;
}

// Moves the camera to the producer that the kind's finder returns. When the kind has no finder, or
// the finder returns null, it opens the shop instead; an unknown kind does nothing.
void Manager::mmmFind(int kind, int id) {
  if (!instance || kind < 0 || kind >= int(finders().size())) return;
  const Finder& find = finders()[size_t(kind)];
  if (eng::Node* producer = find ? find(instance->scene(), id) : nullptr) {
    eng::Vec3 p = producer->position();
    instance->MoveCam(p.x, p.y);
    return;
  }
  instance->scene().send(names::kDialogShop, "mmmOpen", 0);
}

// --- rebuilding the farm ----------------------------------------------------------------------

namespace {

// An instance number as names write it: decimal digits without a leading zero.
std::optional<int> instanceNumber(std::string_view digits) {
  // "0" passes but "07" does not, since std::to_string would never write it and the rebuilt name
  // would differ from the stored key.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Text left after the digits, a number too large for int and a negative one are all refused.
  if (ec != std::errc() || end != digits.data() + digits.size() || n < 0) return std::nullopt;
  return n;
}

}  // namespace

void Manager::restoreFamilies() {
  // Each family needs its word, its counter key and its row count; the word also picks the
  // template and the stored keys, so it cannot be changed without losing saved objects.
  restoreFamily("congtrinh", "slcongtrinh", Catalogues::mmmRowCount(CatalogueKind::CongTrinh));
  restoreFamily("chuong", "slchuong", Catalogues::mmmRowCount(CatalogueKind::VatNuoi));
  restoreFamily("trangtri", "sltrangtri", Catalogues::mmmRowCount(CatalogueKind::TrangTri));
  restoreFamily("caylaunam", "slcaylaunam", Catalogues::mmmRowCount(CatalogueKind::CayLauNam));
}

// Only the objects the store holds: a counter is the last number handed out, not a list to walk
// (a damaged one may read two billion). A number without an "x" key was demolished.
void Manager::restoreFamily(const char* word, const char* counterKey, int rows) {
  eng::Prefs& prefs = engine().prefs();
  const std::string prefix = "x" + std::string(word);
  std::vector<std::pair<int, int>> placed;  // (row, instance)
  for (const std::string& key : prefs.keysWithPrefix(prefix)) {
    std::string_view digits = std::string_view(key).substr(prefix.size());
    // Row and instance are written with nothing between them, so every row is tried as a prefix.
    // "xchuong112" can be row 1 with instance 12 or row 11 with instance 2, and a reading is kept
    // only if its number is below that row's counter. A counter of 3 admits 0, 1 and 2.
    for (int t = 0; t < rows; ++t) {
      std::string row = std::to_string(t);
      if (!digits.starts_with(row)) continue;
      std::optional<int> n = instanceNumber(digits.substr(row.size()));
      if (n && *n < prefs.getInt(counterKey + row)) placed.emplace_back(t, *n);
    }
  }
  // Sorts by row, then instance, so objects are made in the same order whatever order the store
  // lists its keys in.
  std::sort(placed.begin(), placed.end());
  for (auto [t, n] : placed) {
    std::string kind = rowTemplate(word, t);
    // A row without a template is skipped, and its stored keys are left alone.
    if (!hasTemplate(kind)) continue;
    // Rebuilds the name exactly as the keys hold it, so that "x" and "y" before it find the
    // object's saved position.
    std::string name = std::string(word) + std::to_string(t) + std::to_string(n);
    eng::Vec3 at{prefs.getFloat("x" + name), prefs.getFloat("y" + name), 0};
    instantiateAt(kind, scene(), nullptr, name, at);
  }
}

}  // namespace game
