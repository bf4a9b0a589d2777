/*
 * Loads the farm's tables into a fresh WorldData, checks the animation library and only then
 * publishes the result as the current data. Each stage returns its first problem at once, so
 * current() never hands out half-read data.
 */
#include "game/world/WorldData.h"

#include <string>

#include "engine/anim/anim_library.h"
#include "engine/core/assets.h"

namespace game {

namespace {

// The single owner of the current data, created on first use.
std::unique_ptr<WorldData>& currentData() {
  static std::unique_ptr<WorldData> data;
  return data;
}

template <class Table>
std::optional<eng::DataError> readTable(const eng::Assets& assets, std::string_view relative, Table& out) {
  std::string path = assets.root() + "/" + std::string(relative);
  std::optional<std::string> text = assets.readText(relative);
  if (!text) return eng::DataError{path, "missing or unreadable"};
  return Table::parse(path, *text, out);
}

std::optional<eng::DataError> requireAnimations(const eng::AnimLibrary& animations) {
  if (auto problem = animations.requireClips({"ClickOb", "imgExp", "pop"})) return problem;
  return animations.requireParticles({"sparkles", "fireworks"});
}

}  // namespace

std::optional<eng::DataError> WorldData::load(const eng::Assets& assets, const eng::AnimLibrary& animations) {
  // The old data goes first, so a failed load leaves none. Pointers taken from current() earlier
  // are invalid from here on.
  currentData().reset();
  auto data = std::make_unique<WorldData>();
  if (auto problem = readTable(assets, FarmData::kFile, data->farm)) return problem;
  if (auto problem = readTable(assets, LevelUnlocks::kFile, data->levels)) return problem;
  if (auto problem = requireAnimations(animations)) return problem;
  // Only the address is kept, so the library must outlive this data.
  data->animations = &animations;
  currentData() = std::move(data);
  return std::nullopt;
}

const WorldData* WorldData::current() {
  return currentData().get();
}

}  // namespace game
