// A looping clip off the view rests while frames are drawn, and whenever its node is seen again it
// shows the pose the clip has reached by the clock, as if it had never stopped.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/call_log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene_frames.h"

namespace eng {
namespace {

AnimClip clip(const char* name, bool loop, float duration, float height) {
  AnimClip c;
  c.name = name;
  c.loop = loop;
  c.duration = duration;
  c.channels[Channel::Y] =
      KeyframeTrack({{0, 0}, {duration / 2, height, Ease::SineInOut}, {duration, 0, Ease::SineInOut}});
  c.channels[Channel::ScaleX] = KeyframeTrack({{0, 1}, {duration / 3, 1.05f}, {duration, 1}});
  return c;
}

class AnimatorViewTest : public ::testing::Test {
 protected:
  AnimatorViewTest() {
    for (AnimClip c :
         {clip("bob", true, 1.7f, 0.1f), clip("leap", true, 1.7f, 6), clip("once", false, 30, 0.1f)})
      clips.emplace(c.name, c);
    cameraNode = scene.createNode("Main Camera");
    camera = cameraNode->addComponent<Camera>();
    camera->setOrthographicSize(1.5f);
    near = bobber("near", {0.5f, 0, 0});
    far = bobber("far", {30, 4, 0});
    below = bobber("below", {0, -4, 0});  // a leap brings it into view
  }

  Animator* bobber(const char* name, Vec3 at) {
    Node* parent = scene.createNode(std::string(name) + "Bed");
    parent->setLocalPosition(at);
    parent->setLocalScale({1.2f, 1.2f, 1});
    Node* n = parent->createChild(name);
    n->setLocalPosition({0, 0.25f, 0});
    n->addComponent<SpriteRenderer>(std::string("pic:") + (name[0] == 'n' ? "tall" : "wide"));
    return n->addComponent<Animator>(&clips);
  }

  // One frame of the game's loop: logic, then the frame drawn unless asked not to.
  void frame(bool drawn = true) {
    test::stepFrame(scene, t, 1.f / 60);
    if (drawn) {
      log = {};
      renderer.drawFrame(scene, camera, log);
    }
  }
  void frames(int n, bool drawn = true) {
    for (int i = 0; i < n; ++i) frame(drawn);
  }
  static float lift(const Animator* a) { return a->node()->localPosition().y - 0.25f; }
  // Where the far sprite was drawn, if it was.
  const Vec2* drawnFar() const {
    for (auto& [sprite, centre] : log.centres)
      if (sprite == "pic:wide") return &centre;
    return nullptr;
  }

  ClipSet clips;
  Scene scene;
  Renderer renderer;
  test::CallLog log;
  Time t;
  Node* cameraNode = nullptr;
  Camera* camera = nullptr;
  Animator *near = nullptr, *far = nullptr, *below = nullptr;
};

struct RestCase {
  const char* name;
  const char* clip;
  bool drawn;
  bool farRests, belowRests;
};

TEST_F(AnimatorViewTest, ALoopRestsOffTheViewOnlyWhereNoPoseOfItCouldBeSeenAndOnlyWhileFramesAreDrawn) {
  const RestCase cases[] = {
      {"a small loop off the view", "bob", true, true, true},
      {"a loop that moves farther than the view's margin: asleep only where it cannot leap into view", "leap",
       true, true, false},
      {"a clip that plays once", "once", true, false, false},
      {"no frame drawn: nothing is known to be off the view", "bob", false, false, false},
  };
  frame();
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (Animator* a : {far, near, below}) ASSERT_TRUE(a->play(c.clip));
    frames(20, c.drawn);
    EXPECT_EQ(far->asleep(), c.farRests);
    EXPECT_EQ(below->asleep(), c.belowRests);
    EXPECT_FALSE(near->asleep());  // in view
    const float farBefore = lift(far), belowBefore = lift(below);
    frames(7, c.drawn);
    EXPECT_EQ(lift(far) == farBefore, c.farRests);
    EXPECT_EQ(lift(below) == belowBefore, c.belowRests);
    for (Animator* a : {far, near, below}) {
      a->stop();
      EXPECT_FLOAT_EQ(lift(a), 0);  // stopped at rest, asleep or not
      EXPECT_EQ(a->node()->poseSlack(), 0);
    }
  }
}

TEST_F(AnimatorViewTest, BackInViewTheNodeIsDrawnInThePoseTheClockGivesIt) {
  // Both start together; the near one runs throughout and shows what the far one must show.
  near->play("bob");
  far->play("bob");
  const int waits[] = {2, 37, 61, 100, 13};
  for (int wait : waits) {
    SCOPED_TRACE(wait);
    cameraNode->setLocalPosition({0, 0, -10});
    frames(wait);
    ASSERT_TRUE(far->asleep());
    EXPECT_EQ(drawnFar(), nullptr);
    // The camera jumps to the far node between two frames (as a search for a producer does).
    test::stepFrame(scene, t, 1.f / 60);
    EXPECT_TRUE(far->asleep());
    cameraNode->setLocalPosition({30.5f, 4, -10});
    log = {};
    renderer.drawFrame(scene, camera, log);
    EXPECT_FALSE(far->asleep());
    EXPECT_NEAR(lift(far), lift(near), 1e-4f);
    ASSERT_NE(drawnFar(), nullptr);
    // Drawn where its pose puts it: the bed at (30, 4) scaled 1.2, the node 0.25 up and lifted.
    const Vec2 expected = camera->worldToScreen({30, 4 + 1.2f * (0.25f + lift(near)), 0}, log.outputSize());
    EXPECT_NEAR(drawnFar()->x, expected.x, 0.01f);
    EXPECT_NEAR(drawnFar()->y, expected.y, 0.01f);
  }
}

TEST_F(AnimatorViewTest, FramesNoLongerDrawnWakeItInThePoseOfTheClock) {
  near->play("bob");
  far->play("bob");
  frames(30);
  ASSERT_TRUE(far->asleep());
  frames(25, false);
  EXPECT_FALSE(far->asleep());
  EXPECT_NEAR(lift(far), lift(near), 1e-4f);
}

TEST_F(AnimatorViewTest, ASleeperSwitchedOffOrDestroyedLeavesNothingBehind) {
  far->play("bob");
  frames(10);
  ASSERT_TRUE(far->asleep());
  far->node()->parent()->setActive(false);  // onDisable stops the clip
  EXPECT_FALSE(far->asleep());
  EXPECT_FLOAT_EQ(lift(far), 0);
  far->node()->parent()->setActive(true);
  far->play("bob");
  frames(10);
  ASSERT_TRUE(far->asleep());
  scene.destroyNow(far->node()->parent());
  frames(5);
  frames(5, false);  // waking the sleepers finds none
  EXPECT_FALSE(near->asleep());
}

}  // namespace
}  // namespace eng
