// The order board: eight order slots (the first ones open as the player's level rises), the detail
// panel of the selected slot with its goods, and the ship and discard buttons. Opened from the
// order house; whoever changes the stock asks it to re-check which orders are covered.
// Child 0 is the window, shown and hidden by its scale so the slots' waits keep running.
#pragma once

#include <string>
#include <vector>

#include "game/core/Names.h"
#include "game/ui/Dialog.h"
#include "game/world/TutorialSteps.h"

namespace eng {
class Button;
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DonHang;
class UIOrderItem;

class DialogDonHang final : public Dialog<DialogDonHang> {
 public:
  static constexpr const char* kNodeName = names::kDialogDonHang;
  static constexpr int kCanvasOrder = 44;
  static constexpr const char* kSelect = "shape:button_orange";
  static constexpr const char* kUnselect = "shape:panel";
  static constexpr int kStepOpen = tutorial_step::kOpenOrderBoard,
                       kStepClose = tutorial_step::kShopHouseEntry;
  static constexpr const char* kFirstSlot = "Oder1";

  eng::Text* txtName = nullptr;
  eng::Node* usd = nullptr;  // reward groups, each with its text as child 0
  eng::Node* exp = nullptr;
  eng::Node* coin = nullptr;
  eng::Button* btnBan = nullptr;  // child 0 the ship label, child 1 the skip-wait label
  eng::Button* btnDel = nullptr;
  std::vector<DonHang*> dsDH;
  eng::Text* totalUsd = nullptr;
  eng::Text* totalCoin = nullptr;
  eng::Node* detail = nullptr;
  eng::Node* wait = nullptr;
  eng::Node* iconComplete = nullptr;
  std::string select = kSelect, unselect = kUnselect;
  int iddhDachon = 0;
  std::vector<UIOrderItem*> arrUIOrderItem;

  // Builds the board (closed) and, over the order house, the mark of a covered order.
  static DialogDonHang* mmmBuild(eng::Scene& scene);

  DialogDonHang();

  void checkSoDh();
  void checkTotal();
  void Open();
  void Close();
  bool isOpen() const { return isShown(); }
  void CheckDonHang();
  void HienDetail(int i);

  // The selected slot owns the detail panel and the two buttons.
  void selectSlot(DonHang& slot);
  DonHang* selectedSlot() const { return selected_; }
  // Detail or waiting panel, ship or skip label, for the slot's state.
  void showPanels(const DonHang& slot);

 private:
  void ready() override;
  void seed();
  DonHang* selected_ = nullptr;
};

}  // namespace game
