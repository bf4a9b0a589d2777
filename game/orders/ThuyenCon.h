// The tappable crate of a pier slot: a tap asks its crate (the parent) to deliver.
#pragma once

#include "game/world/TapTarget.h"

namespace game {

class ThuyenCon final : public TapTarget {
 protected:
  void onTapped() override;
};

}  // namespace game
