// The level-up dialog: the new level on a star (child 1, its child 0), the level bonus and the
// level's unlock list in `content` (its first two children, the coin and dollar bonus, are fixed),
// and a button that closes it through the manager.
#pragma once

#include <string>
#include <vector>

#include "game/ui/Dialog.h"

namespace eng {
class GridLayout;
class Node;
class Scene;
class Text;
class UiRect;
}  // namespace eng

namespace game {

struct ItemLv;

class DialogLenLV final : public Dialog<DialogLenLV> {
 public:
  static constexpr int kSortingOrder = 60;

  eng::Text* txtLevel = nullptr;
  eng::Node* content = nullptr;

  // Builds the dialog, hidden.
  static DialogLenLV* mmmBuild(eng::Scene& scene);
  // One list entry: the icon with its amount, or the localised "New" for 0, over its name (a
  // translation key; none when empty).
  static eng::Node* obLevel(eng::Node* parent, const std::string& icon, const std::string& label, bool bonus,
                            const std::string& nameKey);

  DialogLenLV();

  void Show(int level);
  void Hide();
  // Replaces every entry after the fixed two by those of the list, all on the one row: the panel
  // widens for more entries, up to nearly the screen's width, and past that the entries shrink.
  void setUnlocks(const std::vector<ItemLv>& unlocks);
  // The number of entries after the fixed two.
  size_t unlockCount() const;

 private:
  static void buildStar(eng::Node* root, DialogLenLV& dialog);
  static void buildPanel(eng::Node* root, DialogLenLV& dialog);
  void fitRow(size_t entries);

  eng::UiRect* panelRect_ = nullptr;
  eng::GridLayout* grid_ = nullptr;
};

}  // namespace game
