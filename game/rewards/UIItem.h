// One reward shown in a list: the kind's icon over its amount.
#pragma once

#include "engine/scene/behaviour.h"
#include "game/core/PlayerItem.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class UIItem final : public eng::Behaviour {
 public:
  eng::Image* mImg = nullptr;
  eng::Text* mText = nullptr;
  PlayerItem mItem;

  // A new item cell of size side x side under parent, already showing item.
  static UIItem* mmmCreate(eng::Node* parent, const PlayerItem& item, float side);
  void mmmInit(const PlayerItem& item);
};

}  // namespace game
