// The flag of the current language in the settings dialog.
#pragma once

#include "engine/scene/behaviour.h"

namespace eng {
class Image;
}

namespace game {

class UISetting final : public eng::Behaviour {
 public:
  eng::Image* mUIFlag = nullptr;

  void onEnable() override;
  void onDisable() override;

 private:
  void showFlag();
};

}  // namespace game
