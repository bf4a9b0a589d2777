// The sign on a parcel that can be bought: the dollar price of the next parcel while the allowance
// has room, else the level at which it grows. Kept up to date while the sign is shown, since
// purchases and level-ups change what it says. It sits on the parcel's node, which stays active
// while the sign comes and goes.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace eng {
class Prefs;
class Text;
}  // namespace eng

namespace game {

class LandSign final : public eng::Behaviour {
 public:
  explicit LandSign(eng::Text* label) : label_(label) {}

  // "💵 100", or "🔒 Level 3" once "mothemdat" has reached "mothemdatmax".
  static std::string caption(const eng::Prefs& prefs);

  void update(float) override;

 private:
  void refresh();

  eng::Text* label_;
};

}  // namespace game
