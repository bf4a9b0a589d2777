// The fence upgrade: for 300 coins or 5 000 dollars the farm's gate and every land parcel get their
// upgraded fence, for good ("hangrao" 1).
#pragma once

#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Scene;
}

namespace game {

class UpgradeHangRao final : public Dialog<UpgradeHangRao> {
 public:
  static constexpr const char* kNodeName = names::kUpgradeHangRao;
  static constexpr int kCoinPrice = 300, kUsdPrice = 5000;

  // Builds the dialog (closed): child 0 the dimmed backdrop, child 1 the panel.
  static UpgradeHangRao* mmmBuild(eng::Scene& scene);

  UpgradeHangRao();

  void Open();
  void Close();
  void MoBangVang();
  void MoBangTien();
  void thayhangRao();
};

}  // namespace game
