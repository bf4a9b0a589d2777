// The remaining-time dialog of a growing crop plot: the time left and the progress, finishing at
// once for coins or for a rewarded advert, and a side panel that spends one humus from stock on
// the plot. The plot on show is named in "chonodat" ("a" for none); it refreshes the dialog on its ticks.
#pragma once

#include <string>

#include "game/core/Names.h"
#include "game/ads/QVRAdsManager.h"
#include "game/ui/Dialog.h"
#include "game/world/TutorialSteps.h"

namespace eng {
class Image;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogXemTime final : public Dialog<DialogXemTime> {
 public:
  static constexpr const char* kNodeName = names::kDialogXemTime;
  static constexpr const char* kShowKey = "chonodat";
  static constexpr const char* kNobody = "a";
  static constexpr int kCanvasOrder = 30;
  static constexpr int kTutorialCloseStep = tutorial_step::kHarvest;  // the one tutorial step at which the dialog may close
  static constexpr int kPart2 = 2;               // the fertiliser panel
  static constexpr const char* kRipeKey = "cropripe";

  eng::Text* txtTime = nullptr;
  eng::Text* txtCoinSkip = nullptr;
  eng::Image* imgIconCay = nullptr;
  eng::Image* imgFill = nullptr;
  eng::Text* txtNamePhanBon = nullptr;
  eng::Text* txtSlPhanBon = nullptr;
  eng::Image* IconSanPham = nullptr;
  eng::Text* txtTenCay = nullptr;  // the title: the crop's name
  int idcaytrong = 0;
  std::string tenDoiTuong;
  int vang = 0;  // coins to finish at once
  bool isRipe = false;  // the crop on show is ripe: nothing to pay, only the harvest

  // Builds the dialog (closed): part 0 the dimmed backdrop, part 1 "bg" holding the panel "bg",
  // part 2 the fertiliser panel.
  static DialogXemTime* mmmBuild(eng::Scene& scene);

  DialogXemTime();
  // Whole minutes left + 2 coins.
  static int coinPrice(int secondsLeft);

  void Open(int cropRow, const std::string& plotName);
  void Close();
  // What the plot on show writes each second: time, progress against its full time, coin price.
  void mmmSetTime(int time, int timegoc);
  void ChonPhanBon();
  void btnDungPhanBon();
  void btnSkip();
  void btnSkipAd();
  void btnThuHoach();

 private:
  void ready() override;
  void showPart(size_t index, bool shown);
  void finishPlot();
  void showRipe(bool ripe);
  bool plotRipe() const;

  AdCaller adCaller_;
};

}  // namespace game
