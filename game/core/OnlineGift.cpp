/*
 * Stores the gift's deadline as an absolute time on the QVRSystem clock, so a reset is meaningful
 * only once that clock has been set.
 */
#include "game/core/OnlineGift.h"

#include "game/core/QVRSystem.h"

namespace game {

namespace {
constexpr double kGiftDelaySeconds = 180;
}  // namespace

void OnlineGift::mmmReset() {
  mTimeEnd = QVRSystem::mTimeSystem + kGiftDelaySeconds;
}

void OnlineGift::mmmClockReady(double clockBase) {
  // With a base of 1000, a deadline of 180 is replaced, while one of 1000 or later is kept even if
  // it has passed.
  if (mTimeEnd < clockBase) mmmReset();
}

Json OnlineGift::toJson() const {
  Json out = Json::object();
  out["mTimeEnd"] = mTimeEnd;
  return out;
}

void OnlineGift::fromJson(const Json& in) {
  readMember(in, "mTimeEnd", mTimeEnd);
}

}  // namespace game
