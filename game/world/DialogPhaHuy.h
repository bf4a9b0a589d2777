// The demolition confirmation: shows what demolishing an object gives back and, when confirmed,
// tells the object (by name) to destroy itself.
#pragma once

#include <string>

#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Image;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogPhaHuy final : public Dialog<DialogPhaHuy> {
 public:
  static constexpr const char* kNodeName = names::kDialogPhaHuy;
  static constexpr int kCanvasOrder = 60;

  // The catalogue an object comes from.
  enum class Loai { congtrinh = 0, chuong = 1, caylaunam = 2, trangtri = 3 };
  // What the object says demolishing it gives back.
  struct ThongTin {
    Loai loai = Loai::congtrinh;
    std::string icon;  // the catalogue row's shop icon
    int tienHoan = 0;  // dollars refunded
    int congNhan = 0;  // workers returned (negative: given up); shown for buildings only
  };

  eng::Image* icon = nullptr;
  eng::Text* txtmoney = nullptr;
  eng::Text* txtcongNhan = nullptr;
  std::string tendoiTuong;

  // Builds the dialog (closed): child 0 the dimmed backdrop, child 1 the panel.
  static DialogPhaHuy* mmmBuild(eng::Scene& scene);
  // "+4" for 4, "-6" for -6.
  static std::string signedText(int n);

  void HienThongTin(const ThongTin& thongTin, const std::string& tenOB);
  void phahuy();
  void cancel();
  void Open();
  void Close();
};

}  // namespace game
