// The harvest sign over a ripe orchard: a tap on it harvests, as a tap on the orchard.
#pragma once

#include "game/world/TapTarget.h"

namespace game {

class IconThuHoach final : public TapTarget {
 protected:
  void onTapped() override;
};

}  // namespace game
