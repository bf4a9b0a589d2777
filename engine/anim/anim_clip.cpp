#include "engine/anim/anim_clip.h"

#include <algorithm>

namespace eng {

float ChannelTracks::endTime() const {
  float end = 0;
  for (auto& t : tracks) end = std::max(end, t.endTime());
  return end;
}

}  // namespace eng
