// One requested good in the order board's detail panel: its picture, have/need, a tick when the
// stock covers it, and otherwise an info button that shows where the good is made.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class UIOrderItem final : public eng::Behaviour {
 public:
  eng::Text* mTextAmount = nullptr;
  eng::Image* mImgIcon = nullptr;
  eng::Node* mGO_Ticked = nullptr;  // optional
  eng::Node* mGO_Info = nullptr;
  int loai = 0;
  int mID = 0;

  // An entry of width x height under parent, hidden until it is filled.
  static UIOrderItem* mmmMake(eng::Node* parent, const std::string& name);

  void mmmInit(const std::string& sprite, const std::string& mText, bool isEnough, int loaiX, int mIDX);
  void mmmBtnInfo();
  void mmmInfoHidden();
};

}  // namespace game
