/*
 * Builds a skeleton of three bones from a small hand-made rig and checks its poses, sorting and
 * mirroring. The Skeleton creates a node per bone below its holder, and setAnimation() poses them
 * at once, without waiting for a frame. Expected positions are in world space and add up the
 * holder, the root and the arm.
 */
#include "engine/anim/skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene_frames.h"

namespace eng {
namespace {

// root at (1, 0) carries an arm one unit along its x axis; the arm holds a sprite and a hidden badge.
Rig makeRig() {
  Rig rig;
  rig.name = "test";
  RigBone root{.name = "root", .position = {1, 0}};
  RigBone arm{.name = "arm", .parent = 0, .position = {1, 0}};
  arm.attachments.push_back({.sprite = "emoji:🐄", .order = 2});
  RigBone badge{.name = "badge", .parent = 1, .alpha = 0};
  badge.attachments.push_back({.sprite = "emoji:💕", .order = 5, .color = {1, 1, 1, 0.8f}});
  // Parents are indices into this list, so the order is fixed: the arm's parent 0 is root and the
  // badge's parent 1 is the arm.
  rig.bones = {root, arm, badge};

  // One set of tracks per bone, in the order of rig.bones; sets left empty keep their bone at
  // rest.
  RigClip swing{.name = "swing", .duration = 1, .bones = std::vector<ChannelTracks>(3)};
  swing.bones[0][Channel::Rotation] = KeyframeTrack({{0, 0}, {1, 90}});
  RigClip bob{.name = "bob", .duration = 1, .bones = std::vector<ChannelTracks>(3)};
  bob.bones[0][Channel::Y] = KeyframeTrack({{0, 0}, {0.5f, 1}, {1, 0}});
  bob.bones[2][Channel::Alpha] = KeyframeTrack({{0, 1}});
  rig.clips.emplace("swing", swing);
  rig.clips.emplace("bob", bob);
  return rig;
}

class SkeletonTest : public ::testing::Test {
 protected:
  SkeletonTest() : rig(makeRig()) {
    holder = scene.createNode("animal");
    holder->setLocalPosition({10, 20, 0});
    skeleton = holder->addComponent<Skeleton>(rig);
    frame(0);
  }
  void frame(float dt) { test::stepFrame(scene, t, dt); }
  SpriteRenderer* spriteOf(const char* bone) {
    return skeleton->bone(bone)->getComponentInChildren<SpriteRenderer>();
  }

  // Declared before the scene, so the rig is still there while the scene destroys the skeleton
  // built from it.
  Rig rig;
  Scene scene;
  Time t;
  Node* holder = nullptr;
  Skeleton* skeleton = nullptr;
};

// The arm starts at 10 + 1 + 1 = 12. As the root turns, the arm circles it at distance 1 around
// (11, 20); at 45 degrees both offsets are the square root of 0.5.
TEST_F(SkeletonTest, ChildBoneFollowsItsParentsRotation) {
  ASSERT_TRUE(skeleton->setAnimation("swing", false));
  Node* arm = skeleton->bone("arm");
  EXPECT_NEAR(arm->position().x, 12, 1e-4f);
  EXPECT_NEAR(arm->position().y, 20, 1e-4f);
  frame(0.5f);  // 45 degrees
  EXPECT_NEAR(arm->position().x, 11 + std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(arm->position().y, 20 + std::sqrt(0.5f), 1e-4f);
  frame(0.6f);  // past the end of a one-shot: holds 90 degrees
  EXPECT_TRUE(skeleton->isComplete());
  EXPECT_NEAR(arm->position().x, 11, 1e-4f);
  EXPECT_NEAR(arm->position().y, 21, 1e-4f);
}

TEST_F(SkeletonTest, SetAnimationSwitchesAndLoops) {
  skeleton->setAnimation("bob");
  frame(1.25f);  // a quarter into the second cycle
  EXPECT_EQ(skeleton->animation(), "bob");
  EXPECT_NEAR(skeleton->bone("root")->localPosition().y, 0.5f, 1e-4f);
  skeleton->setAnimation("swing");
  EXPECT_EQ(skeleton->animation(), "swing");
  EXPECT_EQ(skeleton->bone("root")->localPosition().y, 0);  // not animated by swing: back at rest
  frame(0.5f);
  EXPECT_NEAR(skeleton->bone("root")->localRotation(), 45, 1e-3f);
  skeleton->setAnimation("swing");  // already playing: goes on
  // 0.5 s plus 0.25 s gives 0.75 * 90 = 67.5 degrees; had the repeated call restarted the clip, it
  // would be 22.5.
  frame(0.25f);
  EXPECT_NEAR(skeleton->bone("root")->localRotation(), 67.5f, 1e-3f);
  EXPECT_FALSE(skeleton->setAnimation("fly"));
  EXPECT_EQ(skeleton->animation(), "swing");
}

TEST_F(SkeletonTest, ClipAlphaShowsABoneHiddenAtRest) {
  SpriteRenderer* badge = spriteOf("badge");
  EXPECT_EQ(badge->alpha(), 0);
  skeleton->setAnimation("bob");
  // The clip's alpha of 1 takes the place of the bone's 0, for multiplying by the rest value would
  // keep the badge hidden. The 0.8 is the alpha of the attachment's own colour.
  EXPECT_NEAR(badge->alpha(), 0.8f, 1e-6f);
  skeleton->setAnimation("swing");
  EXPECT_EQ(badge->alpha(), 0);
}

// The base of 4000 is added to each attachment's own order, 2 and 5, so the parts keep their order
// among themselves wherever the skeleton is sorted.
TEST_F(SkeletonTest, SortingOrderIsBasePlusAttachmentOffset) {
  skeleton->setSortingOrder(4000);
  EXPECT_EQ(spriteOf("arm")->sortingOrder(), 4002);
  EXPECT_EQ(spriteOf("badge")->sortingOrder(), 4005);
  skeleton->setSortingLayer(SortingLayer::Canvas);
  EXPECT_EQ(spriteOf("arm")->sortingLayer(), SortingLayer::Canvas);
}

TEST_F(SkeletonTest, MirroredRigFacesTheOtherWay) {
  Rig mirrored = makeRig();
  mirrored.mirrored = true;
  mirrored.scale = 2;
  Node* other = scene.createNode("other");
  auto* s = other->addComponent<Skeleton>(mirrored);
  // Root and arm add up to x = 2, doubled by the scale and flipped by the mirror to -4, as the
  // node sits at the origin.
  EXPECT_NEAR(s->bone("arm")->position().x, -4, 1e-4f);
  EXPECT_LT(s->bone("arm")->worldScale().x, 0);
}

// An inactive node has not been started, so the bones must be built by the first call that needs
// them. Activating it later must neither build a second set nor lose the chosen clip.
TEST_F(SkeletonTest, InactiveSkeletonBuildsWhenAsked) {
  Node* hidden = scene.createNode("hidden");
  hidden->setActive(false);
  auto* s = hidden->addComponent<Skeleton>(rig);
  ASSERT_TRUE(s->setAnimation("bob"));
  ASSERT_NE(s->bone("arm"), nullptr);
  hidden->setActive(true);
  frame(0.5f);
  EXPECT_NEAR(s->bone("root")->localPosition().y, 1, 1e-4f);
  EXPECT_EQ(hidden->childCount(), 1u);  // built once
}

}  // namespace
}  // namespace eng
