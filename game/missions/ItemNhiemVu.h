// One entry of the mission dialog: the mission's title, description with its progress, rewards, and
// either the go button (leads the player to where the mission advances) or the collect button.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class DialogMission;

class ItemNhiemVu final : public eng::Behaviour {
 public:
  static constexpr eng::Vec2 kSize{860, 108};
  static constexpr const char* kCoin = "emoji:🪙";
  static constexpr const char* kUsd = "emoji:💵";

  eng::Text* txtName = nullptr;
  eng::Text* txtdetail = nullptr;
  eng::Text* txtExp = nullptr;
  eng::Text* txtCoinOrUsd = nullptr;
  eng::Image* icon = nullptr;
  eng::Image* iconUSDorCoin = nullptr;
  int idNhiemVu = -1;
  eng::Button* btnShow = nullptr;
  eng::Button* btnCollect = nullptr;
  std::string usd = kUsd, coin = kCoin;
  bool checkhoanthanh = false;
  std::string loaiNV;  // the kind's name, "nvthuhoach"
  std::string loai;    // the category's name, "nongsan"
  DialogMission* dialog = nullptr;

  // The entry "Nhiem vu " + id under content.
  static ItemNhiemVu* mmmMake(eng::Node* content, int id, DialogMission& dialog);

  void setDetail();
  void BtnCollect();
  void ButtonShow();

  void onEnable() override;
  void onDestroy() override;

 private:
  void pay();
  bool tutorialCollect(int step) const;
  // Closes the dialog and shows the object, or the (translated) notice when it is not on the farm.
  void pointAt(const std::string& object, const std::string& missingNotice);
  void showShop(int tab);
  void showLand();
  void showProduction();
  std::string needBuild(const std::string& rowName) const;
  eng::Routine delayKho();
};

}  // namespace game
