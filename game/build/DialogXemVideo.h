// The reward dialog: four gifts (200 dollars, 10 coins, 10 experience, 10 energy), each claimable
// five times a day for a watched advert. The counters "xem0".."xem3" are reset on the first opening
// of a new day of the month ("ngay"), and each gift shows how many claims it has left.
#pragma once

#include <array>
#include <string>

#include "game/ads/QVRAdsManager.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Button;
class Prefs;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogXemVideo final : public Dialog<DialogXemVideo> {
 public:
  static constexpr const char* kNodeName = names::kDialogXemVideo;
  static constexpr int kRewardCount = 4;
  static constexpr int kClaimsPerDay = 5;
  static constexpr int kCanvasOrder = 55;

  int ma = 0;
  eng::Text* tb = nullptr;
  eng::Text* txtTotalCoin = nullptr;
  eng::Text* txtTotalUsd = nullptr;
  std::array<eng::Button*, kRewardCount> btnReward{};
  std::array<eng::Text*, kRewardCount> txtLeft{};

  // Builds the dialog (closed): child 0 the gift panel, child 1 the claim confirmation.
  static DialogXemVideo* mmmBuild(eng::Scene& scene);

  DialogXemVideo();
  static std::string claimKey(int reward) { return "xem" + std::to_string(reward); }
  // The translation key describing a gift.
  static const char* descriptionKey(int reward);

  void Open();
  void Close();
  void btnxem(int id);
  void hiendialog();
  void btnNhanqua();
  // Shows the player's coins, dollars and the claims left of each gift.
  void total();

 private:
  void ready() override;
  void resetOnNewDay();
  void giveReward(int reward);
  void showConfirmation(bool shown);

  AdCaller adCaller_;
};

}  // namespace game
