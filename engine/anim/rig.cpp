/*
 * Finds bones by linear scan, the first match winning, and clips by map key without building a
 * std::string.
 */
#include "engine/anim/rig.h"

namespace eng {

int Rig::boneIndex(std::string_view bone) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == bone) return int(i);
  return -1;
}

const RigClip* Rig::clip(std::string_view clipName) const {
  auto it = clips.find(clipName);
  return it == clips.end() ? nullptr : &it->second;
}

}  // namespace eng
