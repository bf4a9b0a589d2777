// The mission dialog: lists the unlocked, uncollected missions as entries in five lists by kind,
// counts the progress the farm's objects report, pays a collected mission, and leads the player to
// the place where a mission can be advanced. Progress lives in the settings store ("nhiemvu" + id,
// "hoanthanhnhiemvu" + id once collected); the entries are rebuilt at every start.
#pragma once

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Canvas;
class Node;
class Scene;
class ScrollView;
class Text;
}  // namespace eng

namespace game {

class ItemNhiemVu;
class BanTay;

class DialogMission final : public Dialog<DialogMission> {
 public:
  static constexpr const char* kNodeName = names::kDialogMission;
  static constexpr const char* kMissionButton = names::kBtnMission;
  static constexpr int kCanvasOrder = 46;
  static constexpr float kHandSeconds = 2, kEffectSeconds = 2, kBarnGuideDelay = 0.5f;
  // Tutorial steps: the dialog opens at the first, missions 0 to 3 are collected at the next four.
  static constexpr int kTutorialOpenStep = 20, kTutorialFirstCollect = 21, kTutorialLastCollect = 24;

  eng::Node* content = nullptr;
  std::vector<ItemNhiemVu*> listnvXaydung, listnvthuhoach, listnvnangcap, listnvsanxuat, listnvmodat;
  eng::Text* txtTotalUsd = nullptr;
  eng::Text* txtTotalCoin = nullptr;
  eng::Node* iconnew = nullptr;       // new missions are listed (on the HUD's mission button)
  eng::Node* iconComplete = nullptr;  // a mission is ready to collect
  std::string hieuUng = "emoji:✨";
  BanTay* Obj = nullptr;  // the guide hand now shown
  eng::RoutineHandle handRoutine;
  std::string target;  // what the guide hand points at

  // Builds the dialog (closed): child 0 its panel; the markers go on the HUD's mission button.
  static DialogMission* mmmBuild(eng::Scene& scene);

  DialogMission();

  // Progress reports.
  void checknvXaydung(int idcongtrinh, const std::string& loaiCongtrinh);
  void checknvThuHoach(int idvatpham, const std::string& loaivatpham, int soluong);
  void checknvmodat();
  void checknvnangcap(int idcongtrinh, const std::string& loaicongtrinh);
  void checknvSanXuat(int idvatpham, int soluong);

  void setMoney();
  void Open();
  void Close();
  void sinhNhiemVuDauGame();
  void sinhNhiemvutrongGame();
  void checkHoanthanhNV();
  void SinhHieuUng();
  // Shows the guide hand on an interface element (canvas) or at a world object, for two seconds.
  void sinhbantay(const std::string& pos, bool canvas);

  // The entry of a mission id, or null when it is not listed.
  ItemNhiemVu* entry(int id) const;
  std::vector<ItemNhiemVu*>* listOf(const std::string& loaiNV);
  // An entry going away leaves every list.
  void forget(ItemNhiemVu* item);

  void start() override;

 protected:
  void leaving() override;

 private:
  void list(int id, bool created);
  void count(std::vector<ItemNhiemVu*>& entries, int amount, const std::string& loai, int id, bool byId);
  void popUp();
  void setScrolling(bool on);
  eng::Routine removeHandLater();

  eng::Canvas* hands_ = nullptr;
  eng::ScrollView* scroll_ = nullptr;
};

}  // namespace game
