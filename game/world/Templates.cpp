/*
 * Keeps two process-wide registries, one of object builders looked up by kind and one of scene
 * parts run in order. Registration has to come before instantiate or buildFarmParts, which see
 * only what is in the tables when they are called. Row templates are ordinary kinds whose name
 * ends in the row number.
 */
#include "game/world/Templates.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace game {

namespace {

// Created on first use, so registering works at any point of start-up. The transparent std::less<>
// lets find take a string_view without building a string.
std::map<std::string, Template, std::less<>>& templates() {
  static std::map<std::string, Template, std::less<>> table;
  return table;
}

std::vector<std::pair<std::string, ScenePart>>& farmParts() {
  static std::vector<std::pair<std::string, ScenePart>> parts;
  return parts;
}

}  // namespace

void registerTemplate(std::string kind, Template make) {
  templates()[std::move(kind)] = std::move(make);
}

eng::Node* instantiate(std::string_view kind, eng::Scene& scene, eng::Node* parent, const std::string& name) {
  auto it = templates().find(kind);
  if (it == templates().end()) {
    eng::log::warn("no object template of kind " + std::string(kind));
    return nullptr;
  }
  return it->second(scene, parent, name);
}

// Built under an inactive stand-in parent, so nothing wakes before the object is in its place.
eng::Node* instantiateAt(std::string_view kind, eng::Scene& scene, eng::Node* parent, const std::string& name,
                         eng::Vec3 worldPoint) {
  // An unknown kind goes straight to instantiate for its warning and null result, before any
  // staging node is created.
  if (!hasTemplate(kind)) return instantiate(kind, scene, parent, name);
  eng::Node* staging = scene.createNode("staging");
  staging->setActive(false);
  eng::Node* made = instantiate(kind, scene, staging, name);
  if (made) {
    made->setPosition(worldPoint);
    made->setParent(parent ? parent : scene.root(), true);
  }
  // The finished object has already moved to its real parent, so it outlives the staging node.
  staging->destroy();
  return made;
}

bool hasTemplate(std::string_view kind) {
  return templates().find(kind) != templates().end();
}

std::string rowTemplate(std::string_view familyWord, int row) {
  return std::string(familyWord) + std::to_string(row);
}

void registerRowTemplates(std::string_view familyWord, int rows, const RowTemplate& make) {
  for (int row = 0; row < rows; ++row)
    registerTemplate(rowTemplate(familyWord, row),
                     [make, row](eng::Scene& scene, eng::Node* parent, const std::string& name) {
                       return make(scene, parent, name, row);
                     });
}

// A part registered again under the same id replaces the old one in its place.
std::vector<std::string> templateKinds() {
  std::vector<std::string> kinds;
  for (const auto& [kind, make] : templates()) kinds.push_back(kind);
  return kinds;
}

void registerFarmPart(std::string id, ScenePart part) {
  for (auto& [existing, make] : farmParts()) {
    if (existing == id) {
      make = std::move(part);
      return;
    }
  }
  farmParts().emplace_back(std::move(id), std::move(part));
}

void buildFarmParts(eng::Scene& scene) {
  // A part must not register a new one while this runs: growing the vector would invalidate the
  // loop.
  for (auto& [id, part] : farmParts()) part(scene);
}

}  // namespace game
