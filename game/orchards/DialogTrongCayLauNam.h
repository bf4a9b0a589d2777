// The orchard dialog of a growing orchard: its name and level, the time left with a progress bar,
// the orchard fertiliser in stock, and four actions: the fertiliser panel, applying it, finishing at
// once for coins or for a rewarded advert. "timecaylaunam" names the orchard it was last opened for.
#pragma once

#include <string>

#include "game/ads/QVRAdsManager.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"
#include "game/ui/FinishNow.h"

namespace eng {
class Image;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogTrongCayLauNam final : public Dialog<DialogTrongCayLauNam> {
 public:
  static constexpr const char* kNodeName = names::kDialogTrongCayLauNam;
  static constexpr const char* kShowKey = "timecaylaunam";
  static constexpr const char* kNobody = "a";
  static constexpr int kCanvasOrder = 30;
  static constexpr size_t kFertiliserPanel = 2;

  finish_now::Header header;  // the fruit and the orchard's name and level, the time left
  eng::Text* txtCoin = nullptr;
  eng::Text* txtSLPhanbon = nullptr;
  std::string tenCay;
  int idCay = 0;
  int vang = 0;  // coins to finish at once

  // Builds the dialog (closed): part 0 the dimmed backdrop, part 1 "bg" holding the panel "bg",
  // part 2 the fertiliser panel.
  static DialogTrongCayLauNam* mmmBuild(eng::Scene& scene);

  DialogTrongCayLauNam();

  void Open(const std::string& name, int id);
  void Close();
  void ShowDetail();
  void btnCHonPhanBon();
  void dungPhanBon();
  void dungVang();
  void dungAd();
  // What the orchard writes: time, progress against its whole cycle, coin price.
  void mmmSetTime(int time, int timegoc);
  // Whether the dialog was last opened for the orchard of that name (shown or not).
  bool serves(const std::string& name) const;

 private:
  void ready() override;
  void showFertiliser(bool shown);

  AdCaller adCaller_;
};

}  // namespace game
