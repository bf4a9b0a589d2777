// The orchard: a placeable garden of one fruit tree kind that grows its fruit on a one-second timer
// (also while the game is closed), is harvested into the barn with a tap and starts its next cycle
// at once. Growth is kept in "timevuon" + name with its stamp "timethoat" + name.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "game/world/Placeable.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

struct CayLauNamRow;

class CayLauNam final : public Placeable {
 public:
  static constexpr const char* kFamily = "caylaunam";
  static constexpr float kOrchardTapSeconds = 0.3f;
  static constexpr int kFertiliserSeconds = 20;  // taken off the growth by one fertiliser
  static constexpr int kFertiliserFruit = 2;
  static constexpr float kEffectSeconds = 3;

  int idCay = 0;               // orchard row of the growth and the harvest
  int time = 0;                // growth seconds left in this cycle
  int timegoc = 0;             // the whole cycle
  bool checkThuHoach = false;  // ripe
  eng::RoutineHandle trong;    // the pending growth tick

  explicit CayLauNam(int kind);

  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name, int kind);

  void thuhoach();
  void DungPhanBon();
  void Skip();
  // Starts a growth cycle, replacing any pending tick.
  void trongcay();

  // What a harvest gives now: fruit (two more when fertilised) and dry leaves, both + level - 1.
  int fruit() const;
  int leaves() const;
  bool fertilised() const;

 protected:
  std::vector<Countdown> countdowns() const override;
  CatalogueRow row() const override;
  std::string counterKey() const override;
  void LuuGame() override;
  void onTap() override;
  void selectInDialogs() override;
  void onRevealed() override;
  void showIdleSign() override;
  void onMoveStart() override;
  float tapSeconds() const override { return kOrchardTapSeconds; }
  bool mayUpgrade() const override;
  void beforeUpgrade() override;
  void onUpgradeStarted() override;
  void refundDemolition() override;
  DialogPhaHuy::ThongTin demolitionInfo() const override;

 private:
  const CayLauNamRow* kind() const;
  eng::Routine cayLon();
  void saveGrowth();
  void ripen();
  void refreshDialog();
  void showStage(const std::string& sprite);
  eng::Vec3 treeAt() const;
};

}  // namespace game
