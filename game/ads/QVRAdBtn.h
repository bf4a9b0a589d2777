// On an advert button: the pause still to wait before the next advert, or today's view count.
// Refreshes once a second while visible.
#pragma once

#include "engine/scene/behaviour.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace game {

class QVRAdBtn final : public eng::Behaviour {
 public:
  eng::Node* mRegionTime = nullptr;
  eng::Text* mTextTime = nullptr;
  eng::Node* mRegionAdView = nullptr;
  eng::Text* mTextAdViewCount = nullptr;

  void mmmRefresh();
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
