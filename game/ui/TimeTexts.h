// The time texts the dialogs and bubbles share. The clock's own "{0:D2}:{1:D2}" forms are
// QVRSystem::mmmTimeDisplay.
#pragma once

#include <string>

namespace game {

// Minutes and seconds without leading zeros, as construction and growth timers show them: 125 reads
// "2:5"; negative times read "0:0".
std::string timeText(int seconds);

}  // namespace game
