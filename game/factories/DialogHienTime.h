// The remaining-time dialog of an eating pen (or of an orchard, by kind): what it is, the time left
// and the progress, finishing at once for coins or for a rewarded advert. The object on show is
// named in "dialoghientime" ("a" for none); its timer refreshes the dialog every second.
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

class DialogHienTime final : public Dialog<DialogHienTime> {
 public:
  enum class Loai { caylaunam = 0, vatnuoi = 1 };

  static constexpr const char* kNodeName = names::kDialogHienTime;
  static constexpr const char* kShowKey = "dialoghientime";
  static constexpr const char* kNobody = "a";
  static constexpr int kCanvasOrder = 30;

  finish_now::Header header;  // the object's product and name, the time left
  eng::Text* txtCoin = nullptr;
  int coin = 0;  // coins to finish at once
  std::string tenOB;
  int idOB = 0;      // its catalogue row
  int infoKind = 0;  // its kind in the info dialog

  // Builds the dialog (closed): part 0 the dimmed backdrop, part 1 "bg" holding the panel "bg".
  static DialogHienTime* mmmBuild(eng::Scene& scene);

  DialogHienTime();

  void hienTime(int kind, int id, const std::string& name);
  void Close();
  // Coins: the object on show finishes at once.
  void skip();
  // A rewarded advert does the same for free.
  void skipAd();
  // What the object on show writes each second: time, progress against its whole time, coin price.
  void mmmSetTime(int time, int timegoc);
  // Whether the dialog is on show for the object of that name.
  bool serves(const std::string& name) const;

 private:
  void ready() override;
  void finish(const std::string& name);

  AdCaller adCaller_;
};

}  // namespace game
