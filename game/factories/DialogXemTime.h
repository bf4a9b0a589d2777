// The remaining-time dialog of a growing crop plot: the time left and the progress, finishing at
// once for coins or for a rewarded advert, and a side panel that spends one humus from stock on
// the plot. The plot on show is named in "chonodat" ("a" for none); it refreshes the dialog on its ticks.
#pragma once

#include <string>

#include "game/ads/QVRAdsManager.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"
#include "game/ui/FinishNow.h"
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
  static constexpr int kTutorialCloseStep =
      tutorial_step::kHarvest;      // the one tutorial step at which the dialog may close
  static constexpr int kPart2 = 2;  // the fertiliser panel
  static constexpr const char* kRipeKey = "cropripe";

  finish_now::Header header;  // the crop's picture and name, the time left
  eng::Text* txtCoinSkip = nullptr;
  eng::Text* txtNamePhanBon = nullptr;
  eng::Text* txtSlPhanBon = nullptr;
  eng::Image* IconSanPham = nullptr;
  int idcaytrong = 0;
  std::string tenDoiTuong;
  int vang = 0;         // coins to finish at once
  bool isRipe = false;  // the crop on show is ripe: nothing to pay, only the harvest

  // Builds the dialog (closed): part 0 the dimmed backdrop, part 1 "bg" holding the panel "bg",
  // part 2 the fertiliser panel.
  static DialogXemTime* mmmBuild(eng::Scene& scene);

  DialogXemTime();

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
