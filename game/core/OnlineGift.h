// The online-time gift's deadline, in clock seconds.
#pragma once

#include "game/core/JsonFields.h"

namespace game {

class OnlineGift {
 public:
  double mTimeEnd = 0;

  // A new gift is due three minutes of clock time from now.
  void mmmReset();
  // Once the clock is valid: a deadline from before the clock's base (a new record, or one set while
  // the clock still counted from 0) is set three minutes from now.
  void mmmClockReady(double clockBase);

  friend bool operator==(const OnlineGift&, const OnlineGift&) = default;

  Json toJson() const;
  void fromJson(const Json& in);
};

}  // namespace game
