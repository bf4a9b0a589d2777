// The grid overlay `Luoi`: the outlines of every cell, with taken cells tinted, drawn over the
// ground while an object is being moved (shown and hidden with its node).
#pragma once

#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"

namespace game {

class Manager;

class GridOverlay final : public eng::WorldDrawable {
 public:
  static constexpr int kOrder = -900000;  // over the ground, under every standing picture

  explicit GridOverlay(const Manager& manager) : manager_(manager) {}

  eng::SortKey sortKey() const override { return {0, kOrder}; }
  void drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) override;

 private:
  void addLine(eng::Vec2 from, eng::Vec2 to, float width, eng::Color color);
  void addTakenCells(const eng::Camera& camera, eng::Vec2 windowSize);

  const Manager& manager_;
  std::vector<eng::ColorVertex> vertices_;
};

}  // namespace game
