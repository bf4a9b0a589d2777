// A land parcel placed with the farm scene: closed land that nothing may be built on, bought through
// DialogMoROng once it touches open land and the allowance has room, then cleared in a countdown
// that survives restarts, and finally open land with its cells free and fences where it meets
// closed land. Children by position: see LandParcelLook.h. It cannot be moved or demolished.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "game/build/LandFootprint.h"
#include "game/world/TutorialSteps.h"

namespace game {

class MoThemODat final : public eng::Behaviour {
 public:
  static constexpr int kOpeningSeconds = 60;
  // unLock states.
  static constexpr int kClosed = 0, kBuyable = 1, kOpening = 2, kFinished = 3, kOpen = 4;
  static constexpr int kTutorialTapStep = tutorial_step::kLandTap,
                       kTutorialBoughtStep = tutorial_step::kLandBought;
  static constexpr float kTutorialCameraDelay = 2;
  static constexpr const char* kTutorialPlot = "congtrinh00";
  static constexpr const char* kBuyButtonPath = "DialogMoROng/dialog/btnUSD";

  // A neighbouring parcel and the fence piece that faces it.
  struct tiepGiap {
    int vitri = 0;
    eng::Node* ob = nullptr;
  };

  eng::Color gizmosColor = eng::Color::rgb(255, 220, 0);  // authoring aids: the footprint's lines
  int sizeX = 1, sizeZ = 1;
  bool showGrid = false;
  int cellSize = 100;
  float W_H_RATE = 0.5f;
  float Y_CORRECT = 1.2247448f;
  std::vector<eng::Node*> Hangrao;  // fence sides, by the vitri of the neighbour they face
  int timeGoc = kOpeningSeconds;
  int time = kOpeningSeconds;  // seconds left in the opening countdown
  std::vector<tiepGiap> tg;
  int unLock = kClosed;
  std::string hangRaoNangCap1, haangRaoNangCap2;  // upgraded fence: sides 0 and 3, sides 1 and 2
  eng::Vec3 posOld{}, posNew{};
  double downTime = 0;

  // Every parcel of the scene, in the order they were created.
  static const std::vector<MoThemODat*>& all();

  void MoXayDung();
  void xaynhanh();
  void nangcap();
  void hoanthanh();
  void checkUnLock();

  // "damoodat" + name, ...: the parcel's own keys.
  std::string key(std::string_view keyword) const;
  LandFootprint footprint() const { return {sizeX, sizeZ, cellSize, W_H_RATE}; }

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;

 private:
  void showStartLook();
  void setChildActive(size_t index, bool active);
  void setCollidersEnabled(bool enabled);
  void restore();
  eng::Routine countdown();
  void saveCountdown();
  eng::Routine tutorialAfterPurchase();
  bool isTap(const eng::PointerEvent& up) const;
  void tapInPlay();
  void tapInTutorial();
  void showTimer();
  void refreshTimer();
  void celebrate();
  eng::Vec3 centre() const;
  // A point of the land by fractions of its two sides.
  eng::Vec3 landPoint(float u, float v) const;

  eng::RoutineHandle countdown_;
  eng::Vec2 downScreen_{};
};

}  // namespace game
