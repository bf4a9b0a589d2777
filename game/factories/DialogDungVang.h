// The coin confirmation: a question and Yes / No. Whoever opens it binds Yes to its own action
// (the factory dialog's extra queue cells); No only closes it.
#pragma once

#include <string>

#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Button;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogDungVang final : public Dialog<DialogDungVang> {
 public:
  static constexpr const char* kNodeName = names::kDialogDungVang;
  static constexpr int kCanvasOrder = 70;

  eng::Text* txtThongBao = nullptr;
  eng::Button* btnCo = nullptr;

  // Builds the dialog (closed): child 0 the dimmed backdrop, child 1 the panel.
  static DialogDungVang* mmmBuild(eng::Scene& scene);

  DialogDungVang();

  // text is already translated. The caller then replaces the actions of btnCo with its own.
  void Open(const std::string& text);
  void Close();
};

}  // namespace game
