/*
 * Runs the delivery truck as a small state machine over four nodes: parked empty, outbound with
 * goods, returning with money, and back waiting for a tap. batdauVanchuyen starts the trip, update
 * feeds distance into drive, arriveBack or xongnhanh ends the driving, and thuTien resets
 * everything. chohang and chotien say which road is being driven, while checkHoatDong stays true
 * from departure until thuTien. The trip is saved as a phase, a distance and a time stamp, from
 * which restoreTrip replays the drive.
 */
#include "game/orders/ControlXe.h"

#include <algorithm>

#include "engine/input/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/ElapsedTime.h"
#include "game/meta/btnSetting.h"
#include "game/orders/DeliveryData.h"
#include "game/orders/DialogDonHang.h"
#include "game/orders/XeVang.h"
#include "game/world/Clips.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"

namespace game {

namespace {

constexpr const char* kTruck = "emoji:🚚";
constexpr eng::Vec2 kTruckSize{1.15f, 1.08f};
constexpr eng::Vec2 kLoadSize{0.5f, 0.5f};
constexpr eng::Vec3 kLoadAt{0.1f, 0.62f, 0};
constexpr int kVariants = 3;

// Which way each sprite variant faces: the loaded truck heads down the roads, the empty one back up.
struct Variant {
  bool facesRight;
};
// The order of the entries matters: outboundVariant and returnVariant return indexes into these
// tables, and movingTruck creates one child picture for each entry in the same order.
constexpr Variant kOutbound[kVariants] = {{true}, {false}, {true}};
constexpr Variant kReturn[kVariants] = {{true}, {false}, {false}};

// The variant for the waypoint being approached; -1 keeps the current one.
int outboundVariant(int index) {
  switch (index) {
    case 1:
    case 3:
      return 0;
    case 2:
    case 4:
    case 6:
      return 1;
    case 5:
      return 2;
    default:
      return -1;
  }
}

// Differs from the outbound mapping because the return road bends differently: waypoint 5 takes
// variant 0, facing right, where the outbound road takes variant 2.
int returnVariant(int index) {
  switch (index) {
    case 1:
    case 3:
    case 5:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    default:
      return -1;
  }
}

eng::Vec3 cellToWorld(eng::Vec2 cell) {
  Manager* grid = Manager::instance;
  float c = grid ? float(grid->cellSize) : 100.f, rate = grid ? grid->W_H_RATE : 0.5f;
  eng::Vec3 local{c * (cell.x - cell.y) / 100.f, rate * c * (cell.x + cell.y) / 100.f, 0};
  return grid ? grid->node()->localToWorld(local) : local;
}

eng::Node* truckPicture(eng::Node* parent, const char* name, bool facesRight, const char* load) {
  eng::Node* node = parent->createChild(name);
  auto* sprite = node->addComponent<eng::SpriteRenderer>(std::string(kTruck));
  sprite->setSize(kTruckSize);
  sprite->setPivot({0.5f, 0.1f});
  // Flipping mirrors only this sprite, so the cargo child below needs its own mirrored offset.
  sprite->setFlipX(!facesRight);  // the picture faces right
  if (load) {
    eng::Node* cargo = node->createChild("Load");
    cargo->setLocalPosition(
        {facesRight ? -kLoadAt.x : kLoadAt.x, kLoadAt.y, 0});  // over the box, behind the cab
    cargo->addComponent<eng::SpriteRenderer>(std::string(load))->setSize(kLoadSize);
  }
  return node;
}

eng::Node* movingTruck(eng::Node* parent, const char* name, const Variant (&variants)[kVariants],
                       const char* load) {
  eng::Node* truck = parent->createChild(name);
  for (int v = 0; v < kVariants; ++v)
    truckPicture(truck, ("Variant" + std::to_string(v)).c_str(), variants[v].facesRight, load)
        ->setActive(v == 0);
  truck->setActive(false);
  return truck;
}

float distance(eng::Vec3 a, eng::Vec3 b) {
  return (b - a).xy().length();
}

}  // namespace

ControlXe* ControlXe::mmmBuild(eng::Scene& scene, const DeliveryData& data) {
  eng::Node* root = scene.createNode(kNodeName);
  root->setActive(false);
  auto* control = root->addComponent<ControlXe>();
  for (eng::Vec2 cell : data.posChuyenHang) control->posChuyenHang.push_back(cellToWorld(cell));
  for (eng::Vec2 cell : data.PosCHuyenTien) control->PosCHuyenTien.push_back(cellToWorld(cell));
  // The empty truck and the collectable truck share the parking spot, so switching between them
  // looks like one truck changing state.
  eng::Vec3 parking = cellToWorld(data.parking);
  control->xekhong = truckPicture(root, "xekhong", true, nullptr);
  control->xekhong->setPosition(parking);
  control->xechohang = movingTruck(root, "xechohang", kOutbound, "emoji:📦");
  control->xechotien = movingTruck(root, "xechotien", kReturn, "emoji:💰");
  eng::Node* back = truckPicture(root, names::kXeVang, true, nullptr);
  back->setPosition(parking);
  eng::Node* money = back->createChild("Money");
  money->setLocalPosition({0, 1.35f, 0});
  money->addComponent<eng::SpriteRenderer>(std::string("emoji:💰"))->setSize({0.62f, 0.62f});
  playClip(money, "float");
  back->addComponent<eng::Collider>(eng::Collider::Shape::Box, eng::Vec2{1.3f, 1.6f}, eng::Vec2{0, 0.7f});
  back->addComponent<XeVang>();
  back->setActive(false);
  control->xevang = back;
  // Needs both moving trucks and both roads, so it comes after they are set up. It sorts the
  // moving trucks only; the two parked ones are sorted once below, as they stay where they are.
  control->placeAtStart();
  for (eng::Node* truck : {control->xekhong, control->xevang}) control->sortTruck(truck);
  root->setActive(true);
  return control;
}

ControlXe::ControlXe() {
  registerOperation("batdauVanchuyen", &ControlXe::batdauVanchuyen);
  registerOperation("mmmThuHoachXe", &ControlXe::mmmThuHoachXe);
  registerOperation("xongnhanh", &ControlXe::xongnhanh);
  registerOperation("thuTien", &ControlXe::thuTien);
}

void ControlXe::awake() {
  instance = this;
}

void ControlXe::onDestroy() {
  if (instance == this) instance = nullptr;
}

void ControlXe::start() {
  restoreTrip();
}

bool ControlXe::waitingToBeCollected() const {
  return xevang && xevang->activeSelf();
}

float ControlXe::tripLength() const {
  // Adds up the legs between neighbouring waypoints: (0,0), (3,4), (3,6) gives 5 + 2 = 7. The gap
  // between the end of one road and the start of the other is not counted, because a different
  // truck node drives each road. A road with one waypoint adds nothing.
  float length = 0;
  for (size_t k = 1; k < posChuyenHang.size(); ++k)
    length += distance(posChuyenHang[k - 1], posChuyenHang[k]);
  for (size_t k = 1; k < PosCHuyenTien.size(); ++k)
    length += distance(PosCHuyenTien[k - 1], PosCHuyenTien[k]);
  return length;
}

// ---- Departure and the road ----

void ControlXe::batdauVanchuyen() {
  if (DialogDonHang::instance) DialogDonHang::instance->Close();
  checkHoatDong = true;
  chohang = true;
  chotien = false;
  placeAtStart();
  // Must be reset before saveTrip below, which writes this value.
  driven_ = 0;
  xekhong->setActive(false);
  xechohang->setActive(true);
  // The return truck is visible from departure and stands at the start of its road until chotien
  // is set.
  xechotien->setActive(true);
  xevang->setActive(false);
  saveTrip();
  // Stops the routine of an earlier trip, so that no two of them save side by side.
  stopRoutine(keeper_);
  keeper_ = startRoutine(keepTrip());
  if (btnSetting::instance) btnSetting::instance->Carstart();
}

void ControlXe::chatHang(int usdX, int coinX, int expX) {
  usd = usdX;
  coin = coinX;
  exp = expX;
  // saveTrip does not write the reward, so it has to reach the prefs here for restoreTrip to read
  // it back.
  eng::Prefs& prefs = engine().prefs();
  prefs.setInt("xeusd", usd);
  prefs.setInt("xecoin", coin);
  prefs.setInt("xeexp", exp);
}

void ControlXe::update(float dt) {
  if (chohang || chotien) drive(dt * kSpeed);
}

// Moves the trucks on by budget world units, waypoint after waypoint.
void ControlXe::drive(float budget) {
  // Distance left over at a waypoint goes into the next leg, and at the end of the outbound road
  // into the return road. With 3 units left outbound and a budget of 5, the return truck already
  // drives 2 in the same call. A long absence can therefore be replayed in one go.
  while (budget > 0 && chohang) {
    budget = driveOn(xechohang, posChuyenHang, i, true, budget);
    if (i >= int(posChuyenHang.size())) {
      // driveOn has moved the index past the end; it is brought back so that it stays a valid
      // waypoint.
      i = int(posChuyenHang.size()) - 1;
      chohang = false;
      chotien = true;
    }
  }
  while (budget > 0 && chotien) {
    budget = driveOn(xechotien, PosCHuyenTien, j, false, budget);
    if (j >= int(PosCHuyenTien.size())) {
      j = int(PosCHuyenTien.size()) - 1;
      arriveBack();
    }
  }
}

// Toward waypoint index of road; on arrival the index moves on (past the end at the last one) and
// the picture turns to the new direction. Returns what is left of the budget.
float ControlXe::driveOn(eng::Node* truck, const std::vector<eng::Vec3>& road, int& index, bool outbound,
                         float budget) {
  // index must be a valid waypoint of road. After placeAtStart the truck already stands on
  // waypoint 0, so the first call uses no budget and just turns to waypoint 1.
  eng::Vec3 at = truck->position(), target = road[size_t(index)];
  float left = distance(at, target);
  if (left > budget) {
    // Moves by a share of the remaining way: with left 4 and budget 1 the truck goes a quarter of
    // it. left exceeds a positive budget here, so the division never meets zero.
    truck->setPosition(at + (target - at) * (budget / left));
    driven_ += budget;
    sortTruck(truck);
    return 0;
  }
  truck->setPosition(target);
  driven_ += left;
  ++index;
  if (index < int(road.size())) showVariant(truck, outbound ? outboundVariant(index) : returnVariant(index));
  sortTruck(truck);
  return budget - left;
}

void ControlXe::arriveBack() {
  // Clearing this also ends the loop in drive, so any budget beyond the parking spot is dropped.
  chotien = false;
  xechotien->setActive(false);
  xechohang->setActive(false);
  xevang->setActive(true);
  stopRoutine(keeper_);
  // From now on a restart goes straight to the waiting truck and no longer looks at distance or
  // stamp.
  engine().prefs().setInt(kPhaseKey, kWaiting);
  if (btnSetting::instance) btnSetting::instance->Carend();
}

void ControlXe::showVariant(eng::Node* truck, int variant) {
  // Unlisted waypoints give -1, and the truck keeps the picture it has.
  if (variant < 0) return;
  for (int v = 0; v < kVariants; ++v)
    if (eng::Node* picture = truck->child(size_t(v))) picture->setActive(v == variant);
}

void ControlXe::sortTruck(eng::Node* truck) {
  // Recomputed after each move, since the draw order depends on the truck's height on the screen.
  // Cargo and money get one order more than the truck they belong to.
  int order = drawOrder(truck->position().y) + 1;
  std::vector<eng::SpriteRenderer*> sprites;
  truck->getComponentsInChildren(sprites, true);
  for (eng::SpriteRenderer* sprite : sprites) {
    const std::string& name = sprite->node()->name();
    sprite->setSortingOrder(name == "Load" || name == "Money" ? order + 1 : order);
  }
}

void ControlXe::placeAtStart() {
  i = j = 0;
  if (!posChuyenHang.empty()) xechohang->setPosition(posChuyenHang.front());
  if (!PosCHuyenTien.empty()) xechotien->setPosition(PosCHuyenTien.front());
  showVariant(xechohang, 0);
  showVariant(xechotien, 0);
  sortTruck(xechohang);
  sortTruck(xechotien);
}

// ---- Quick finish and collection ----

void ControlXe::xongnhanh() {
  chohang = chotien = false;
  stopRoutine(keeper_);
  xevang->setActive(true);
  xekhong->setActive(false);
  xechohang->setActive(false);
  xechotien->setActive(false);
  // Saves the waiting phase only for a trip under way; without one there is no reward to come back
  // to.
  if (checkHoatDong) engine().prefs().setInt(kPhaseKey, kWaiting);
}

void ControlXe::mmmThuHoachXe() {
  if (XeVang::mIns && XeVang::mIns->node()->activeInHierarchy()) XeVang::mIns->mmmCollect();
}

// Whoever pays the reward must read usd, coin and exp before this call, because it zeroes them and
// deletes the saved copies.
void ControlXe::thuTien() {
  checkHoatDong = chohang = chotien = false;
  stopRoutine(keeper_);
  xekhong->setActive(true);
  xevang->setActive(false);
  xechohang->setActive(false);
  xechotien->setActive(false);
  placeAtStart();
  usd = coin = exp = 0;
  eng::Prefs& prefs = engine().prefs();
  for (const char* key : {kPhaseKey, kDrivenKey, "xeusd", "xecoin", "xeexp"}) prefs.deleteKey(key);
  ElapsedTime::deleteTimerStamp(prefs, kStampKey);
}

// ---- The saved trip ----

void ControlXe::saveTrip() {
  eng::Prefs& prefs = engine().prefs();
  prefs.setInt(kPhaseKey, kOnTheRoad);
  prefs.setFloat(kDrivenKey, driven_);
  // Distance and stamp must be written together: a fresh distance with an old stamp would count
  // the same seconds twice after a restart.
  ElapsedTime::saveTimerStamp(prefs, kStampKey, engine().clock());
}

eng::Routine ControlXe::keepTrip() {
  // The loop has no exit of its own; arriveBack, xongnhanh and thuTien stop it through keeper_.
  for (;;) {
    co_await eng::wait(1.0f);
    if (chohang || chotien) saveTrip();
  }
}

// The time away counts as road driven: the truck is further on, or back and waiting.
void ControlXe::restoreTrip() {
  eng::Prefs& prefs = engine().prefs();
  int phase = prefs.getInt(kPhaseKey);
  if (phase != kOnTheRoad && phase != kWaiting) return;
  usd = prefs.getInt("xeusd");
  coin = prefs.getInt("xecoin");
  exp = prefs.getInt("xeexp");
  // Must be set before xongnhanh runs below, which saves the waiting phase only when it is true.
  checkHoatDong = true;
  xekhong->setActive(false);
  if (phase == kWaiting) return xongnhanh();
  float away = float(ElapsedTime::elapsedSecondsSince(prefs, kStampKey, engine().clock()));
  // A saved distance of 12 and 5 seconds away at speed 1 give 17 units. The saved part is held
  // between 0 and the trip length before the time away is added.
  float driven = std::clamp(prefs.getFloat(kDrivenKey), 0.f, tripLength()) + away * kSpeed;
  chohang = true;
  placeAtStart();
  xechohang->setActive(true);
  xechotien->setActive(true);
  // The drive is replayed from the first waypoint, so drive adds up the whole distance again and
  // leaves indexes, pictures and flags as a live trip would.
  driven_ = 0;
  drive(driven);
  // If the replay reached the end, arriveBack has already saved the waiting phase, and saving here
  // would put the trip back on the road.
  if (chohang || chotien) {
    saveTrip();
    keeper_ = startRoutine(keepTrip());
  }
}

}  // namespace game
