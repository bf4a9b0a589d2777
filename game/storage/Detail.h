// The small info popup that houses and decorations open on a tap: the object's name, its level and,
// for objects that can be upgraded, the upgrade button. The main interface's buttons hide meanwhile.
#pragma once

#include <string>

#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Button;
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class Detail final : public Dialog<Detail> {
 public:
  static constexpr const char* kNodeName = names::kDetail;
  static constexpr int kCanvasOrder = 50;

  eng::Text* txtName = nullptr;
  eng::Text* txtLevel = nullptr;
  eng::Button* btnUpgrade = nullptr;
  eng::Node* iconDetail = nullptr;
  eng::Node* btnInfo = nullptr;

  // Builds the popup (closed): child 0 a backdrop that closes it on a press, child 1 the card.
  static Detail* mmmBuild(eng::Scene& scene);

  Detail();

  // name is already translated by the caller; objectName names the object for the info button.
  void Open(const std::string& name, bool checkUpgrade, int level, const std::string& objectName = {});
  void Close();
  // The upgrade button: the object has already selected itself in the upgrade dialog.
  void mmmUpgrade();
};

}  // namespace game
