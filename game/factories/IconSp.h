// A slot of a factory's output tray: tapping it collects the factory's tray (the slot's parent is
// the tray, whose parent is the factory).
#pragma once

#include "game/world/TapTarget.h"

namespace game {

class IconSp final : public TapTarget {
 protected:
  void onTapped() override;
};

}  // namespace game
