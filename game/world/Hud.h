// The farm's heads-up display: level star and experience bar, the dollar, coin and worker
// counters, and the round buttons (storage "btnKho", daily "btnDaily", online "btnOnline", shop
// "btnShop", missions "btnMisssion", settings "btnSettingOpen", home "btnHome"). Building it hands
// the manager its references.
#pragma once

#include <vector>

namespace eng {
class Image;
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class Manager;

inline constexpr int kHudSortingOrder = 5;

// The HUD's parts the manager writes to: the counters, the experience bar and the buttons that come
// and go with the level or while a dialog is open.
struct Hud {
  eng::Text* txtCoin = nullptr;
  eng::Text* txtUsd = nullptr;
  eng::Text* txtExp = nullptr;
  eng::Text* txtLevel = nullptr;
  eng::Text* txtCongNhan = nullptr;
  eng::Image* imgExp = nullptr;  // the experience bar's fill
  eng::Node* mGo_KhoBtn = nullptr;
  eng::Node* mGo_Daily = nullptr;
  eng::Node* mGO_DailyNoti = nullptr;
  eng::Node* mGO_Online = nullptr;
  std::vector<eng::Node*> mangButtonOff;  // put away while some dialogs are open
  eng::Node* scrol = nullptr;
};

void buildHud(eng::Scene& scene, Manager& manager);

}  // namespace game
