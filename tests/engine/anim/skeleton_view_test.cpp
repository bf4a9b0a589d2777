// A skeleton playing a loop off the view rests while frames are drawn, only where no pose of its
// clips could be seen, and whenever it is seen again its bones show the pose the clip has reached by
// the clock, as if it had never stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/call_log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene_frames.h"

namespace eng {
namespace {

// A body with a long arm hanging down from it: "sway" rocks the body a little, "reach" swings the
// arm up over the body, two units above it; "wave" is "sway" played once.
Rig makeRig() {
  Rig rig;
  rig.name = "test";
  RigBone body{.name = "body", .position = {0, 0.2f}};
  body.attachments.push_back({.sprite = "pic:tall", .size = {0.5f, 0.4f}, .order = 1});
  RigBone arm{.name = "arm", .parent = 0, .position = {0, -0.2f}};
  arm.attachments.push_back({.sprite = "pic:wide", .offset = {0, -1}, .size = {0.2f, 2}, .order = 2});
  rig.bones = {body, arm};
  RigClip sway{.name = "sway", .duration = 1.3f, .bones = std::vector<ChannelTracks>(2)};
  sway.bones[0][Channel::Rotation] =
      KeyframeTrack({{0, 0}, {0.4f, 6, Ease::SineInOut}, {0.9f, -4, Ease::SineInOut}, {1.3f, 0}});
  sway.bones[0][Channel::Y] = KeyframeTrack({{0, 0}, {0.65f, 0.05f, Ease::SineInOut}, {1.3f, 0}});
  RigClip reach{.name = "reach", .duration = 2, .bones = std::vector<ChannelTracks>(2)};
  reach.bones[1][Channel::Rotation] = KeyframeTrack({{0, 0}, {1, 180, Ease::SineInOut}, {2, 0, Ease::SineInOut}});
  RigClip wave = sway;
  wave.name = "wave";
  wave.duration = 30;
  rig.clips.emplace("sway", sway);
  rig.clips.emplace("reach", reach);
  rig.clips.emplace("wave", wave);
  return rig;
}

class SkeletonViewTest : public ::testing::Test {
 protected:
  SkeletonViewTest() : rig(makeRig()) {
    cameraNode = scene.createNode("Main Camera");
    camera = cameraNode->addComponent<Camera>();
    camera->setOrthographicSize(1.5f);
    cameraNode->setLocalPosition({0, 0, -10});
    near = animal("near", {0.5f, 0, 0});
    far = animal("far", {30, 4, 0});
    above = animal("above", {0, 3.6f, 0});  // its arm reaches down into view
    below = animal("below", {0, -4.3f, 0});  // its arm swings up into view in "reach"
  }

  Skeleton* animal(const char* name, Vec3 at) {
    Node* n = scene.createNode(name);
    n->setLocalPosition(at);
    n->setLocalScale({-1.1f, 1.1f, 1});  // facing the other way, as every other pen animal does
    return n->addComponent<Skeleton>(rig);
  }

  void frame(bool drawn = true) {
    test::stepFrame(scene, t, 1.f / 60);
    if (drawn) draw();
  }
  void frames(int n, bool drawn = true) {
    for (int i = 0; i < n; ++i) frame(drawn);
  }
  void draw() {
    log = {};
    renderer.drawFrame(scene, camera, log);
  }
  // Where the bones are, in the world: what a drawn frame shows of the skeleton.
  static std::string pose(Skeleton* s) {
    std::string out;
    for (const char* bone : {"body", "arm"}) {
      const Vec3 p = s->bone(bone)->position();
      out += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(s->bone(bone)->worldRotation()) + " ";
    }
    return out;
  }
  // The two skeletons' bones stand alike relative to their nodes (the one that ran adds up its
  // frames' times in floats, the one that slept takes the clock's time at once).
  static void expectSamePose(Skeleton* a, Skeleton* b) {
    for (const char* bone : {"body", "arm"}) {
      SCOPED_TRACE(bone);
      const Node *x = a->bone(bone), *y = b->bone(bone);
      EXPECT_NEAR(x->localPosition().x, y->localPosition().x, 1e-5f);
      EXPECT_NEAR(x->localPosition().y, y->localPosition().y, 1e-5f);
      EXPECT_NEAR(x->localRotation(), y->localRotation(), 2e-3f);
    }
  }

  Rig rig;
  Scene scene;
  Renderer renderer;
  test::CallLog log;
  Time t;
  Node* cameraNode = nullptr;
  Camera* camera = nullptr;
  Skeleton *near = nullptr, *far = nullptr, *above = nullptr, *below = nullptr;
};

struct SleepCase {
  const char* name;
  const char* clip;
  bool loop;
  bool drawn;
  bool farRests, aboveRests, belowRests;
};

TEST_F(SkeletonViewTest, ALoopRestsOffTheViewOnlyWhereNoPoseOfItCouldBeSeen) {
  const SleepCase cases[] = {
      {"a small sway", "sway", true, true, true, false, true},
      {"an arm that swings up two units", "reach", true, true, true, false, false},
      {"a clip played once", "wave", false, true, false, false, false},
      {"no frame drawn: nothing is known to be off the view", "sway", true, false, false, false, false},
  };
  frame();
  for (const SleepCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (Skeleton* s : {near, far, above, below}) ASSERT_TRUE(s->setAnimation(c.clip, c.loop));
    frames(20, c.drawn);
    EXPECT_FALSE(near->asleep());
    EXPECT_EQ(far->asleep(), c.farRests);
    EXPECT_EQ(above->asleep(), c.aboveRests);
    EXPECT_EQ(below->asleep(), c.belowRests);
    const std::string nearBefore = pose(near), farBefore = pose(far), belowBefore = pose(below);
    frames(9, c.drawn);
    EXPECT_NE(pose(near), nearBefore) << "in view, the skeleton keeps moving";
    EXPECT_EQ(pose(far) == farBefore, c.farRests);
    EXPECT_EQ(pose(below) == belowBefore, c.belowRests);
  }
}

TEST_F(SkeletonViewTest, BackInViewTheBonesTakeThePoseTheClockGivesThem) {
  // Both start together; the near one runs throughout and shows what the far one must show.
  for (const char* clip : {"sway", "reach"}) {
    SCOPED_TRACE(clip);
    near->setAnimation(clip);
    far->setAnimation(clip);
    for (int wait : {2, 37, 61, 100, 13}) {
      SCOPED_TRACE(wait);
      cameraNode->setLocalPosition({0, 0, -10});
      frames(wait);
      ASSERT_TRUE(far->asleep());
      // The camera jumps to the far animal between two frames (as a tap on a pen's sign does).
      test::stepFrame(scene, t, 1.f / 60);
      cameraNode->setLocalPosition({30, 4, -10});
      draw();
      EXPECT_FALSE(far->asleep());
      expectSamePose(far, near);
      EXPECT_NEAR(far->animationTime(), near->animationTime(), 1e-4f);
    }
  }
}

TEST_F(SkeletonViewTest, AskedWhileAsleepItAnswersByTheClockAndAnewClipStartsAwake) {
  near->setAnimation("sway");
  far->setAnimation("sway");
  frames(30);
  ASSERT_TRUE(far->asleep());
  frames(17);
  EXPECT_NEAR(far->animationTime(), near->animationTime(), 1e-4f);
  far->setAnimation("sway");  // the clip already playing goes on, posed by the clock
  EXPECT_FALSE(far->asleep());
  expectSamePose(far, near);
  frames(5);
  ASSERT_TRUE(far->asleep());
  far->setAnimation("reach");
  EXPECT_FALSE(far->asleep());
  EXPECT_FLOAT_EQ(far->animationTime(), 0);
  EXPECT_FLOAT_EQ(far->bone("arm")->localRotation(), 0);
  frames(5);
  ASSERT_TRUE(far->asleep());
  far->setAnimationTime(0.5f);
  EXPECT_FALSE(far->asleep());
  near->setAnimation("reach");
  near->setAnimationTime(0.5f);
  expectSamePose(far, near);
}

TEST_F(SkeletonViewTest, FramesNoLongerDrawnWakeItInThePoseOfTheClock) {
  near->setAnimation("reach");
  far->setAnimation("reach");
  frames(30);
  ASSERT_TRUE(far->asleep());
  frames(25, false);
  EXPECT_FALSE(far->asleep());
  expectSamePose(far, near);
}

TEST_F(SkeletonViewTest, ASleeperDestroyedLeavesNothingBehind) {
  Node* holder = far->node();
  holder->setParent(scene.createNode("pen"));
  far->setAnimation("sway");
  frames(10);
  ASSERT_TRUE(far->asleep());
  EXPECT_GT(holder->parent()->drawBounds().reach, 0);
  scene.destroyNow(holder);
  frames(5);
  frames(5, false);  // waking the sleepers finds none
  EXPECT_FALSE(near->asleep());
}

}  // namespace
}  // namespace eng
