// The feeding dialog of a hungry pen: the six feeds (locked ones show a padlock), the chosen feed's
// stock against the barn, what one meal costs and gives at the pen's level, and the feed button,
// which feeds the pen only with its own kind's feed.
#pragma once

#include <array>
#include <string>

#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Image;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogChoVatNuoiAn final : public Dialog<DialogChoVatNuoiAn> {
 public:
  static constexpr const char* kNodeName = names::kDialogChoVatNuoiAn;
  static constexpr const char* kFeedButtonPath = "bg/bg/btnChoAn";  // under the dialog
  static constexpr int kCanvasOrder = 30;
  static constexpr int kFeeds = 6;

  eng::Text* txtName = nullptr;
  eng::Text* txttime = nullptr;
  eng::Text* txtslNl = nullptr;
  eng::Text* txtslSP1 = nullptr;
  eng::Text* txtslSP2 = nullptr;
  eng::Text* txtExp = nullptr;
  eng::Image* imgNL = nullptr;
  eng::Image* imgSP1 = nullptr;
  int idChuong = 0;
  int idthucan = 0;
  std::array<eng::Image*, kFeeds> mangIcon{};
  std::string tenChuong;

  // Builds the dialog (closed): part 0 the dimmed backdrop, part 1 "bg" holding the panel "bg",
  // part 2 the row of feeds.
  static DialogChoVatNuoiAn* mmmBuild(eng::Scene& scene);

  DialogChoVatNuoiAn();

  void Open(const std::string& name);
  void chonThucAn(int id);
  void btnChoAn();
  // Does nothing while the tutorial runs; dong closes in every case.
  void Close();
  void dong();
  void CheckUnLock();
};

}  // namespace game
