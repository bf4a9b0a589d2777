/*
 * Checks the tween system by stepping a bare scene through chosen frame times and comparing the
 * values that tweens write with hand-worked ones. Tweens are started through the scene's
 * TweenSystem, advance when a frame is stepped, and are then followed through their handles, their
 * callbacks and the count of those still running. The tests cover curves, delays, loops and
 * stopping, and above all what happens when the owner of a tween is destroyed, which takes effect
 * only at the end of a frame.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/fadeable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene_frames.h"

namespace eng {
namespace {

// A Fadeable that counts writes into storage outside itself, so a test can tell whether anything
// wrote to it after it was destroyed.
class AlphaProbe : public Component, public Fadeable {
 public:
  // The counter belongs to the test and must outlive the component, since it is read after the
  // component is gone.
  explicit AlphaProbe(int* writes) : writes_(writes) {}
  float alpha() const override { return alpha_; }
  void setAlpha(float a) override {
    alpha_ = a;
    ++*writes_;
  }

 private:
  int* writes_;
  float alpha_ = 1;
};

class TweenTest : public ::testing::Test {
 protected:
  // Scene and clock carry over between calls, so successive frames add up: 0.5 and then 0.75 put a
  // tween at 1.25 s.
  void frame(float dt, float timeScale = 1) { test::stepFrame(scene, t, dt, timeScale); }
  TweenSystem& tweens() { return scene.tweens(); }

  Scene scene;
  Time t;
};

struct EaseCase {
  Ease ease;
  // Seconds into the tween, which is also the fraction of the curve because the duration is 1 s.
  float at;
  float expected;  // of a tween from 0 to 10 over 1 s
};

class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTest, ValueAtTimeFollowsTheCurve) {
  const EaseCase c = GetParam();
  float value = -1;
  // With a null owner the tween is tied to no node and ends only by finishing or being stopped.
  tweens().tweenFloat(nullptr, 0, 10, 1, [&](float v) { value = v; }, {.ease = c.ease});
  frame(c.at);
  EXPECT_NEAR(value, c.expected, 1e-3f);
}

// Each expected value is ten times the curve. QuadInOut at 0.25 is 2 * 0.25 * 0.25 = 0.125, giving
// 1.25. CubicInOut at 0.75 is 1 - 4 * 0.25 * 0.25 * 0.25 = 0.9375, giving 9.375. Points where a
// curve would match Linear tell little, so most are taken off them.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenEaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 2.5f}, EaseCase{Ease::QuadIn, 0.5f, 2.5f},
                      EaseCase{Ease::QuadOut, 0.5f, 7.5f}, EaseCase{Ease::QuadInOut, 0.25f, 1.25f},
                      EaseCase{Ease::CubicIn, 0.5f, 1.25f}, EaseCase{Ease::CubicOut, 0.5f, 8.75f},
                      EaseCase{Ease::CubicInOut, 0.75f, 9.375f}, EaseCase{Ease::SineInOut, 0.5f, 5.f},
                      EaseCase{Ease::BackOut, 0.5f, 10.877f},  // overshoots the end
                      EaseCase{Ease::ElasticOut, 0.5f, 10.156f}, EaseCase{Ease::BounceOut, 0.5f, 7.656f}));

TEST_F(TweenTest, LastValueIsExactlyTheEndAndCompletesOnceAfterIt) {
  std::vector<float> applied;
  int completions = 0;
  float valueAtCompletion = 0;
  // Neither 0.1 nor 0.7 is exact in binary, so the equality checks below pass only if the last
  // write gives the end value itself, not an interpolation that comes close.
  tweens().tweenFloat(nullptr, 0.1f, 0.7f, 0.5f, [&](float v) { applied.push_back(v); },
                      {.ease = Ease::BounceOut, .onComplete = [&] {
                         ++completions;
                         valueAtCompletion = applied.back();
                       }});
  // Twenty frames make about 0.67 s, past the 0.5 s duration, so a second completion or a late
  // write would show.
  for (int i = 0; i < 20; ++i) frame(1.f / 30);
  ASSERT_FALSE(applied.empty());
  EXPECT_EQ(applied.back(), 0.7f);
  EXPECT_EQ(valueAtCompletion, 0.7f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, StopWithoutCompleteFreezesAndSkipsOnComplete) {
  float value = 0;
  int completions = 0;
  TweenHandle h = tweens().tweenFloat(nullptr, 0, 10, 1, [&](float v) { value = v; },
                                      {.onComplete = [&] { ++completions; }});
  frame(0.4f);
  // stop() also clears the handle it is given. The value stays at 0.4 of the way from 0 to 10,
  // which is 4, even after another second.
  tweens().stop(h);
  EXPECT_FALSE(h);
  frame(1);
  EXPECT_NEAR(value, 4, 1e-4f);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, StopWithCompleteJumpsToTheEndOnce) {
  Node* node = scene.createNode("n");
  int completions = 0;
  TweenHandle h = tweens().moveLocal(node, {3, 4, 0}, 2, {.onComplete = [&] { ++completions; }});
  // Stopping through h clears h, so a copy is needed to ask about the same tween once it has
  // ended.
  TweenHandle copy = h;
  frame(0.5f);
  tweens().stop(h, true);
  EXPECT_EQ(node->localPosition(), (Vec3{3, 4, 0}));
  EXPECT_EQ(completions, 1);
  tweens().stop(copy, true);  // already finished: nothing more
  frame(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tweens().running(copy));
}

TEST_F(TweenTest, StopWithCompleteBeforeTheDelayStillEndsAtTheTarget) {
  Node* node = scene.createNode("n");
  node->setLocalScale({1, 1, 1});
  TweenHandle h = tweens().scale(node, {2, 2, 1}, 1, {.delay = 5});
  frame(0.1f);
  // Only 0.1 s of the 5 s delay has passed, so the tween has not begun. Completing it must still
  // write the target scale.
  tweens().stop(h, true);
  EXPECT_EQ(node->localScale(), (Vec3{2, 2, 1}));
}

TEST_F(TweenTest, DestroyedOwnerIsNeverWrittenAgain) {
  Node* node = scene.createNode("n");
  int writes = 0;
  int completions = 0;
  tweens().tweenFloat(node, 0, 1, 1, [&](float) { ++writes; }, {.onComplete = [&] { ++completions; }});
  frame(0.2f);
  node->destroy();
  frame(0.2f);  // the destroy takes effect at the end of this frame
  // Counted only after the frame in which the destroy takes effect, because the tween may still
  // write during that frame.
  const int writesAtDestroy = writes;
  // Long enough to pass the end of the 1 s tween, so a surviving one would both write and complete
  // here.
  frame(2);
  EXPECT_EQ(writes, writesAtDestroy);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, FadeForgetsAFadeableDestroyedUnderIt) {
  Node* parent = scene.createNode("parent");
  Node* child = parent->createChild("child");
  int parentWrites = 0, childWrites = 0;
  parent->addComponent<AlphaProbe>(&parentWrites);
  child->addComponent<AlphaProbe>(&childWrites);
  // One fade drives both probes. Losing the child must drop only the child's share, while the
  // parent goes on fading.
  tweens().fade(parent, 1, 0, 1);
  frame(0.25f);
  ASSERT_GT(childWrites, 0);
  child->destroy();
  frame(0.25f);
  const int childWritesAtDestroy = childWrites;
  const int parentWritesBefore = parentWrites;
  frame(0.25f);
  // Brings the total to 1.25 s, so the fade also reaches its end with the child missing.
  frame(0.5f);
  EXPECT_EQ(childWrites, childWritesAtDestroy);
  EXPECT_GT(parentWrites, parentWritesBefore);
}

TEST_F(TweenTest, FadeReachesEveryFadeableOfTheSubtree) {
  Node* parent = scene.createNode("parent");
  Node* hidden = parent->createChild("hidden");
  // An inactive node is still part of the fade, so it has the right alpha if it is shown later.
  hidden->setActive(false);
  auto* a = parent->addComponent<SpriteRenderer>("emoji:✨");
  auto* b = hidden->addComponent<SpriteRenderer>("emoji:✨");
  tweens().fade(parent, 1, 0, 1);
  frame(0.5f);
  EXPECT_NEAR(a->alpha(), 0.5f, 1e-5f);
  EXPECT_NEAR(b->alpha(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsAndTakesStartValuesWhenItEnds) {
  Node* node = scene.createNode("n");
  int completions = 0;
  tweens().move(node, {10, 0, 0}, 1, {.delay = 0.5f, .onComplete = [&] { ++completions; }});
  frame(0.4f);
  EXPECT_EQ(node->position(), (Vec3{}));
  node->setPosition({2, 0, 0});  // moved by something else before the tween starts
  frame(0.6f);                   // 0.5 s into the tween
  // The tween starts from 2, where the node stood when the delay ended, so halfway to 10 is 6. A
  // start taken at creation would give 5.
  EXPECT_NEAR(node->position().x, 6, 1e-4f);
  frame(0.5f);
  EXPECT_EQ(node->position().x, 10);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, MoveFollowsWorldSpaceUnderAScaledParent) {
  Node* parent = scene.createNode("parent");
  parent->setLocalPosition({1, 1, 0});
  parent->setLocalScale({2, 2, 1});
  Node* node = parent->createChild("n");
  // The node starts at world x 1, where its parent stands. Halfway to 5 is world 3, and as the
  // parent is at 1 with scale 2, the local x is (3 - 1) / 2 = 1.
  tweens().move(node, {5, 1, 0}, 1);
  frame(0.5f);
  EXPECT_NEAR(node->position().x, 3, 1e-4f);
  EXPECT_NEAR(node->localPosition().x, 1, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileGameTimeIsStopped) {
  float scaled = 0, unscaled = 0;
  tweens().tweenFloat(nullptr, 0, 1, 1, [&](float v) { scaled = v; });
  tweens().tweenFloat(nullptr, 0, 1, 1, [&](float v) { unscaled = v; }, {.unscaled = true});
  // A time scale of 0 gives a game delta of 0 while the unscaled delta stays 0.5, so only the
  // unscaled tween moves.
  frame(0.5f, 0);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
  // 1.1 s in all overshoots the 1 s duration, yet the value must end at exactly 1. The scaled
  // tween is the one still counted.
  frame(0.6f, 0);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(tweens().count(), 1u);
}

TEST_F(TweenTest, OnCompleteMayStartAndStopTweens) {
  float chained = 0;
  int otherCompletions = 0;
  TweenHandle other =
      tweens().tweenFloat(nullptr, 0, 1, 5, [](float) {}, {.onComplete = [&] { ++otherCompletions; }});
  // Declared before it is assigned because its own callback captures it by reference and uses the
  // handle.
  TweenHandle first;
  first = tweens().tweenFloat(nullptr, 0, 1, 0.5f, [](float) {}, {.onComplete = [&] {
                                tweens().stop(first, true);  // itself: already finished, ignored
                                // Stopped without completing, so its onComplete must not run even
                                // though the stop comes from another tween's callback.
                                tweens().stop(other);
                                tweens().tweenFloat(nullptr, 0, 10, 1, [&](float v) { chained = v; });
                              }});
  frame(0.5f);
  EXPECT_EQ(chained, 0);  // started during the tick: first advances on the next
  EXPECT_EQ(otherCompletions, 0);
  EXPECT_EQ(tweens().count(), 1u);
  frame(0.5f);
  EXPECT_NEAR(chained, 5, 1e-4f);
}

TEST_F(TweenTest, YoyoLoopsReturnToTheStart) {
  float value = -1;
  int completions = 0;
  // Two loops with yoyo are one run out and one run back, 2 s in all, and onComplete waits for
  // both.
  tweens().tweenFloat(nullptr, 0, 10, 1, [&](float v) { value = v; },
                      {.loops = 2, .yoyo = true, .onComplete = [&] { ++completions; }});
  frame(0.5f);
  EXPECT_NEAR(value, 5, 1e-4f);
  frame(0.75f);  // 1.25 s: a quarter of the way back
  EXPECT_NEAR(value, 7.5f, 1e-4f);
  // At 2.25 s the tween is past its second loop, so the value rests at exactly the start, 0.
  frame(1);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopRunsUntilStopped) {
  float value = 0;
  TweenHandle h =
      tweens().tweenFloat(nullptr, 0, 1, 0.5f, [&](float v) { value = v; }, {.loops = -1, .yoyo = true});
  // 13 s of frames cover 26 loops of 0.5 s. The step doesn't divide the loop evenly, so frames
  // cross the turning points at varying places, and the value must stay within 0 and 1 at the end.
  for (int i = 0; i < 100; ++i) frame(0.13f);
  EXPECT_TRUE(tweens().running(h));
  EXPECT_GE(value, 0);
  EXPECT_LE(value, 1);
  tweens().stop(h);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, DelayedCallFiresOnceUnlessItsOwnerGoesFirst) {
  Node* kept = scene.createNode("kept");
  Node* gone = scene.createNode("gone");
  int keptCalls = 0, goneCalls = 0;
  tweens().delayedCall(kept, 1, [&] { ++keptCalls; });
  tweens().delayedCall(gone, 1, [&] { ++goneCalls; });
  frame(0.5f);
  gone->destroy();
  // The clock stands at 0.9 s, just short of both calls. The next frame passes 1 s, and the one
  // after it would show a repeat.
  frame(0.4f);
  EXPECT_EQ(keptCalls, 0);
  frame(0.2f);
  frame(1);
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(goneCalls, 0);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Many nodes with tweens, some destroyed (in an order given by the case): exactly the tweens of the
// destroyed nodes stop, the others run on to their end, and handles keep telling them apart.
TEST_F(TweenTest, DestroyingNodesStopsExactlyTheirTweensAmongMany) {
  struct Case {
    const char* name;
    // Destroyed in the order listed, so removal from the front, the back and between survivors is
    // tried.
    std::vector<int> destroyed;  // of ten nodes
  };
  const Case cases[] = {
      {"none", {}},
      {"first", {0}},
      {"last", {9}},
      {"every other", {0, 2, 4, 6, 8}},
      {"most, backwards", {9, 8, 7, 5, 3, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so the final count covers this case's tweens alone.
    Scene s;
    Time time;
    std::vector<Node*> nodes;
    std::vector<TweenHandle> handles;
    std::vector<int> completions(10, 0);
    for (int i = 0; i < 10; ++i) {
      nodes.push_back(s.createNode("n" + std::to_string(i)));
      handles.push_back(
          s.tweens().tweenFloat(nodes[size_t(i)], 0, 1, 1, [](float) {},
                                {.onComplete = [&completions, i] { ++completions[size_t(i)]; }}));
      // Adds 10 where the tween adds 1, so one number tells the two apart: 11 means both ran
      // exactly once, 0 means neither did.
      s.tweens().delayedCall(nodes[size_t(i)], 0.5f, [&completions, i] { completions[size_t(i)] += 10; });
    }
    test::stepFrame(s, time, 0.1f);
    std::vector<bool> gone(10, false);
    for (int i : c.destroyed) {
      nodes[size_t(i)]->destroy();
      gone[size_t(i)] = true;
    }
    // The destroys take effect at the end of this frame, at 0.2 s, before any call or tween of a
    // destroyed node is due.
    test::stepFrame(s, time, 0.1f);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.tweens().running(handles[size_t(i)]), !gone[size_t(i)]) << i;
    // Reaches 1.2 s, past both the 0.5 s calls and the 1 s tweens of the remaining nodes.
    test::stepFrame(s, time, 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(completions[size_t(i)], gone[size_t(i)] ? 0 : 11) << i;
    EXPECT_EQ(s.tweens().count(), 0u);
  }
}

// A fade on a parent forgets a destroyed child, and a node made afterwards (perhaps at the same
// address) is not taken for it: its own tween runs.
TEST_F(TweenTest, ANodeMadeAfterADestroyedOneIsNotTakenForIt) {
  Node* parent = scene.createNode("parent");
  int parentWrites = 0;
  parent->addComponent<AlphaProbe>(&parentWrites);
  // Repeated because a new node may or may not get the freed address; more rounds give more
  // chances of it.
  for (int round = 0; round < 5; ++round) {
    Node* child = parent->createChild("child");
    int childWrites = 0;
    child->addComponent<AlphaProbe>(&childWrites);
    // Ten seconds is far longer than a round, so the fade is still running when the next node is
    // made and could be confused with the lost child.
    TweenHandle fade = tweens().fade(parent, 1, 0, 10);
    frame(0.1f);
    ASSERT_GT(childWrites, 0);
    child->destroy();
    frame(0.1f);
    Node* next = scene.createNode("next");
    bool ran = false;
    tweens().delayedCall(next, 0.05f, [&] { ran = true; });
    frame(0.1f);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(tweens().running(fade));
    // Ends this round's fade, so only one fade at a time works on the parent.
    tweens().stop(fade);
    next->destroy();
    // Lets the destroy of this round's second node take effect before the next round begins.
    frame(0.1f);
  }
  EXPECT_GT(parentWrites, 0);
}

}  // namespace
}  // namespace eng
