// The crop plot: a placeable building on which one crop at a time is planted, grows through three
// pictures on every crop spot (also while the game is closed), and is harvested into the barn.
// Children besides the placeable ones: 5 the fertiliser sign, 6 the idle sign (nothing planted).
#pragma once

#include <optional>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/routine/routine.h"
#include "game/world/Placeable.h"

namespace eng {
class Node;
class Scene;
class SpriteRenderer;
}  // namespace eng

namespace game {

struct NongSan;

class Odat final : public Placeable {
 public:
  static constexpr const char* kKind = "odat";
  static constexpr int kSpotsPerSide = 3;  // the crop spots stand in a 3 x 3 block
  static constexpr float kSowingStep = 0.2f;
  static constexpr float kEffectSeconds = 2;
  static constexpr float kTutorialHandDelay = 3;

  int idCay = 0;    // crop of the plot, or of the last one planted
  int time = 0;     // seconds of growth left; 0 or less is ripe
  int timegoc = 0;  // the crop's whole growth time
  bool checkTrong = false;
  std::string hieuunggieo = "dust";  // the sowing effect

  Odat();

  // The plot's template: a 2 x 2 tilled bed with its crop spots, the fertiliser and idle signs.
  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name);

  void trongCay(int crop);
  void DungPhanBon();
  void DungVangQuaNhanh();
  void ThuHoach();

  // What a harvest gives now: the crop's yield + plot level - 1, two more when fertilised.
  int sanLuong() const;
  bool fertilised() const;

 protected:
  CatalogueRow row() const override;
  void LuuGame() override;
  void onTap() override;
  void selectInDialogs() override;
  void onTutorialRelease(bool tap) override;
  void onPlaced() override;
  bool nothingPlanted() const override;
  void beforeUpgrade() override;
  std::vector<Countdown> countdowns() const override;

 public:
  std::string shownAgainstKeys() const override;

 private:
  eng::Routine growth();
  eng::Routine sowing();
  eng::Routine handOnPictureLater(float seconds);
  eng::Routine handAtOrderHouseLater();
  eng::Routine handAtLandLater();
  void hideHandWhileRevealing();
  void leaveTimeDialogForHarvest();

  // The keys written at every growth step, made once: a plot's name never changes.
  struct GrowthKeys {
    eng::Prefs::Key crop, left, stamp, stampUtc;
  };
  const GrowthKeys& growthKeys();

  const NongSan* crop() const;
  bool ripeStep();
  void saveGrowth();
  void refreshTimeDialog();
  void openTimeDialog();
  void openPlantingDialog();
  void tutorialReleaseBuilt(int step);
  void showOnSpots(const std::string& sprite);
  void setIdleAnimation(bool on);
  void clearSpots();
  eng::SpriteRenderer* spot(size_t i) const;
  size_t spotCount() const;
  eng::Vec3 pictureAt() const;

  eng::RoutineHandle growth_, sowing_;
  std::optional<GrowthKeys> growthKeys_;
};

}  // namespace game
