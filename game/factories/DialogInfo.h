// The info dialog: the level table of the object last tapped (plot, small house, factory, pen,
// orchard, decoration), five rows of time, yields and experience with the object's own level
// highlighted. Every kind has its panel: a header (sub-part 0) with up to three images, then one
// row per level (sub-parts 1 to 5) whose texts are its sub-parts 1 onward. Each kind's subsystem
// registers how its panel is filled.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Image;
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogInfo final : public Dialog<DialogInfo> {
 public:
  enum class Loai {
    odat = 0,
    nhakho = 1,
    nhadan = 2,
    nhamay = 3,
    chuongvatnuoi = 4,
    caylaunam = 5,
    trangtri = 6
  };

  static constexpr const char* kNodeName = names::kDialogInfo;
  static constexpr int kCanvasOrder = 55;  // above the dialogs whose info button opens it
  static constexpr int kLevels = 5;
  static constexpr eng::Color kCurrentLevel = eng::Color::rgb(53, 219, 11);

  // How the panel of one kind is filled from the selection, and how many pages Next and Prev
  // step through (crop rows for a plot, recipes for a factory); no pageCount means no browsing.
  struct Panel {
    std::function<void(DialogInfo& dialog, eng::Node* panel)> fill;
    std::function<int(const DialogInfo& dialog)> pageCount;
  };
  // Registering a kind again replaces it.
  static void registerPanel(Loai kind, Panel panel);

  eng::Node* infoField = nullptr;
  eng::Node* infoNhaDan = nullptr;
  eng::Node* infotrangtri = nullptr;
  eng::Node* infochuong = nullptr;
  eng::Node* infoCayLauNam = nullptr;
  eng::Node* infoNhaMay = nullptr;
  eng::Text* txtName = nullptr;
  eng::Image* icon1 = nullptr;  // header images of the plot panel
  eng::Image* icon2 = nullptr;
  Loai loai = Loai::odat;
  std::string tenOB;
  int id = 0;
  int idspNhaMay = 0;

  // Builds the dialog (closed): part 0 the dimmed backdrop, part 1 the window with the six panels.
  static DialogInfo* mmmBuild(eng::Scene& scene);

  DialogInfo();

  // Header image n (1 to 3) of a panel; text t (1 onward) of the row of level L (1 to 5).
  static eng::Image* headerImage(eng::Node* panel, int n);
  // Shows header image n with a picture (hidden for none).
  static void setHeaderImage(eng::Node* panel, int n, const std::string& sprite);
  static eng::Text* rowText(eng::Node* panel, int level, int t);
  // Sets that text where the panel has it.
  static void setRowText(eng::Node* panel, int level, int t, const std::string& text);
  // A yield or experience cell: "+n".
  static std::string gainText(int n);

  // kind is a Loai number. Nothing is shown.
  void SelectOB(const std::string& name, int kind, int id);
  void Open();
  // The info buttons of the dialogs: selects the object and opens its table.
  void OpenFor(const std::string& name, int kind, int id);
  // Whether a kind (a Loai number) has a table to show.
  static bool hasPanel(int kind);
  void Close();
  void Next();
  void Prev();
  // The panel of a kind; null for the barn, which has none.
  eng::Node* panelOf(Loai kind) const;

 private:
  void fill();
  void tintCurrentLevel(eng::Node* panel);
  void step(int delta);
  int* page();
};

}  // namespace game
