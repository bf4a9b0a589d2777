// The authored effects, clips and rigs (data/anim/*.json), read and checked once at start-up.
// A bad file is reported with its path and the problem, and the caller refuses to start.
//
// particles.json  {"<preset>": {"order": 9000, "layers": [{"sprites": ["emoji:✨"], "burst": 12,
//                   "lifetime": [0.6, 1.2], "size": 0.3, ...}]}}   (fields as ParticleLayerDef)
// clips.json      {"<clip>": {"loop": false, "duration": 0.4, "tracks": {"scaleX": [[0, 1],
//                   [0.1, 1.2, "QuadOut"], [0.4, 1]]}}}   (channels x, y, scaleX, scaleY, rotation, alpha;
//                   a key is [time, value] or [time, value, easing into it])
// rigs.json       {"<rig>": {"scale": 1, "bones": [{"name": "body", "parent": "root", "x": 0, "y": 0.1,
//                   "alpha": 1, "attachments": [{"sprite": "emoji:🐄", "y": 0.3, "size": [0.6, 0.6],
//                   "order": 1}]}], "clips": {"<clip>": {"bones": {"body": {"y": [[0, 0], [0.5, 0.1]]}}}}}
//                 or {"<rig>": {"mirrorOf": "<other rig>"}} for the other rig facing the other way.
//                 The villager views carry scale 333.333: the walking villager shows them at 0.003.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/anim_clip.h"
#include "engine/anim/anim_readers.h"
#include "engine/anim/data_error.h"
#include "engine/anim/particle_preset.h"
#include "engine/anim/rig.h"

namespace eng {

class Assets;

class AnimLibrary {
 public:
  static constexpr std::string_view kParticlesFile = "anim/particles.json";
  static constexpr std::string_view kClipsFile = "anim/clips.json";
  static constexpr std::string_view kRigsFile = "anim/rigs.json";

  // Reads the three files of the data folder; null, with the first problem in error, when one is
  // missing or bad.
  static std::unique_ptr<AnimLibrary> load(const Assets& assets, DataError& error);

  // Reads one file's text, replacing what was read of that kind; `file` names it in the error.
  std::optional<DataError> readParticles(std::string file, std::string_view text);
  std::optional<DataError> readClips(std::string file, std::string_view text);
  std::optional<DataError> readRigs(std::string file, std::string_view text);

  // The names the game relies on; the first one missing is reported against its file.
  std::optional<DataError> requireParticles(std::initializer_list<std::string_view> names) const;
  std::optional<DataError> requireClips(std::initializer_list<std::string_view> names) const;
  std::optional<DataError> requireRig(std::string_view rig,
                                      std::initializer_list<std::string_view> clips) const;

  // Null for an unknown name.
  const ParticlePreset* particles(std::string_view name) const;
  const AnimClip* clip(std::string_view name) const;
  const Rig* rig(std::string_view name) const;
  const ClipSet& clips() const { return clips_; }

 private:
  ParticlePresets particles_;
  ClipSet clips_;
  RigSet rigs_;
  std::string particlesFile_{kParticlesFile}, clipsFile_{kClipsFile}, rigsFile_{kRigsFile};
};

}  // namespace eng
