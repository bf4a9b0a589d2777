// One slot of the order board: the order it holds (template "dh" + slot), whether the stock covers
// it, and after a discard the six-minute wait for the next customer, which keeps running while the
// game is closed ("timedh" + slot, stamp "timethoatdh" + slot).
// Children: 0 the order view, 1 the waiting view.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "game/core/Names.h"
#include "game/world/TutorialSteps.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class DonHang final : public eng::Behaviour {
 public:
  static constexpr int kWaitSeconds = 360;
  static constexpr int kSkipCoins = 5;
  static constexpr int kStepPickOrder = tutorial_step::kPickOrder;
  static constexpr const char* kShipButton = names::kBtnShipping;

  eng::Text* txtName = nullptr;
  eng::Text* txtTimeCho = nullptr;
  eng::Node* usd = nullptr;  // reward groups, each with its text as child 0
  eng::Node* coin = nullptr;
  eng::Node* exp = nullptr;
  eng::Node* tick = nullptr;
  eng::Image* background = nullptr;
  int iddh = 0;
  int time = 0;
  int id = 0;
  int dem = 0;
  bool hoanThanh = false;
  bool checkXoa = false;

  // Slot id's widget under parent: the order view and the waiting view.
  static DonHang* mmmMake(eng::Node* parent, const std::string& name, int id);

  void start() override;

  void ganDonHang();
  void checkHoanThanh();
  void loadDhMoi();
  void Ban();
  void Xoa();
  void onClick();

  bool waiting() const { return checkXoa; }
  std::string waitText() const;

 private:
  eng::Routine xoa();
  void startWait();
  void endWait();
  void showWaiting(bool on);
  void setPulse(bool on);
  bool selected() const;
  void ship();

  eng::RoutineHandle wait_;
};

}  // namespace game
