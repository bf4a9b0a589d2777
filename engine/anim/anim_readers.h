// Readers of the animation data files (particles, clips, rigs) from parsed JSON. They throw
// DataProblem at the first thing wrong, naming its place; AnimLibrary turns that into a DataError.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/anim/anim_clip.h"
#include "engine/anim/json_fields.h"
#include "engine/anim/particle_preset.h"
#include "engine/anim/rig.h"

namespace eng {

using ParticlePresets = std::map<std::string, ParticlePreset, std::less<>>;
using RigSet = std::map<std::string, Rig, std::less<>>;

// {"x": [[t, v], [t, v, "QuadOut"], ...], "scaleY": ...}: keys in time order, eased into from the
// previous key.
ChannelTracks readChannelTracks(const JsonFields& tracks);
ParticlePresets readParticlePresets(const JsonFields& root);
ClipSet readClipSet(const JsonFields& root);
RigSet readRigSet(const JsonFields& root);

}  // namespace eng
