// What a particle effect emits: one or more layers (a burst of big glyphs, then coloured sparks...),
// each with its sprites, counts, lifetimes, motion and fading. Authored in data/anim/particles.json.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

// A value picked uniformly between min and max for each particle.
struct FloatRange {
  float min = 0, max = 0;
};

struct ParticleLayerDef {
  std::vector<std::string> sprites;  // one picked per particle
  std::vector<Color> colors;         // tint picked per particle; none = white
  float delay = 0;                   // seconds after play before the layer emits
  int burst = 0;                     // particles emitted at once
  float rate = 0;                    // particles per second after the burst
  float emitDuration = 0;            // seconds the rate runs; 0 = until stopped
  int maxParticles = 32;             // alive at once in this layer
  FloatRange lifetime{1, 1};         // seconds
  FloatRange speed{0, 0};            // world units per second
  FloatRange angle{0, 360};          // direction of the start velocity, degrees from +x
  float spawnRadius = 0;             // start points spread over a disc
  Vec2 gravity{};                    // world units per second squared
  float drag = 0;                    // fraction of the velocity lost per second
  FloatRange size{0.3f, 0.3f};       // world units at birth
  float endScale = 1;                // size factor reached at the end of life
  FloatRange rotation{0, 0};         // degrees at birth
  FloatRange spin{0, 0};             // degrees per second
  float fadeIn = 0;                  // fraction of the life spent fading in
  float fadeOut = 0.3f;              // fraction of the life spent fading out
  float twinkle = 0;                 // alpha flicker per second (0 = none)
  float sway = 0;                    // sideways drift amplitude in world units (falling leaves)
  float swayFrequency = 0;           // sideways drift cycles per second
};

struct ParticlePreset {
  std::string name;
  std::vector<ParticleLayerDef> layers;
  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;
};

}  // namespace eng
