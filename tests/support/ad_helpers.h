// Driving the local advertising service from scenario tests: choose its behaviour, then watch or
// leave the advert screen as a player would.
#pragma once

#include <string>

#include "support/game_harness.h"

namespace game::test {

inline constexpr const char* kAdClose = "AdScreen/Advert/Card/btnClose";

// Switches the service ("ready", "noload", "noshow", "early") and runs frames until the adapter has
// settled: a rewarded advert loaded for "ready" and "noshow", the load given up for "noload"; false
// when it did not within a minute of game time.
bool adsMode(GameHarness& g, const std::string& mode);
// The rewarded advert screen is up: runs it to its end and taps its close button.
void watchAdvert(GameHarness& g);
// Whether the advert screen covers the game.
bool advertShown(GameHarness& g);

}  // namespace game::test
