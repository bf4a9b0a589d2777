// A skeleton's definition: bones with parents and rest transforms, sprite attachments on the bones,
// and named clips of keyframed bone offsets. Authored in data/anim/rigs.json.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/math.h"

namespace eng {

struct RigAttachment {
  std::string sprite;  // "emoji:..." or "shape:..."
  Vec2 offset{};       // from the bone, in the bone's space
  Vec2 size{};         // world size before the bone's scale; zero = the picture's natural size
  float rotation = 0;  // degrees
  int order = 0;       // added to the skeleton's sorting order
  Color color = Color::white();
};

struct RigBone {
  std::string name;
  int parent = -1;  // index of a bone defined earlier; -1 for a root bone
  Vec2 position{};
  float rotation = 0;
  Vec2 scale{1, 1};
  float alpha = 1;  // opacity of the bone's attachments at rest (0 = shown only by clips that say so)
  std::vector<RigAttachment> attachments;
};

// Per bone (by index) the channels the clip animates. Offsets add to the bone's rest transform,
// scales multiply it; alpha replaces the bone's rest alpha for its own attachments.
struct RigClip {
  std::string name;
  float duration = 0;
  std::vector<ChannelTracks> bones;
};

struct Rig {
  std::string name;
  float scale = 1;        // of the whole rig under the skeleton's node
  bool mirrored = false;  // drawn facing the other way (x scale negated)
  std::vector<RigBone> bones;
  std::map<std::string, RigClip, std::less<>> clips;

  // Index of the named bone, or -1.
  int boneIndex(std::string_view bone) const;
  const RigClip* clip(std::string_view clipName) const;
};

}  // namespace eng
