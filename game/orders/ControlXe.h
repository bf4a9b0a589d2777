// The truck that carries shipped orders: it leaves the order house along the outbound road, comes
// back along the return road at one world unit a second, and waits as the collectable truck
// (`XeVang`) until the player taps it, which pays the order's reward. The trip and its reward are
// saved, so a restart finds the truck where the time away has brought it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "game/core/Names.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

struct DeliveryData;

class ControlXe final : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = names::kControlXe;
  static constexpr float kSpeed = 1;  // world units a second
  // Saved trip: "xechuyen" 1 on the road, 2 back and waiting; "xedi" the distance driven at the
  // stamp "xethoigian"; the reward on board.
  static constexpr const char* kPhaseKey = "xechuyen";
  static constexpr const char* kDrivenKey = "xedi";
  static constexpr const char* kStampKey = "xethoigian";
  static constexpr int kOnTheRoad = 1, kWaiting = 2;

  static inline ControlXe* instance = nullptr;

  std::vector<eng::Vec3> posChuyenHang;
  std::vector<eng::Vec3> PosCHuyenTien;
  eng::Node* xekhong = nullptr;
  eng::Node* xechohang = nullptr;
  eng::Node* xechotien = nullptr;
  eng::Node* xevang = nullptr;
  int i = 0, j = 0;
  bool chohang = false, chotien = false, checkHoatDong = false;
  int usd = 0, coin = 0, exp = 0;

  // The controller with its four trucks on the roads of data.
  static ControlXe* mmmBuild(eng::Scene& scene, const DeliveryData& data);

  ControlXe();
  void awake() override;
  void start() override;
  void update(float dt) override;
  void onDestroy() override;

  void batdauVanchuyen();
  // The order's reward goes on board and is saved with the trip.
  void chatHang(int usdX, int coinX, int expX);
  void mmmThuHoachXe();
  void xongnhanh();
  void thuTien();

  bool waitingToBeCollected() const;
  // Length of the whole trip, out and back, in world units (and seconds).
  float tripLength() const;

 private:
  void drive(float budget);
  float driveOn(eng::Node* truck, const std::vector<eng::Vec3>& road, int& index, bool outbound,
                float budget);
  void arriveBack();
  void showVariant(eng::Node* truck, int variant);
  void sortTruck(eng::Node* truck);
  void placeAtStart();
  void saveTrip();
  void restoreTrip();
  eng::Routine keepTrip();

  float driven_ = 0;
  eng::RoutineHandle keeper_;
};

}  // namespace game
