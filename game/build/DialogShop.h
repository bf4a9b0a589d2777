// The build shop: a wide panel with one tab page per kind of purchase (buildings, produce,
// decorations, exchange). The building page lists an entry per catalogue row and a detail panel
// whose buy buttons put the new object into move mode. Pages that other subsystems fill stay
// "coming soon" until something is built into their page node.
#pragma once

#include <string>
#include <vector>

#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Button;
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogShop final : public Dialog<DialogShop> {
 public:
  static constexpr const char* kNodeName = names::kDialogShop;
  static constexpr int kCanvasOrder = 30;
  // Tabs; each page's node is named by kPageNames and lies under the panel (the node's child 0).
  static constexpr int kTabBuild = 0, kTabProduce = 1, kTabDeco = 2, kTabBank = 3, kTabCount = 4;
  static constexpr const char* kPageNames[kTabCount] = {"PageBuild", "PageNongSan", "PageTrangTri",
                                                        "PageBank"};
  // The building page is child kBuildPageIndex of the panel and its list child 1 of the page (the
  // tutorial switches the list's scrolling off there).
  static constexpr size_t kBuildPageIndex = 6;

  std::vector<eng::Node*> mangshop;      // tab pages
  std::vector<eng::Button*> mangButton;  // tab buttons
  eng::Text* titleShop = nullptr;
  std::vector<std::string> nameENG;   // translation keys of the tab titles
  std::vector<std::string> select;    // tab button pictures, selected
  std::vector<std::string> unselect;  // and plain

  // Builds the dialog "DialogShop" (closed) with its pages and entries.
  static DialogShop* mmmBuild(eng::Scene& scene);

  DialogShop();

  void Open();
  void Close();
  void choonshop(int i);
  // Opens on tab i (the shop button and the producer finder).
  void mmmOpen(int i);
  // Scrolls the building page's list so the named entry stands in its middle.
  void mmmShowEntry(const std::string& entry);
  int currentTab() const { return current_; }

 private:
  void ready() override;
  void showTab(int i);
  // A page counts as arrived once something is built into it.
  bool pageReady(int i) const;
  eng::Node* panel() const;

  int current_ = kTabBuild;
};

}  // namespace game
