// One card of the warehouse list: a stocked good's picture, name and amount on a background that
// marks the selected card. Its button selects the good in the warehouse dialog.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class DialogKhoItem final : public eng::Behaviour {
 public:
  static constexpr eng::Vec2 kCardSize{148, 168};

  int mID = 0;
  std::string mLoai;  // the warehouse's kind string ("nongsan", "caylaunam", "spvatnuoi", "spnhamay")
  int mSTT = 0;       // position key; always the good's id
  eng::Text* mTextName = nullptr;
  eng::Image* mImgIcon = nullptr;
  eng::Text* mTextAmount = nullptr;
  eng::Image* mImgBg = nullptr;

  // The card's template (mDialogKhoItemInit): a button-backed card under parent, named name.
  static DialogKhoItem* mmmMake(eng::Node* parent, const std::string& name);

  // mName is already translated.
  void mmmInit(int mIDX, const std::string& mLoaiX, int mSTTX, const std::string& mName,
               const std::string& mSpriIcon, const std::string& mItemAmount);
  void mmmBgChange(const std::string& mS);
  void mmmBtn();
};

}  // namespace game
