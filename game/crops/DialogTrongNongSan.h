// The planting dialog an empty plot opens: a card per crop of the catalogue (locked below its level),
// the details of the selected crop, and the Plant button that sends "trongCay" to the plot.
// Children 0 to 2 of its node are its panels (backdrop, seed cards, "Detail"); opening shows them.
#pragma once

#include <string>
#include <vector>

#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Button;
class Image;
class Scene;
class Text;
}  // namespace eng

namespace game {

struct NongSan;

class DialogTrongNongSan final : public Dialog<DialogTrongNongSan> {
 public:
  static constexpr const char* kNodeName = names::kDialogTrongNongSan;
  static constexpr int kCanvasOrder = 40;
  static constexpr int kPanels = 3;

  eng::Text* txtNameandAmount = nullptr;
  eng::Text* txtPrice = nullptr;
  eng::Text* txtTime = nullptr;
  eng::Text* txtSanLuong = nullptr;
  eng::Text* txtExp = nullptr;
  eng::Image* icon = nullptr;
  std::vector<eng::Image*> mangIconUnlockHatGiong;  // seed image of crop j, on card j
  eng::Button* btnTrong = nullptr;
  int idCayTrong = 0;
  std::string tenOB;

  // Builds the dialog (closed) with one card per crop of the catalogue.
  static DialogTrongNongSan* mmmBuild(eng::Scene& scene);

  DialogTrongNongSan();

  void HienDialogTrongNongSan(const std::string& plotName);
  void ChonHatGiong(int crop);
  void Open();
  void Close();
  void dong();
  void checkCapDohatGiong();

  void start() override;

 private:
  void fillDetail(const NongSan& crop);
  void markSelected();
  void refreshCard(size_t j, const NongSan& crop, int level);
};

}  // namespace game
