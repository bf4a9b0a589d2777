// The factory dialog: the factory's recipes on a paged view, the production queue with the time left
// of the item being made, a recipe's ingredients against the stock, and the actions: produce (the
// ingredients are taken at once), buy the second and third queue cell, finish the current item with
// coins or a video, and upgrade. Parts: 0 the backdrop, 1 the recipe panel, 2 the queue bar, 3 the
// recipe info panel.
#pragma once

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "game/ads/QVRAdsManager.h"
#include "game/build/DataCongTrinh.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Button;
class Image;
class Node;
class PagedScrollView;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogNhaMay final : public Dialog<DialogNhaMay> {
 public:
  static constexpr const char* kNodeName = names::kDialogNhaMay;
  static constexpr const char* kProduceName = "btnSanXuatVatPham";
  static constexpr const char* kRecipePrefix = "vatpham";  // recipe button k is "vatpham" + (k + 1)
  static constexpr int kCanvasOrder = 45;
  static constexpr int kMinRecipeButtons = 6;
  static constexpr int kRecipesPerPage = 3;
  static constexpr int kMaxIngredients = 5;
  static constexpr int kFinishCoins = 5;
  static constexpr int kSecondCellCoins = 10, kThirdCellCoins = 20;

  // A recipe button with its picture, lock and info button.
  struct RecipeButton {
    eng::Button* button = nullptr;
    eng::Button* info = nullptr;
    eng::Image* icon = nullptr;
    eng::Node* lock = nullptr;
    eng::Text* lockLevel = nullptr;
    eng::Image* frame = nullptr;
  };
  // An ingredient entry of the info panel: picture and stock/need.
  struct Ingredient {
    eng::Node* node = nullptr;
    eng::Image* icon = nullptr;
    eng::Text* text = nullptr;
  };

  eng::Text* txtName = nullptr;
  eng::Text* txtTitle = nullptr;
  eng::Node* listSx = nullptr;  // the three queue cells
  std::vector<eng::Image*> cellIcons;
  eng::Image* firstCell = nullptr;
  eng::Node* listSp = nullptr;  // yield of the item in production
  eng::Image* imgSp = nullptr;
  eng::Text* txtSl = nullptr;
  eng::Text* txtExp = nullptr;
  eng::Text* txtTime = nullptr;
  std::vector<RecipeButton> mangItemSx;
  std::vector<Ingredient> arrUIOrderItem;
  eng::Text* txtTen = nullptr;
  eng::Text* txtTTTime = nullptr;
  eng::Text* txtCapMo = nullptr;
  int idNhaMay = 0;
  std::string tenNhaMay;
  std::string dangsx = "shape:button_orange", khongsx = "shape:slot";
  int vangMoO = 0;
  eng::Node* btnMo2 = nullptr;
  eng::Node* btnMo3 = nullptr;
  int idtrongNM = 0;
  bool check = false;
  int dem = 0;
  eng::Node* btndungVang = nullptr;
  eng::Node* btnDungAd = nullptr;
  eng::Node* btnTatSx = nullptr;
  eng::PagedScrollView* scrollSnapRect = nullptr;

  // Builds the dialog (closed) with buttons for the longest recipe list of the catalogue.
  static DialogNhaMay* mmmBuild(eng::Scene& scene);

  DialogNhaMay();

  void OpenDialog(int id, const std::string& name);
  void Close();
  void ShowInfo();
  void showDetail();
  void showTime(int seconds);
  void btnChonSanPham(int k);
  void ShowThongTin(int k);
  void SanXuat();
  void truNguyenLieu();
  void MoO2();
  void MoO3();
  void btnYesMoO();
  void btnDungVang();
  void btnViewAD();
  void btnNangCap();

 private:
  const CongTrinh* factory() const;
  const VatPham* chosen(int k) const;
  int recipeCount() const;
  int playerLevel() const;
  int keyOf(const char* keyword) const;
  int stockOf(const NguyenLieu& item) const;
  std::string ingredientIcon(const NguyenLieu& item) const;
  std::string productSprite(int product) const;
  void showParts(bool shown);
  void refreshCellButtons();
  void refreshQueueFull();
  void openCellConfirmation(const char* questionKey, int coins);
  void finishHead();
  void notice(const char* key);
  void sparkleAtFactory();
  void highlight(int k);
  eng::Routine handOnTruckLater();

  AdCaller adCaller_;
};

}  // namespace game
