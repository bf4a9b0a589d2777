/*
 * Checks which clip each sound index and named operation plays, and how the music loop and the
 * random ambient clips run over time. kTable is the reference for the index and animal tests,
 * which compare it with what the effects player last received. Time passes only when a test calls
 * seconds(), so the ambient tests can measure pauses by counting frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/meta/btnSetting.h"
#include "settings_world.h"

namespace game {
namespace {

// Row k of the table holds index k; the animal test relies on this when it reads kTable[kind].
struct SoundCase {
  int index;
  const char* clip;
  float volume;
};

// The sound table: index, the clip it sounds and its volume.
constexpr SoundCase kTable[] = {
    {0, "cow", 0.7f},      {1, "chicken", 0.7f}, {2, "pig", 0.7f},          {3, "sheep", 0.7f},
    {4, "goat", 0.7f},     {5, "duck", 0.7f},    {6, "levelup", 1.0f},      {7, "car.start", 1.0f},
    {8, "car.stop", 1.0f}, {9, "harvest", 0.5f}, {10, "mission", 0.7f},     {11, "land", 0.7f},
    {12, "build", 0.7f},   {13, "click", 0.7f},  {14, "newbuilding", 0.7f}, {15, "mill", 0.7f},
    {16, "silo", 0.7f},    {17, "fire", 0.7f},   {18, "boat", 0.7f},
};

TEST(SettingsSounds, EveryTableIndexPlaysItsClipOnceOnTheEffects) {
  test::SettingsWorld world;
  eng::AudioPlayer& effects = world.audio().effects();
  for (const SoundCase& c : kTable) {
    // The count shows that a clip was played exactly once, which lastPlayed() cannot tell when the
    // name stays the same.
    int before = effects.playCount();
    world.controller->playSound(c.index);
    EXPECT_EQ(effects.lastPlayed(), c.clip) << c.index;
    EXPECT_EQ(effects.playCount(), before + 1) << c.index;
    EXPECT_FLOAT_EQ(btnSetting::volumeOf(c.index), c.volume) << c.index;
  }
  EXPECT_TRUE(effects.looping().empty()) << "effects play once";
}

TEST(SettingsSounds, NamedOperationsPlayTheirTableEntries) {
  struct Named {
    // A pointer to member lets one loop call every operation that takes no argument; the animal
    // voices need a kind and have their own test.
    void (btnSetting::*op)();
    const char* clip;
  } named[] = {{&btnSetting::quaLevel, "levelup"},     {&btnSetting::Carstart, "car.start"},
               {&btnSetting::Carend, "car.stop"},      {&btnSetting::thuHoach, "harvest"},
               {&btnSetting::hoanthanhnv, "mission"},  {&btnSetting::morongdat, "land"},
               {&btnSetting::xaynha, "build"},         {&btnSetting::click, "click"},
               {&btnSetting::nhamoi, "newbuilding"},   {&btnSetting::nhamayxay, "mill"},
               {&btnSetting::siloAndcomposer, "silo"}, {&btnSetting::Fire, "fire"},
               {&btnSetting::napthuyen, "boat"}};
  test::SettingsWorld world;
  for (const Named& n : named) {
    (btnSetting::instance->*n.op)();
    EXPECT_EQ(world.audio().effects().lastPlayed(), n.clip);
  }
}

TEST(SettingsSounds, AnimalVoicesFollowTheKindAndIgnoreOtherKinds) {
  test::SettingsWorld world;
  eng::AudioPlayer& effects = world.audio().effects();
  for (int kind = 0; kind < sfx::kAnimalCount; ++kind) {
    world.controller->SoundVatnuoi(kind);
    EXPECT_EQ(effects.lastPlayed(), kTable[kind].clip) << kind;
  }
  int before = effects.playCount();
  // Index 6 is a valid row of the table, "levelup", but not an animal. SoundVatnuoi must therefore
  // check its own range and not just pass the number on to playSound.
  world.controller->SoundVatnuoi(6);
  world.controller->SoundVatnuoi(-1);
  world.controller->playSound(sfx::kCount);
  EXPECT_EQ(effects.playCount(), before) << "only kinds 0 to 5 have a voice";
}

TEST(SettingsSounds, TheMusicLoopStartsWithTheControllerAndFollowsTheStoredSwitch) {
  struct Case {
    int music;
  } cases[] = {{1}, {0}};
  for (const Case& c : cases) {
    // A new world for each case, because the stored switch is set before the controller is built.
    test::SettingsWorld world(c.music);
    world.seconds(0.1f);
    EXPECT_EQ(world.audio().music().looping(), "music.main") << "the loop runs muted or not";
    EXPECT_EQ(world.audio().music().mute(), c.music == 0);
    EXPECT_EQ(world.audio().ambient().mute(), c.music == 0);
    EXPECT_FALSE(world.audio().effects().mute());
  }
}

// Ten minutes of ambient clips: every pause is a whole number of seconds from 7 to 13, and both
// ends of the range come up.
TEST(SettingsSounds, AmbientClipsComeAfterWholePausesOfSevenToThirteenSeconds) {
  test::SettingsWorld world;
  eng::AudioPlayer& ambient = world.audio().ambient();
  const std::vector<std::string>& clips = world.controller->soundrandom;
  std::set<int> pauses;
  int frame = 0, lastFrame = 0, plays = 0;
  // 600 s at 60 frames a second is 36000 frames. With no pause above 13 s, at least 46 clips must
  // play.
  for (; frame < 600 * 60; ++frame) {
    world.seconds(test::SettingsWorld::kFrame);
    if (ambient.playCount() == plays) continue;
    // Two plays in one frame would spoil the measured pause, so the test stops there.
    ASSERT_EQ(ambient.playCount(), plays + 1);
    ++plays;
    EXPECT_NE(std::find(clips.begin(), clips.end(), ambient.lastPlayed()), clips.end())
        << ambient.lastPlayed();
    // The first pause is counted from the start of the world, later ones from the previous clip:
    // 420 frames make 7 s.
    float pause = float(frame - lastFrame) * test::SettingsWorld::kFrame;
    // Accumulated frame times can end a pause a frame or two off the whole second; 2.5 frames
    // leave room for that and still reject a pause of, say, 7.5 s.
    EXPECT_NEAR(pause, std::round(pause), 2.5f / 60) << "after " << frame << " frames";
    pauses.insert(int(std::lround(pause)));
    lastFrame = frame;
  }
  ASSERT_FALSE(pauses.empty());
  EXPECT_EQ(*pauses.begin(), 7);
  EXPECT_EQ(*pauses.rbegin(), 13);
  EXPECT_TRUE(ambient.looping().empty()) << "ambient clips play once";
}

TEST(SettingsSounds, AmbientRoutineStopsWhileTheControllerIsInactiveAndRunsOnceWhenBack) {
  test::SettingsWorld world;
  eng::AudioPlayer& ambient = world.audio().ambient();
  world.controller->node()->setActive(false);
  // Thirty seconds is more than two of the longest pauses, so a routine still running would have
  // played at least twice.
  world.seconds(30);
  EXPECT_EQ(ambient.playCount(), 0);
  world.controller->node()->setActive(true);
  world.controller->mmmUIReloads();  // a second reload does not start a second routine
  // Long enough for the longest pause of 13 s, too short for two of the shortest, 7 + 7 = 14 s.
  // One routine therefore plays exactly once, while a second one would add a play of its own.
  world.seconds(13.1f);
  EXPECT_EQ(ambient.playCount(), 1);
}

}  // namespace
}  // namespace game
