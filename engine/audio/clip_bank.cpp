/*
 * Checks names against the catalogue and, with a device, synthesises and uploads each clip once,
 * remembering successes and failures in two sets so that neither is repeated.
 */
#include "engine/audio/clip_bank.h"

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clips.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace eng {

bool ClipBank::prepare(std::string_view name) {
  if (uploaded_.contains(name)) return true;
  if (failed_.contains(name)) return false;
  if (findClip(name) == nullptr) return fail(name, "unknown sound clip");
  // Without a device uploaded_ stays empty, and a known name is looked up on every call.
  return backend_ == nullptr || upload(name);
}

void ClipBank::prepareAll() {
  for (const ClipSpec& spec : clipCatalogue()) prepare(spec.name);
}

bool ClipBank::upload(std::string_view name) {
  // findClip cannot return null here, because prepare has already found the name.
  Clip clip = synthesize(*findClip(name));
  if (!backend_->upload(name, clip.samples, clip.channels))
    return fail(name, "sound clip refused by the device");
  uploaded_.emplace(name);
  return true;
}

bool ClipBank::fail(std::string_view name, std::string_view problem) {
  failed_.emplace(name);
  log::warn("audio: " + std::string(problem) + ": " + std::string(name));
  return false;
}

}  // namespace eng
