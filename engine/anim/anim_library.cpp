/*
 * Loads particle presets, clips and rigs from three JSON files into name-keyed maps, then answers
 * lookups from them. Each reader stores its file name beside the map it fills, and the require
 * checks put that name in their errors, so they belong after loading. Lookups hand out pointers
 * into the maps, which the library owns, so rereading a kind or destroying the library ends their
 * use.
 */
#include "engine/anim/anim_library.h"

#include "engine/core/assets.h"

namespace eng {

namespace {

template <class Map>
std::optional<DataError> requireNames(const Map& map, const std::string& file,
                                      std::initializer_list<std::string_view> names, std::string_view what) {
  // Stops at the first absent name in the caller's order; an empty list passes.
  for (std::string_view name : names)
    if (map.find(name) == map.end())
      return DataError{file, "no " + std::string(what) + " \"" + std::string(name) + "\""};
  return std::nullopt;
}

// Searching by string_view without building a string needs a map with a transparent comparator, as
// ClipSet has through std::less<>.
template <class Map>
auto lookup(const Map& map, std::string_view name) -> const typename Map::mapped_type* {
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

std::unique_ptr<AnimLibrary> AnimLibrary::load(const Assets& assets, DataError& error) {
  auto lib = std::make_unique<AnimLibrary>();
  using ReadFn = std::optional<DataError> (AnimLibrary::*)(std::string, std::string_view);
  // The order here decides which problem is reported when several files are bad: particles, then
  // clips, then rigs.
  const std::pair<std::string_view, ReadFn> files[] = {{kParticlesFile, &AnimLibrary::readParticles},
                                                       {kClipsFile, &AnimLibrary::readClips},
                                                       {kRigsFile, &AnimLibrary::readRigs}};
  for (auto& [relative, read] : files) {
    // The full path serves error messages, while readText takes the name relative to the assets.
    const std::string path = assets.root() + "/" + std::string(relative);
    auto text = assets.readText(relative);
    if (!text) {
      error = {path, "missing or unreadable"};
      return nullptr;
    }
    // Returning null here drops the partly filled library, so the caller gets all three files or
    // nothing.
    if (auto problem = ((*lib).*read)(path, *text)) {
      error = *problem;
      return nullptr;
    }
  }
  return lib;
}

std::optional<DataError> AnimLibrary::readParticles(std::string file, std::string_view text) {
  // Stored before parsing, so the new name stays even when the text is rejected.
  particlesFile_ = std::move(file);
  return readJsonFile(particlesFile_, text,
                      [this](const JsonFields& root) { particles_ = readParticlePresets(root); });
}

std::optional<DataError> AnimLibrary::readClips(std::string file, std::string_view text) {
  clipsFile_ = std::move(file);
  return readJsonFile(clipsFile_, text, [this](const JsonFields& root) { clips_ = readClipSet(root); });
}

std::optional<DataError> AnimLibrary::readRigs(std::string file, std::string_view text) {
  rigsFile_ = std::move(file);
  return readJsonFile(rigsFile_, text, [this](const JsonFields& root) { rigs_ = readRigSet(root); });
}

std::optional<DataError> AnimLibrary::requireParticles(std::initializer_list<std::string_view> names) const {
  return requireNames(particles_, particlesFile_, names, "particle preset");
}

std::optional<DataError> AnimLibrary::requireClips(std::initializer_list<std::string_view> names) const {
  return requireNames(clips_, clipsFile_, names, "clip");
}

std::optional<DataError> AnimLibrary::requireRig(std::string_view rigName,
                                                 std::initializer_list<std::string_view> clipNames) const {
  const Rig* r = rig(rigName);
  if (!r) return DataError{rigsFile_, "no rig \"" + std::string(rigName) + "\""};
  // Searches the rig's own clips, not the shared set that requireClips checks; with an empty list
  // only the rig itself must exist.
  for (std::string_view c : clipNames)
    if (!r->clip(c))
      return DataError{rigsFile_, std::string(rigName) + ": no clip \"" + std::string(c) + "\""};
  return std::nullopt;
}

const ParticlePreset* AnimLibrary::particles(std::string_view name) const {
  return lookup(particles_, name);
}
const AnimClip* AnimLibrary::clip(std::string_view name) const {
  return lookup(clips_, name);
}
const Rig* AnimLibrary::rig(std::string_view name) const {
  return lookup(rigs_, name);
}

}  // namespace eng
