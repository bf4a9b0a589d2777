/*
 * Writes a countdown with hours left in the minutes: 3725 seconds read "62:5".
 */
#include "game/ui/TimeTexts.h"

#include <algorithm>

namespace game {

std::string timeText(int seconds) {
  seconds = std::max(seconds, 0);
  return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

}  // namespace game
