/*
 * Plays clips on one node and checks how they combine with the pose the node already has. Scale
 * and alpha keys multiply the rest values, while position and rotation keys are added to them; the
 * fixture's rest pose is not neutral, so mixing these up changes the results. Time moves only
 * through frame(), which steps the scene by a chosen dt, and play() must come before the frame
 * whose pose is checked. Whichever way a clip finishes, the node has to be back at rest.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene_frames.h"

namespace eng {
namespace {

// Channels start out empty; the caller keys the ones it needs and files the clip in the set under
// the same name.
AnimClip makeClip(std::string name, bool loop, float duration) {
  AnimClip c;
  c.name = std::move(name);
  c.loop = loop;
  c.duration = duration;
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    AnimClip squash = makeClip("squash", false, 1);
    squash.channels[Channel::ScaleX] = KeyframeTrack({{0, 1}, {0.5f, 2, Ease::QuadOut}, {1, 1}});
    squash.channels[Channel::Y] = KeyframeTrack({{0, 0}, {0.5f, 1}, {1, 0}});
    clips.emplace("squash", std::move(squash));
    AnimClip spin = makeClip("spin", true, 2);
    spin.channels[Channel::Rotation] = KeyframeTrack({{0, 0}, {2, 90}});
    spin.channels[Channel::Alpha] = KeyframeTrack({{0, 1}, {1, 0.2f}, {2, 1}});
    clips.emplace("spin", std::move(spin));

    node = scene.createNode("target");
    node->setLocalPosition({3, 4, 0});
    node->setLocalScale({-2, 1, 1});  // mirrored: the clip's factors keep the mirror
    node->setLocalRotation(10);
    sprite = node->addComponent<SpriteRenderer>("emoji:🐄");
    sprite->setAlpha(0.5f);
    animator = node->addComponent<Animator>(&clips);
    frame(0);  // starts the behaviours
  }
  void frame(float dt) { test::stepFrame(scene, t, dt); }

  // Declared before the scene, so it is destroyed after it: the Animator is given a pointer to
  // this set and lives in a node of the scene.
  ClipSet clips;
  Scene scene;
  Time t;
  Node* node = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
};

struct SampleCase {
  float at;
  float scaleX;  // node's x scale (rest -2)
  float y;       // node's y (rest 4)
};

class AnimatorSampleTest : public AnimatorTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(AnimatorSampleTest, KeysInterpolateRelativeToRest) {
  const SampleCase c = GetParam();
  ASSERT_TRUE(animator->play("squash"));
  frame(c.at);
  EXPECT_NEAR(node->localScale().x, c.scaleX, 1e-4f);
  EXPECT_NEAR(node->localPosition().y, c.y, 1e-4f);
  // Channels the clip does not key must stay exactly as they were.
  EXPECT_EQ(node->localPosition().x, 3);
  EXPECT_EQ(node->localScale().y, 1);
}

// scaleX: QuadOut from 1 to 2 over the first half, then linear back to 1.
INSTANTIATE_TEST_SUITE_P(Times, AnimatorSampleTest,
                         ::testing::Values(SampleCase{0.f, -2.f, 4.f}, SampleCase{0.25f, -3.5f, 4.5f},
                                           SampleCase{0.5f, -4.f, 5.f}, SampleCase{0.75f, -3.f, 4.5f}));

// Seven steps of 0.17 s make 1.19 s, past the 1 s clip without landing on its end. Exact
// comparison demands that no rounding error is left behind.
TEST_F(AnimatorTest, OneShotEndsAtRest) {
  animator->play("squash");
  for (int i = 0; i < 7; ++i) frame(0.17f);
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_EQ(node->localScale(), (Vec3{-2, 1, 1}));
  EXPECT_EQ(node->localPosition(), (Vec3{3, 4, 0}));
}

// Starting a clip in the middle of another must not take the deformed pose as the new rest, or
// repeated taps would distort the node for good.
TEST_F(AnimatorTest, ReplayMidClipKeepsTheTrueRest) {
  animator->play("squash");
  frame(0.4f);
  animator->play("squash");  // a second tap while squashed
  frame(0.4f);
  animator->play("spin");
  animator->stop();
  EXPECT_EQ(node->localScale(), (Vec3{-2, 1, 1}));
  EXPECT_EQ(node->localPosition(), (Vec3{3, 4, 0}));
  EXPECT_EQ(node->localRotation(), 10);
  EXPECT_EQ(sprite->alpha(), 0.5f);
}

TEST_F(AnimatorTest, LoopWrapsAroundItsDuration) {
  animator->play("spin");
  frame(2.5f);  // 0.5 s into the second cycle
  EXPECT_TRUE(animator->isPlaying("spin"));
  // A quarter of the 2 s turn gives 90 / 4 = 22.5 degrees. Alpha is halfway from 1 to 0.2, so 0.6
  // of the rest value.
  EXPECT_NEAR(node->localRotation(), 10 + 22.5f, 1e-3f);
  EXPECT_NEAR(sprite->alpha(), 0.5f * 0.6f, 1e-5f);
}

// At 0.5 s the clip has lifted y from 4 to 5 and the outside move makes it 7; taking the clip's
// own 1 away again leaves 6. Writing rest plus offset each frame would lose the move.
TEST_F(AnimatorTest, OffsetsAddToMovesMadeByOthers) {
  animator->play("squash");
  frame(0.5f);
  node->setLocalPosition(node->localPosition() + Vec3{0, 2, 0});  // something else lifts the node
  frame(0.5f);
  frame(0.1f);
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_NEAR(node->localPosition().y, 6, 1e-5f);
}

// A refused play() must not stop the clip that is running.
TEST_F(AnimatorTest, UnknownClipChangesNothing) {
  animator->play("spin");
  EXPECT_FALSE(animator->play("nope"));
  EXPECT_TRUE(animator->isPlaying("spin"));
}

TEST_F(AnimatorTest, DeactivatingPutsTheNodeBackAtRest) {
  animator->play("spin");
  frame(0.5f);
  node->setActive(false);
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_EQ(node->localRotation(), 10);
  EXPECT_EQ(sprite->alpha(), 0.5f);
}

// The clip's peak of 1 becomes 1 * -100, so the node goes from 4 to -96.
TEST_F(AnimatorTest, OffsetScaleMapsWorldUnitsToCanvasUnits) {
  animator->setOffsetScale({100, -100});  // canvas pixels, y down
  animator->play("squash");
  frame(0.5f);
  EXPECT_NEAR(node->localPosition().y, 4 - 100, 1e-3f);
}

}  // namespace
}  // namespace eng
