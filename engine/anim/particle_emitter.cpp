/*
 * Runs a preset's particles in one flat vector shared by its layers, with a small emission state
 * per layer. Each update first ages and moves the living, then lets every layer add its burst and
 * whatever its rate owes, up to the layer's limit. Random values are drawn at birth and stored in
 * the particle. Fading, growth, sway and twinkle are worked out from the age in look(), which
 * leaves the simulated state untouched.
 */
#include "engine/anim/particle_emitter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/anim/particle_renderer.h"
#include "engine/anim/self_destroy.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {

uint32_t freshSeed() {
  static std::atomic<uint32_t> next{12345};
  return next.fetch_add(7919);
}

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Whether the layer still has particles to give: its burst, or its rate within its window.
bool layerOpen(const ParticleLayerDef& def, bool burstDone, float elapsed) {
  // A pending burst keeps the layer open through its delay, so emitting() stays true before
  // anything has appeared.
  if (!burstDone && def.burst > 0) return true;
  if (def.rate <= 0) return false;
  return def.emitDuration <= 0 || elapsed < def.delay + def.emitDuration;
}

// A negative limit becomes 0 instead of wrapping to a huge size_t.
size_t layerLimit(const ParticleLayerDef& def) {
  return size_t(std::max(0, def.maxParticles));
}

// t is the fraction of life spent: with fadeOut 0.3, t = 0.85 gives 0.15 / 0.3 = 0.5. Where both
// fades overlap, the smaller factor wins.
float fadeFactor(const ParticleLayerDef& def, float t) {
  float a = 1;
  if (def.fadeIn > 0 && t < def.fadeIn) a = t / def.fadeIn;
  if (def.fadeOut > 0 && t > 1 - def.fadeOut) a = std::min(a, (1 - t) / def.fadeOut);
  return std::clamp(a, 0.f, 1.f);
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticlePreset& preset, uint32_t seed)
    : preset_(&preset),
      rng_(seed ? seed : freshSeed()),
      layers_(preset.layers.size()),
      sortKey_{int(preset.sortingLayer), preset.sortingOrder} {
  particles_.reserve(capacity());
}

Node* ParticleEmitter::spawn(Scene& scene, const ParticlePreset& preset, Vec3 at, float lifetime,
                             Node* parent) {
  Node* node = scene.createNode(preset.name, parent);
  node->setPosition(at);
  node->addComponent<ParticleEmitter>(preset);
  node->addComponent<SelfDestroy>(lifetime);
  return node;
}

size_t ParticleEmitter::capacity() const {
  size_t n = 0;
  for (auto& l : preset_->layers) n += layerLimit(l);
  return n;
}

void ParticleEmitter::awake() {
  if (!node()->getComponent<ParticleRenderer>()) node()->addComponent<ParticleRenderer>(*this);
}

void ParticleEmitter::start() {
  if (!played_) play();
}

void ParticleEmitter::play() {
  played_ = true;
  emitting_ = true;
  elapsed_ = 0;
  // The alive count is kept because particles from the earlier run still count against the layer's
  // limit.
  for (auto& l : layers_) l = {0, false, l.alive};
}

bool ParticleEmitter::emitting() const {
  if (!emitting_) return false;
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layerOpen(preset_->layers[i], layers_[i].burstDone, elapsed_)) return true;
  return false;
}

void ParticleEmitter::update(float dt) {
  // Moving comes before emitting, so a new particle is first seen at age 0 at its birth point.
  simulate(dt);
  elapsed_ += dt;
  if (emitting_)
    for (size_t i = 0; i < layers_.size(); ++i) emitLayer(i, dt);
}

void ParticleEmitter::emitLayer(size_t index, float dt) {
  const ParticleLayerDef& def = preset_->layers[index];
  LayerState& state = layers_[index];
  const float local = elapsed_ - def.delay;
  if (local < 0) return;
  const Vec2 origin = node()->position().xy();
  if (!state.burstDone) {
    state.burstDone = true;
    for (int i = 0; i < def.burst; ++i) spawnParticle(index, origin);
  }
  if (def.rate <= 0) return;
  // Only the part of this frame inside the layer's emission window counts.
  const float windowEnd = def.emitDuration > 0 ? std::min(local, def.emitDuration) : local;
  // The frame covers local - dt to local. With emitDuration 1, dt 0.1 and local 1.05, the span is
  // 1 - 0.95 = 0.05 s; at rate 30 that owes 1.5 particles, so one is due and 0.5 carries over.
  const float span = windowEnd - std::max(0.f, local - dt);
  if (span <= 0) return;
  state.carry += def.rate * span;
  const float whole = std::floor(state.carry);
  state.carry -= whole;
  // Particles owed beyond the layer's limit are dropped, not queued.
  const size_t room = layerLimit(def) - std::min(state.alive, layerLimit(def));
  const size_t count = std::min(size_t(whole), room);
  for (size_t i = 0; i < count; ++i) spawnParticle(index, origin);
}

void ParticleEmitter::spawnParticle(size_t layer, Vec2 origin) {
  const ParticleLayerDef& def = preset_->layers[layer];
  if (def.sprites.empty() || layers_[layer].alive >= layerLimit(def)) return;
  Particle p;
  // The square root spreads points evenly over the disc's area; a plain uniform radius would crowd
  // the centre.
  const float r = def.spawnRadius * std::sqrt(pick({0, 1}));
  const float around = pick({0, kTwoPi});
  p.position = origin + Vec2{std::cos(around) * r, std::sin(around) * r};
  const float heading = pick(def.angle) * kRadiansPerDegree;
  const float speed = pick(def.speed);
  p.velocity = {std::cos(heading) * speed, std::sin(heading) * speed};
  // The floor keeps look() from dividing by a zero life.
  p.life = std::max(0.01f, pick(def.lifetime));
  p.size = pick(def.size);
  p.rotation = pick(def.rotation);
  p.spin = pick(def.spin);
  p.phase = pick({0, kTwoPi});
  p.sprite = uint16_t(std::uniform_int_distribution<size_t>(0, def.sprites.size() - 1)(rng_));
  if (!def.colors.empty())
    p.color = def.colors[std::uniform_int_distribution<size_t>(0, def.colors.size() - 1)(rng_)];
  p.layer = uint16_t(layer);
  particles_.push_back(p);
  ++layers_[layer].alive;
}

void ParticleEmitter::simulate(float dt) {
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      --layers_[p.layer].alive;
      p = particles_.back();  // order does not matter; swap-remove keeps this O(1)
      particles_.pop_back();
      // i stays put, so the particle moved into this slot is still aged in this pass.
      continue;
    }
    const ParticleLayerDef& def = preset_->layers[p.layer];
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity; the clamp stops a long frame from reversing
    // it.
    p.velocity = (p.velocity + def.gravity * dt) * std::max(0.f, 1 - def.drag * dt);
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
}

ParticleLook ParticleEmitter::look(const Particle& p) const {
  const ParticleLayerDef& def = preset_->layers[p.layer];
  const float t = std::clamp(p.age / p.life, 0.f, 1.f);
  ParticleLook look;
  look.sprite = def.sprites[p.sprite];
  look.position = p.position;
  if (def.sway != 0) look.position.x += def.sway * std::sin(kTwoPi * def.swayFrequency * p.age + p.phase);
  look.size = p.size * (1 + (def.endScale - 1) * t);
  look.rotation = p.rotation;
  look.color = p.color;
  float alpha = fadeFactor(def, t);
  // The factor swings between 0.1 and 1, so twinkling alone never hides a particle.
  if (def.twinkle > 0) alpha *= 0.55f + 0.45f * std::sin(kTwoPi * def.twinkle * p.age + p.phase);
  look.color.a *= alpha;
  return look;
}

float ParticleEmitter::pick(FloatRange r) {
  // An empty or reversed range gives min without advancing the generator.
  if (r.max <= r.min) return r.min;
  return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

}  // namespace eng
