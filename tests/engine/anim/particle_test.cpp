/*
 * Runs particle emitters in a real scene with fixed time steps and checks how many particles live,
 * where they are and how they look. Layers are built by layer(), handed to an emitter by
 * emitterWith(), and advanced by frame() or run(). Drawing is tested with a backend that only
 * records, so no window is needed. The last tests cover nodes that remove themselves after a set
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/particle_emitter.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/self_destroy.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene_frames.h"

namespace eng {
namespace {

// Records the sprites drawn; everything else does nothing.
class RecordingBackend : public RenderBackend {
 public:
  std::vector<SpriteDraw> sprites;
  // Copies of the names as strings, kept so they can be compared once the frame is over.
  std::vector<std::string> names;

  Vec2 outputSize() const override { return {1280, 720}; }
  void beginFrame(Color) override {}
  void setClip(const Rect*) override {}
  void drawSprite(const SpriteDraw& d) override {
    sprites.push_back(d);
    names.emplace_back(d.sprite);
  }
  void drawTriangles(const ColorVertex*, int) override {}
  void drawText(const TextDraw&) override {}
  void endFrame() override {}
  Vec2 spriteSize(std::string_view) override { return {100, 100}; }
  Vec2 measureText(std::string_view, const TextStyle&, float) override { return {}; }
  void setLanguage(std::string_view) override {}
  bool saveScreenshot(const std::string&) override { return false; }
};

// An emitDuration of 0 puts no end to the rate, as the stopEmitting test relies on; with a rate of
// 0 as well, the layer is done after its burst. The size range is a single value, so expected
// sizes can be computed.
ParticleLayerDef layer(int burst, float rate, float emitDuration, int max, FloatRange lifetime) {
  ParticleLayerDef d;
  d.sprites = {"emoji:✨"};
  d.burst = burst;
  d.rate = rate;
  d.emitDuration = emitDuration;
  d.maxParticles = max;
  d.lifetime = lifetime;
  d.size = {0.2f, 0.2f};
  return d;
}

class ParticleTest : public ::testing::Test {
 protected:
  // The preset is kept in the fixture, declared before the scene, so it outlives the emitter built
  // from it. A second call would overwrite it, hence one emitter per test.
  ParticleEmitter* emitterWith(std::vector<ParticleLayerDef> layers, Vec3 at = {}) {
    preset.name = "effect";
    preset.layers = std::move(layers);
    Node* node = scene.createNode("effect");
    node->setPosition(at);
    return node->addComponent<ParticleEmitter>(preset, 42u);
  }
  void run(float seconds, float step = 1.f / 30) {
    // The small margin absorbs rounding in the summed steps: 0.5 s at 1/30 must take 15 frames,
    // not a 16th because the sum fell just short of 0.5.
    for (float done = 0; done < seconds - 1e-4f; done += step) frame(step);
  }
  void frame(float dt) { test::stepFrame(scene, t, dt); }

  ParticlePreset preset;
  Scene scene;
  Time t;
};

// The burst gives 20 and the rate adds about 17 per frame, so the limit of 50 is reached within a
// few frames. Nothing dies during the 1 s run, as particles last 2 s; the peak must therefore be
// exactly 50.
TEST_F(ParticleTest, CountNeverExceedsTheLayerLimit) {
  ParticleEmitter* e = emitterWith({layer(20, 1000, 0, 50, {2, 2})});
  size_t most = 0;
  for (int i = 0; i < 60; ++i) {
    frame(1.f / 60);
    most = std::max(most, e->aliveCount());
  }
  EXPECT_EQ(most, 50u);
  EXPECT_EQ(e->capacity(), 50u);
}

// The two bursts add up to 35 in the first frame, and without a rate there is nothing more to
// emit. The longest life is 0.4 s, so 0.45 s later both layers are empty.
TEST_F(ParticleTest, EverythingIsGoneAfterTheLongestLifetime) {
  ParticleEmitter* e = emitterWith({layer(30, 0, 0, 40, {0.2f, 0.4f}), layer(5, 0, 0, 5, {0.3f, 0.3f})});
  frame(1.f / 30);
  EXPECT_EQ(e->aliveCount(), 35u);
  EXPECT_FALSE(e->emitting());
  run(0.45f);
  EXPECT_EQ(e->aliveCount(), 0u);
  EXPECT_TRUE(e->finished());
}

// Ten per second during a 1 s window makes 10, however long the run goes on. The lifetime of 100 s
// keeps particles from dying, so the live count equals the number born.
TEST_F(ParticleTest, RateRunsOnlyForItsWindowAfterItsDelay) {
  ParticleLayerDef d = layer(0, 10, 1, 1000, {100, 100});
  d.delay = 0.5f;
  ParticleEmitter* e = emitterWith({d});
  run(0.5f);
  EXPECT_EQ(e->aliveCount(), 0u);
  run(3);
  EXPECT_EQ(e->aliveCount(), 10u);
  EXPECT_FALSE(e->emitting());
}

TEST_F(ParticleTest, StoppedEmitterLetsItsParticlesDieOut) {
  ParticleEmitter* e = emitterWith({layer(0, 20, 0, 100, {0.5f, 0.5f})});
  run(1);
  EXPECT_TRUE(e->emitting());
  e->stopEmitting();
  // Longer than the 0.5 s lifetime, so even a particle born just before the stop is gone.
  run(0.6f);
  EXPECT_TRUE(e->finished());
}

// Born at y = 2 and rising at 1 unit per second, a particle is at 2.5 after the second frame. The
// frame of birth adds no movement; otherwise it would be at 2.6.
TEST_F(ParticleTest, ParticlesLiveInWorldSpaceFromWhereTheyWereBorn) {
  ParticleLayerDef d = layer(3, 0, 0, 3, {5, 5});
  d.speed = {1, 1};
  d.angle = {90, 90};  // straight up
  ParticleEmitter* e = emitterWith({d}, {4, 2, 0});
  frame(0.1f);
  e->node()->setPosition({-50, 0, 0});  // moving the emitter leaves born particles behind
  frame(0.5f);
  for (const Particle& p : e->particles()) {
    EXPECT_NEAR(p.position.x, 4, 1e-4f);
    EXPECT_NEAR(p.position.y, 2.5f, 1e-3f);
  }
}

TEST_F(ParticleTest, FadesInAndOutOverItsLife) {
  ParticleLayerDef d = layer(1, 0, 0, 1, {1, 1});
  d.fadeIn = 0.2f;
  d.fadeOut = 0.5f;
  d.endScale = 3;
  ParticleEmitter* e = emitterWith({d});
  frame(0.05f);  // born
  frame(0.1f);
  ASSERT_EQ(e->aliveCount(), 1u);
  // Age 0.1 is half of the 0.2 fade-in. The lifetime is 1 s, so age in seconds and share of life
  // are the same number here.
  EXPECT_NEAR(e->look(e->particles()[0]).color.a, 0.5f, 1e-4f);
  frame(0.65f);  // 0.75 of its life
  const ParticleLook late = e->look(e->particles()[0]);
  // At 0.75 a quarter of the life is left, half of the 0.5 fade-out. The scale has gone three
  // quarters of the way from 1 to 3, which is 2.5.
  EXPECT_NEAR(late.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(late.size, 0.2f * 2.5f, 1e-4f);
}

TEST_F(ParticleTest, RendererDrawsEachLiveParticleInTheSortedPass) {
  ParticleEmitter* e = emitterWith({layer(12, 0, 0, 12, {1, 1})});
  Node* camNode = scene.createNode("Main Camera");
  auto* camera = camNode->addComponent<Camera>();
  frame(1.f / 30);
  // The test never adds this component; the emitter has to bring it along.
  ASSERT_NE(e->node()->getComponent<ParticleRenderer>(), nullptr);
  RecordingBackend backend;
  Renderer renderer;
  renderer.drawFrame(scene, camera, backend);
  EXPECT_EQ(backend.sprites.size(), 12u);
  for (const std::string& name : backend.names) EXPECT_EQ(name, "emoji:✨");
}

TEST_F(ParticleTest, SpawnedEffectRemovesItselfAfterItsLifetime) {
  preset.name = "puff";
  preset.layers = {layer(5, 0, 0, 5, {0.5f, 0.5f})};
  Node* fx = ParticleEmitter::spawn(scene, preset, {1, 2, 0}, 2);
  EXPECT_EQ(fx->position(), (Vec3{1, 2, 0}));
  run(1.9f, 0.1f);
  EXPECT_EQ(scene.find("puff"), fx);
  run(0.2f, 0.1f);
  EXPECT_EQ(scene.find("puff"), nullptr);
}

TEST_F(ParticleTest, SelfDestroyHoldsEvenWhileTheNodeIsHidden) {
  Node* node = scene.createNode("notice");
  node->addComponent<SelfDestroy>(1.1f);
  frame(0.5f);
  node->setActive(false);
  frame(0.5f);
  EXPECT_EQ(scene.find("notice"), node);
  frame(0.2f);
  EXPECT_EQ(scene.find("notice"), nullptr);
}

}  // namespace
}  // namespace eng
