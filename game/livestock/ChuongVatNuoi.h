// The animal pen: a placeable building whose animals are hungry ("doi"), eat five units of their
// feed for the kind's meal time ("an", also while the game is closed) and then wait to be collected
// ("thuhoach"), which stores their product and manure in the barn. The state lives in
// "trangthai" + name; the meal in "timevatnuoi" + name and its stamp "timevatnuoithoat" + name.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "game/world/Placeable.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

struct VatNuoi;

class ChuongVatNuoi final : public Placeable {
 public:
  static constexpr const char* kFamily = "chuong";
  static constexpr const char* kHungry = "doi";
  static constexpr const char* kEating = "an";
  static constexpr const char* kReady = "thuhoach";
  static constexpr float kVoiceLockSeconds = 3;
  static constexpr int kTutorialBuildSeconds = 3;
  static constexpr float kEffectSeconds = 3;

  int idchuong = 0;    // livestock row: the kind, its feed and its voice
  int timean = 0;      // eating seconds left
  int timegoc = 0;     // the whole meal
  bool sound = false;  // the voice played within the last 3 s

  explicit ChuongVatNuoi(int kind);

  // The pen of a livestock row, named name.
  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name, int kind);

  void choVatNuoiAn();
  void thuHoach();
  void Skip();
  void amthanh();

  // "doi", "an" or "thuhoach".
  std::string state() const;
  // What a collection gives at the pen's level: the kind's products and manure + level - 1 each.
  int products() const;
  int manure() const;

 protected:
  std::vector<Countdown> countdowns() const override;
  CatalogueRow row() const override;
  std::string counterKey() const override;
  void LuuGame() override;
  void onTap() override;
  void selectInDialogs() override;
  void onTutorialRelease(bool tap) override;
  void onPlaced() override;
  void onBuilt() override;
  void firstPlacement() override;
  int workersOnPlacement() const override;
  void showIdleSign() override;
  void onMoveStart() override;
  bool mayUpgrade() const override;
  void beforeUpgrade() override;
  void onUpgradeStarted() override;
  void refundDemolition() override;
  DialogPhaHuy::ThongTin demolitionInfo() const override;

 public:
  void SetOder() override;
  void onPointerDrag(const eng::PointerEvent& e) override;

 private:
  const VatNuoi* kind() const;
  void setState(const std::string& value);
  eng::Routine eating();
  eng::Routine voiceLock();
  void startMeal(int seconds);
  void saveMeal();
  void mealOver();
  void refreshTimeDialog();
  void openTimeDialog();
  void openFeedingDialog();
  void playAll(const char* clip);
  void setAnimalsShown(bool shown);
  eng::Vec3 bodyAt() const;

  eng::RoutineHandle eating_, voice_;
};

}  // namespace game
