// The warehouse dialog: lists the goods in stock as cards, shows the barn's fill against its
// capacity, and sells a chosen quantity of the selected good for dollars. After a sale the sell
// button gives way to a ten-minute cool-down, which 5 coins end at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/Names.h"
#include "game/storage/Inventory.h"
#include "game/ui/Dialog.h"

namespace eng {
class Image;
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogKhoItem;

class DialogKho final : public Dialog<DialogKho> {
 public:
  static constexpr const char* kNodeName = names::kDialogKho;
  static constexpr int kCanvasOrder = 45;
  static constexpr double kCoolDownSeconds = 600;
  static constexpr int kSpeedUpCoins = 5;
  static constexpr const char* kSaleLeft = "timekho";        // cool-down seconds left at the stamp
  static constexpr const char* kSaleStamp = "timethoatkho";  // stamp of the sale or the last start
  static constexpr const char* kSelect = "shape:button_orange";
  static constexpr const char* kUnselect = "shape:panel";

  eng::Text* txtName = nullptr;
  eng::Text* txtSlKho = nullptr;
  eng::Text* txtSlItem = nullptr;
  eng::Text* txtGia = nullptr;
  eng::Text* txtTotalCoin = nullptr;
  eng::Text* txtTotalUSD = nullptr;
  eng::Image* iconItem = nullptr;
  eng::Image* imgSlKho = nullptr;  // the capacity bar's fill
  int soluong = 0;
  int giatien = 0;
  int gia1item = 0;
  int soluongmax = 0;
  int idvatpham = 0;
  std::string loaivp;
  std::string select = kSelect, unselect = kUnselect;
  eng::Node* mRT_Parent = nullptr;
  std::function<DialogKhoItem*(eng::Node* parent, const std::string& name)> mDialogKhoItemInit;
  std::vector<DialogKhoItem*> arrDialogKhoItem;
  eng::Text* mTextTime = nullptr;
  eng::Node* mGoSell = nullptr;
  eng::Node* mGoSpeepup = nullptr;

  // Builds the dialog (closed): child 0 the whole window, dimmed backdrop included.
  static DialogKho* mmmBuild(eng::Scene& scene);

  DialogKho();

  void OpenDialogKho();
  void CloseDialogKho();
  bool isOpen() const;
  void SelectItem(int id, const std::string& loai, int stt);
  void Cong();
  void Tru();
  void btnBan();
  void btnSpeedup();
  void checkTotal();
  void checkSoLuong();
  void SetItem();
  void mUpdate1S();

  void onDisable() override;

 private:
  void ready() override;
  void leaving() override;
  void showCapacity();
  void showQuantity();
  void clearSelection();
  void addItem(Loai kind, int id, int count);
  void markSelected(const std::string& loai, int stt);
  static double now();
  static double coolDownEnd();
  void restoreCoolDown();
  void saveCoolDown(int left);
  void endCoolDown();
};

}  // namespace game
