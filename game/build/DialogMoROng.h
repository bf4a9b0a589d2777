// The purchase dialog of a land parcel: the prices of the next parcel in dollars and in coins, the
// player's money, and a lock with the level to reach once the allowance is used up. Paying sends
// "MoXayDung" to the parcel it was opened for. Child 0 the dimmed backdrop, child 1 "dialog".
#pragma once

#include <string>

#include "game/core/Items.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"
#include "game/world/TutorialSteps.h"

namespace eng {
class Image;
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogMoROng final : public Dialog<DialogMoROng> {
 public:
  static constexpr const char* kNodeName = names::kDialogMoROng;
  static constexpr int kCanvasOrder = 44;
  static constexpr int kUsdRise = 150, kCoinRise = 10;  // what every purchase adds to the prices
  static constexpr int kTutorialCloseStep = tutorial_step::kLandBought;

  eng::Text* txtUnLockLV = nullptr;
  eng::Text* txtCoin = nullptr;
  eng::Text* txtUSD = nullptr;
  eng::Text* txtTotalCoin = nullptr;
  eng::Text* txtTotalUSD = nullptr;
  eng::Image* imgIcon = nullptr;
  std::string iconLock = "emoji:🔒", iconUnLock = "emoji:🔓";
  eng::Node* obLock = nullptr;
  std::string tenOdat;               // the parcel the dialog was opened for
  eng::Text* txtDuration = nullptr;  // how long clearing the land takes

  // Builds the dialog, closed.
  static DialogMoROng* mmmBuild(eng::Scene& scene);

  DialogMoROng();

  void Open(const std::string& name);
  void showDetail();
  void Close();
  void btnCoin();
  void btnusd();
  bool parcelBought() const;

 private:
  void payWith(Items currency, const char* priceKey);
  bool allowanceLeft() const;
  void buy();
};

}  // namespace game
