// The product bubble over a pen whose animals are ready: a tap on it collects, as a tap on the pen.
#pragma once

#include "game/world/TapTarget.h"

namespace game {

class IconSanPham final : public TapTarget {
 protected:
  void onTapped() override;
};

}  // namespace game
