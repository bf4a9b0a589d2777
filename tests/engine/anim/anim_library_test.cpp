/*
 * Checks the animation data from two sides: the shipped files must load and hold the clips, rigs
 * and effects listed here, and bad input must be refused with an error that points at the
 * offending field. Whole-directory tests go through AnimLibrary::load, which returns null and
 * fills a DataError on failure. The other tests hand JSON text to a single reader of an empty
 * library and look at the optional error it returns. Expected problems are written as paths into
 * the JSON, such as dust.layers[0].size, so rewording a message or changing how paths are built
 * breaks the tests.
 */
#include "engine/anim/anim_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

// A name dropped or misspelt in the shipped JSON fails here. The lists are kept by hand, so a new
// clip, effect or rig is only covered once it is added to them.
TEST(AnimLibraryTest, ShippedDataHasEverythingTheGamePlays) {
  DataError error;
  auto lib = AnimLibrary::load(Assets(ISOFARM_DATA_DIR), error);
  ASSERT_NE(lib, nullptr) << error.message();
  // Turns "no error" into an empty string, so that comparing with "" makes a failing test print
  // the library's own message about what is missing.
  auto ok = [](const std::optional<DataError>& e) { return e ? e->message() : std::string(); };
  EXPECT_EQ(ok(lib->requireParticles({"sparkles", "fireworks", "dust", "leaves"})), "");
  EXPECT_EQ(ok(lib->requireClips(
                {"ClickOb", "imgExp", "Oder", "twitch", "blink", "pop", "float", "bounce", "ThuyenDi"})),
            "");
  // The animal name goes into the failure text, because the same expectation runs once per animal.
  for (auto animal : {"cow", "chicken", "pig", "sheep", "goat", "duck"})
    EXPECT_EQ(ok(lib->requireRig(animal, {"doi", "an", "thuhoach"})), "") << animal;
  for (auto view : {"villager_front", "villager_back", "villager_left", "villager_right"})
    EXPECT_EQ(ok(lib->requireRig(view, {"walk"})), "") << view;
  EXPECT_EQ(ok(lib->requireRig("truck", {"bob"})), "");
  EXPECT_EQ(ok(lib->requireRig("boat", {"bob"})), "");
  // A mirrored rig must come out of loading with a full set of bones, as many as the rig that
  // faces the other way, and differ by its flag.
  EXPECT_TRUE(lib->rig("villager_left")->mirrored);
  EXPECT_EQ(lib->rig("villager_left")->bones.size(), lib->rig("villager_right")->bones.size());
  // One clip of each sort: this one must end by itself, while blink must go on until it is
  // stopped.
  EXPECT_FALSE(lib->clip("ClickOb")->loop);
  EXPECT_TRUE(lib->clip("blink")->loop);
}

// Compares the value at time 0 with the value at the clip's full duration, channel by channel.
// Looping clips pass through the same check, since only a one-shot "pop" is let off; in a loop, a
// difference between the two ends would show as a jump at the wrap.
TEST(AnimLibraryTest, ShippedOneShotClipsEndWhereTheyStarted) {
  DataError error;
  auto lib = AnimLibrary::load(Assets(ISOFARM_DATA_DIR), error);
  ASSERT_NE(lib, nullptr) << error.message();
  for (auto& [name, clip] : lib->clips())
    for (size_t c = 0; c < kChannelCount; ++c) {
      const KeyframeTrack& track = clip.channels.tracks[c];
      // A channel without keys is not animated by the clip, so it has no ends to compare.
      if (track.empty() || (!clip.loop && name == "pop")) continue;  // pop starts from nothing
      EXPECT_NEAR(track.sample(0), track.sample(clip.duration), 1e-6f) << name << " " << kChannelNames[c];
    }
}

// Skeleton clips loop by default, so every bone track must meet itself at the wrap.
TEST(AnimLibraryTest, ShippedRigClipsLoopSeamlessly) {
  DataError error;
  auto lib = AnimLibrary::load(Assets(ISOFARM_DATA_DIR), error);
  ASSERT_NE(lib, nullptr) << error.message();
  // A rig has to be named here to be checked; its clips are then found by iteration, so a clip
  // added to a listed rig is covered without touching the test.
  for (auto name : {"cow", "chicken", "pig", "sheep", "goat", "duck", "villager_front", "villager_back",
                    "villager_right", "truck", "boat"}) {
    const Rig* rig = lib->rig(name);
    ASSERT_NE(rig, nullptr) << name;
    for (auto& [clipName, clip] : rig->clips)
      for (size_t b = 0; b < clip.bones.size(); ++b)
        for (size_t c = 0; c < kChannelCount; ++c) {
          const KeyframeTrack& track = clip.bones[b].tracks[c];
          if (track.empty()) continue;
          // A track with a single key passes trivially, being constant. The tolerance is ten times
          // wider than the one for the plain clips above.
          EXPECT_NEAR(track.sample(0), track.sample(clip.duration), 1e-5f)
              << name << " " << clipName << " " << rig->bones[b].name << " " << kChannelNames[c];
        }
  }
}

// Works without files: the name given to readClips is remembered by the library and comes back in
// the error of a later requireClips call.
TEST(AnimLibraryTest, MissingRequirementNamesTheFile) {
  AnimLibrary lib;
  // The readers return an empty optional on success, hence ASSERT_FALSE. The clip states no
  // duration and must be accepted that way.
  ASSERT_FALSE(lib.readClips("clips.json", R"({"pop": {"tracks": {"alpha": [[0, 0], [0.2, 1]]}}})"));
  // "pop" was just read, so the error has to skip it and name the clip that is absent.
  auto e = lib.requireClips({"pop", "ClickOb"});
  ASSERT_TRUE(e);
  EXPECT_EQ(e->message(), "clips.json: no clip \"ClickOb\"");
}

// Selects which of the three readers a broken text is given to.
enum class Kind { Particles, Clips, Rigs };

// One row of the table below: a text that must be refused and the complaint it must cause.
struct BrokenCase {
  Kind kind;
  const char* text;
  const char* problem;  // expected part of the message
};

// Adds nothing to the base but a suite name and the parameter type that TEST_P needs.
class BrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFileTest, IsRejectedWithFileAndProblem) {
  const BrokenCase c = GetParam();
  // A fresh library for each case, so that nothing read by an earlier case can hide or cause an
  // error.
  AnimLibrary lib;
  std::optional<DataError> e;
  switch (c.kind) {
    case Kind::Particles:
      e = lib.readParticles("data/anim/particles.json", c.text);
      break;
    case Kind::Clips:
      e = lib.readClips("data/anim/clips.json", c.text);
      break;
    case Kind::Rigs:
      e = lib.readRigs("data/anim/rigs.json", c.text);
      break;
  }
  // Must be an ASSERT: the lines after it dereference the optional, which is empty if the broken
  // text was accepted.
  ASSERT_TRUE(e) << c.text;
  EXPECT_NE(e->message().find("data/anim/"), std::string::npos);
  // Only part of the problem has to match, which lets a row leave out details such as the exact
  // limit or the column. The file is checked separately through message(), which joins file and
  // problem.
  EXPECT_NE(e->problem.find(c.problem), std::string::npos) << e->message();
}

// Each row breaks one rule, and the expected path shows where. In [[0.5, 1], [0.2, 0]] the second
// key goes back in time, so the error sits at x[1]; an unknown easing is the third element of its
// key, so it sits at x[1][2]. A range such as "lifetime": [1, 86400] is refused for its upper end
// although the lower one is fine. Numbers are refused at two stages: 5000000000 does not fit 32
// bits at all, while 100000 does but exceeds the burst limit of 2000. Bones may only name a parent
// listed before them.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(
        BrokenCase{Kind::Clips, "{\n  \"pop\": {\"tracks\": {\"x\": [[0, 1],, [1, 0]]}}\n}",
                   "line 2, column"},
        BrokenCase{Kind::Clips, R"({"pop": {"tracks": {"x": [[0.5, 1], [0.2, 0]]}}})",
                   "pop.tracks.x[1]: keys must be in time order"},
        BrokenCase{Kind::Clips, R"({"pop": {"tracks": {"x": [[0, 1], [1, 0, "Wobbly"]]}}})",
                   "pop.tracks.x[1][2]: unknown easing \"Wobbly\""},
        BrokenCase{Kind::Clips, R"({"pop": {"tracks": {"size": [[0, 1]]}}})",
                   "pop.tracks.size: unknown channel"},
        BrokenCase{Kind::Clips, R"({"pop": {"lop": true, "tracks": {"x": [[0, 1], [1, 0]]}}})",
                   "pop.lop: unknown field"},
        BrokenCase{Kind::Clips, R"({"pop": {"duration": 0.5, "tracks": {"x": [[0, 1], [1, 0]]}}})",
                   "pop.duration: ends before the last key"},
        BrokenCase{
            Kind::Particles,
            R"({"dust": {"layers": [{"sprites": ["emoji:✨"], "burst": 3, "lifetime": 0, "size": 0.2}]}})",
            "dust.layers[0].lifetime: must be above 0 s"},
        BrokenCase{Kind::Particles,
                   R"({"dust": {"layers": [{"sprites": ["puff.png"], "burst": 3, "lifetime": 1,
                   "size": 0.2}]}})",
                   "dust.layers[0].sprites[0]: sprite \"puff.png\""},
        BrokenCase{Kind::Particles,
                   R"({"dust": {"layers": [{"sprites": ["shape:glow"], "lifetime": 1, "size": 0.2}]}})",
                   "dust.layers[0]: a layer needs a burst or a rate"},
        BrokenCase{Kind::Particles,
                   R"({"dust": {"layers": [{"sprites": ["shape:glow"], "burst": 1, "lifetime": 1}]}})",
                   "dust.layers[0].size: missing"},
        BrokenCase{Kind::Particles,
                   R"({"dust": {"layers": [{"sprites": ["shape:glow"], "burst": 3, "maxParticles": 10000000,
                   "lifetime": 1, "size": 0.2}]}})",
                   "dust.layers[0].maxParticles: must be at most 2000"},
        BrokenCase{
            Kind::Particles,
            R"({"dust": {"layers": [{"sprites": ["shape:glow"], "burst": 100000, "lifetime": 1, "size": 0.2}]}})",
            "dust.layers[0].burst: must be at most 2000"},
        BrokenCase{
            Kind::Particles,
            R"({"dust": {"layers": [{"sprites": ["shape:glow"], "rate": 1e9, "lifetime": 1, "size": 0.2}]}})",
            "dust.layers[0].rate: must be at most"},
        BrokenCase{Kind::Particles,
                   R"({"dust": {"layers": [{"sprites": ["shape:glow"], "burst": 3, "lifetime": [1, 86400],
                   "size": 0.2}]}})",
                   "dust.layers[0].lifetime: must be at most 60"},
        BrokenCase{
            Kind::Particles,
            R"({"dust": {"layers": [{"sprites": ["shape:glow"], "burst": 3, "lifetime": 1, "size": 1e39}]}})",
            "dust.layers[0].size: is beyond the range of a number"},
        BrokenCase{Kind::Particles,
                   R"({"dust": {"layers": [{"sprites": ["shape:glow"], "burst": 3, "lifetime": 1, "size": 0.2,
                   "gravity": [0, -1e7]}]}})",
                   "dust.layers[0].gravity: must be at most"},
        BrokenCase{Kind::Particles,
                   R"({"dust": {"layers": [{"sprites": ["shape:glow"], "burst": 5000000000, "lifetime": 1,
                   "size": 0.2}]}})",
                   "dust.layers[0].burst: is beyond the 32-bit range"},
        BrokenCase{Kind::Rigs, R"({"cow": {"bones": [{"name": "root"}, {"name": "leg", "parent": "torso"}],
                   "clips": {"doi": {"bones": {"root": {"y": [[0, 0], [1, 0]]}}}}}})",
                   "cow.bones[1].parent: no bone \"torso\" before this one"},
        BrokenCase{Kind::Rigs, R"({"cow": {"bones": [{"name": "root"}, {"name": "root"}],
                   "clips": {"doi": {"bones": {"root": {"y": [[0, 0], [1, 0]]}}}}}})",
                   "cow.bones[1].name: a second bone named \"root\""},
        BrokenCase{Kind::Rigs, R"({"cow": {"bones": [{"name": "root"}],
                   "clips": {"doi": {"bones": {"tail": {"y": [[0, 0], [1, 0]]}}}}}})",
                   "cow.clips.doi.bones.tail: no such bone in rig \"cow\""},
        BrokenCase{Kind::Rigs, R"({"left": {"mirrorOf": "right"}})",
                   "left.mirrorOf: no rig \"right\" to mirror"},
        BrokenCase{Kind::Rigs, R"([1, 2])", "expected an object"}));

// Starts from a good copy of the data and spoils one file, so the error can only come from that
// file.
TEST(AnimLibraryTest, LoadRefusesABadFileAndNamesItsPath) {
  TempDir dir;
  // copy_file does not create directories, so the target folder must exist before the copies are
  // made.
  std::filesystem::create_directories(dir.path() + "/anim");
  for (std::string_view file : {AnimLibrary::kParticlesFile, AnimLibrary::kClipsFile, AnimLibrary::kRigsFile})
    std::filesystem::copy_file(std::string(ISOFARM_DATA_DIR) + "/" + std::string(file),
                               dir.path() + "/" + std::string(file));
  // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
  // the file before load reads it. The scale is a single number where a pair is required.
  std::ofstream(dir.path() + "/anim/rigs.json", std::ios::trunc)
      << R"({"cow": {"bones": [{"name": "body", "scale": 2}], "clips": {}}})";
  DataError error;
  EXPECT_EQ(AnimLibrary::load(Assets(dir.path()), error), nullptr);
  // The error carries the full path below the data directory, not just the relative name of the
  // file; the problem text is kept apart from it.
  EXPECT_EQ(error.file, dir.path() + "/anim/rigs.json");
  EXPECT_EQ(error.problem, "cow.bones[0].scale: expected [x, y]");
}

// With an empty directory none of the files exist, and the particles file is the one that must be
// reported.
TEST(AnimLibraryTest, LoadReportsAMissingFile) {
  TempDir dir;
  DataError error;
  EXPECT_EQ(AnimLibrary::load(Assets(dir.path()), error), nullptr);
  EXPECT_EQ(error.message(), dir.path() + "/anim/particles.json: missing or unreadable");
}

}  // namespace
}  // namespace eng
