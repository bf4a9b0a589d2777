// Emits and moves the particles of a preset in world space; a ParticleRenderer on the same node
// (added on awake) draws them. Plays when it starts; cheap for a few hundred particles.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "engine/anim/particle_preset.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"

namespace eng {

class Scene;
class Node;

struct Particle {
  Vec2 position{}, velocity{};
  float age = 0, life = 1;
  float size = 0, rotation = 0, spin = 0;
  float phase = 0;  // offsets the twinkle and the sway so particles do not move in step
  Color color = Color::white();
  uint16_t sprite = 0;
  uint16_t layer = 0;
};

// How a particle looks this frame, after fading, growing, twinkling and swaying.
struct ParticleLook {
  std::string_view sprite;
  Vec2 position{};
  float size = 0;
  float rotation = 0;
  Color color = Color::white();
};

class ParticleEmitter : public Behaviour {
 public:
  // The preset must outlive the emitter (the animation library does). seed 0 picks a fresh one.
  explicit ParticleEmitter(const ParticlePreset& preset, uint32_t seed = 0);
  explicit ParticleEmitter(ParticlePreset&&, uint32_t = 0) = delete;

  // A node at a world point carrying the effect, removed after `lifetime` seconds.
  static Node* spawn(Scene& scene, const ParticlePreset& preset, Vec3 at, float lifetime,
                     Node* parent = nullptr);

  // Starts emitting from the beginning of the preset (the particles alive stay).
  void play();
  void stopEmitting() { emitting_ = false; }
  void clear() { particles_.clear(); }

  bool emitting() const;
  // Nothing left to emit and no particle alive.
  bool finished() const { return !emitting() && particles_.empty(); }
  size_t aliveCount() const { return particles_.size(); }
  // Most particles alive at once: the sum of the layers' limits.
  size_t capacity() const;
  const std::vector<Particle>& particles() const { return particles_; }
  ParticleLook look(const Particle& p) const;
  const ParticlePreset& preset() const { return *preset_; }

  SortKey sortKey() const { return sortKey_; }

  void awake() override;
  void start() override;
  void update(float dt) override;

 private:
  struct LayerState {
    float carry = 0;  // fraction of a particle owed by the rate
    bool burstDone = false;
    size_t alive = 0;
  };
  void emitLayer(size_t index, float dt);
  void spawnParticle(size_t layer, Vec2 origin);
  void simulate(float dt);
  float pick(FloatRange r);

  const ParticlePreset* preset_;
  std::minstd_rand rng_;
  std::vector<Particle> particles_;
  std::vector<LayerState> layers_;
  SortKey sortKey_;
  float elapsed_ = 0;
  bool emitting_ = false;
  bool played_ = false;
};

}  // namespace eng
