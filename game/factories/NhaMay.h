// A factory: a placeable building that makes the recipes of its catalogue row one at a time, in queue
// order, on a one-second tick (also while the game is closed), and puts each finished item on its
// output tray until a tap collects the whole tray into the barn.
// Children besides the placeable ones: 5 the output tray (slot k shows finished item k + 1), 6 the
// idle sign. The sleeping and working looks stand on the building picture, so they hide with it.
#pragma once

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "game/build/DataCongTrinh.h"
#include "game/world/Placeable.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class NhaMay final : public Placeable {
 public:
  static constexpr size_t kTray = 5;
  static constexpr int kMaxCells = 3;
  static constexpr int kSecondsPerLevel = 10;  // each level above 1 makes every item this much faster
  static constexpr int kCollectExp = 5;
  static constexpr float kTutorialHandPause = 1;
  static constexpr float kTapSecondsFactory = 0.4f;
  static constexpr float kFlyScatter = 0.5f;

  int idsanpham = 0;  // recipe of the item in production
  int time = 0;       // its seconds left, as last read from "time1"
  eng::Node* mGo_Sleep = nullptr;
  eng::Node* mGo_Active = nullptr;

  NhaMay();

  // The template of building row `row`: a 3 x 3 building with its tray, idle sign and looks.
  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name, int row);

  // Seconds an item of the recipe takes at a factory level (never below one).
  static int productionSeconds(const VatPham& recipe, int level);

  void sanxuat(int recipe);
  void ThuHoach();

  const CongTrinh* building() const;
  const VatPham* recipe(int index) const;
  // "idtrongnhamay" + k + name, ... : the numbered keys of queue position or tray slot k.
  std::string numberedKey(const char* keyword, int k) const;
  int queued() const;    // "dangsanxuat"
  int finished() const;  // "hoanthanh"
  int cells() const;     // "slosanxuat"
  int trayShown() const;
  bool working() const;

  void start() override;
  void onPointerDrag(const eng::PointerEvent& e) override;

 protected:
  std::vector<Countdown> countdowns() const override;

 public:
  std::string shownAgainstKeys() const override;

 protected:
  CatalogueRow row() const override;
  void LuuGame() override;
  void onTap() override;
  void selectInDialogs() override;
  void onTutorialRelease(bool tap) override;
  void onPlaced() override;
  void onBuilt() override;
  bool nothingPlanted() const override;
  void firstPlacement() override;
  bool mayUpgrade() const override;
  void beforeUpgrade() override;
  void onUpgradeStarted() override;

 private:
  eng::Routine sx();
  eng::Routine handBackLater();
  void finishItem(int recipeIndex);
  void startHead(int recipeIndex, int secondsLeft);
  void shiftQueueDown(int from);
  void restoreQueue(int elapsed);
  void showTraySlot(int n, int product);
  void clearTray();
  void setWorking(bool on);
  void showSleepUnlessWorking();
  void openDialog();
  void refreshDialog();

  eng::RoutineHandle tick_;
};

}  // namespace game
