// The factory queue against the time the game was closed: the items it finished, in order, and what
// is left of the first one it did not reach.
#pragma once

#include <vector>

namespace game {

struct QueueWalk {
  int done = 0;      // items finished from the front of the queue
  int headLeft = 0;  // seconds left of the new head (when done is below the queue's length)
};

// durations[0] is what remained of the head, the others the whole times of the items behind it.
// An item whose running total equals the time away is not finished yet: it ends at the next tick.
inline QueueWalk walkQueue(const std::vector<int>& durations, int elapsed) {
  QueueWalk walk;
  long long total = 0;
  for (int seconds : durations) {
    total += seconds > 0 ? seconds : 0;
    if (total < elapsed) {
      ++walk.done;
      continue;
    }
    walk.headLeft = int(total - elapsed);
    return walk;
  }
  return walk;
}

}  // namespace game
