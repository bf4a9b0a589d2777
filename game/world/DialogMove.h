// The move toolbar: the Yes / No / Rotate / Delete bar shown while one object is being moved. The
// moving object binds the buttons and stores where it stood when the move began.
#pragma once

#include "engine/core/math.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Button;
class Node;
class Scene;
}  // namespace eng

namespace game {

class DialogMove final : public Dialog<DialogMove> {
 public:
  static constexpr const char* kNodeName = names::kDialogDiChuyen;
  // Name of the main interface's root, hidden during a move.
  static constexpr const char* kGuiName = names::kHud;
  static constexpr int kCanvasOrder = 40;

  // True exactly while an object is in move mode; taps on other objects are ignored meanwhile.
  static inline bool isOpen = false;

  eng::Vec3 posOld{};
  eng::Button* btnYes = nullptr;
  eng::Button* btnNo = nullptr;
  eng::Button* btnRotate = nullptr;
  eng::Button* btnDelete = nullptr;
  eng::Node* GUI = nullptr;  // found by name when first needed

  // Builds the toolbar "DialogDiChuyen" (closed) with its four buttons.
  static DialogMove* mmmBuild(eng::Scene& scene);

  DialogMove();

  // Drops the earlier bindings of the four buttons and shows the bar instead of the main interface.
  void Open();
  void Close();

 private:
  void ready() override;
  void leaving() override;
};

}  // namespace game
