// The online-time gift's deadline, in clock seconds.
#pragma once

#include "game/core/JsonFields.h"

namespace game {

class OnlineGift {
 public:
  double mTimeEnd = 0;

  // A new gift is due three minutes of clock time from now.
  OnlineGift();
  void mmmReset();

  friend bool operator==(const OnlineGift&, const OnlineGift&) = default;

  Json toJson() const;
  void fromJson(const Json& in);
};

}  // namespace game
