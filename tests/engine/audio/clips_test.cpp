/*
 * Synthesises the clips of the catalogue and measures the samples, so a change to a sound is
 * judged by its signal and not by ear. Names lead to a spec, the spec to a Clip, and the helpers
 * in signal_analysis turn that into loudness, band shares and distances. Parameterised suites
 * repeat a check for each name, while the plain tests look at the catalogue as a whole or at
 * chosen clips. The limits are wide bands, so a sound can be retuned within them.
 */
#include "engine/audio/clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "signal_analysis.h"

namespace eng {
namespace {

// Samples per second, used to turn frame counts into seconds and seconds into sample counts.
constexpr float kRate = 44100;

// The game's sound table in index order, then the ambient loops and the music.
const std::vector<std::string> kExpectedNames = {"cow",          "chicken",
                                                 "pig",          "sheep",
                                                 "goat",         "duck",
                                                 "levelup",      "car.start",
                                                 "car.stop",     "harvest",
                                                 "mission",      "land",
                                                 "build",        "click",
                                                 "newbuilding",  "mill",
                                                 "silo",         "fire",
                                                 "boat",         "ambient.birds",
                                                 "ambient.wind", "ambient.animals",
                                                 "music.main"};

// The prefix decides whether a clip must be marked as a loop, so a new looping sound needs one of
// these two prefixes to pass the catalogue test.
bool isLoopName(const std::string& name) {
  return name.starts_with("ambient.") || name.starts_with("music.");
}

// Uses EXPECT because the fatal ASSERT macros need a function returning void. For a missing name
// it records the failure and hands back an empty Clip instead of dereferencing null.
Clip synthesizeNamed(const std::string& name) {
  const ClipSpec* spec = findClip(name);
  EXPECT_NE(spec, nullptr) << name;
  return spec != nullptr ? synthesize(*spec) : Clip{};
}

// Picks one channel out of interleaved samples and scales it to the range -1 to 1. In a stereo
// clip, frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
std::vector<float> channel(const Clip& clip, int c) {
  std::vector<float> out(clip.frames());
  for (std::size_t f = 0; f < out.size(); ++f) out[f] = clip.samples[f * clip.channels + c] / 32768.0f;
  return out;
}

TEST(Clips, CatalogueHoldsEverySoundOnceInTableOrder) {
  std::vector<std::string> names;
  for (const ClipSpec& spec : clipCatalogue()) names.push_back(spec.name);
  // Compares whole lists, so a missing, doubled or moved entry fails, and a new sound has to be
  // added to the expected names at the same place.
  EXPECT_EQ(names, kExpectedNames);
  for (const ClipSpec& spec : clipCatalogue()) EXPECT_EQ(spec.loop, isLoopName(spec.name)) << spec.name;
  EXPECT_EQ(findClip("moo"), nullptr);
  EXPECT_EQ(findClip(""), nullptr);
  ASSERT_NE(findClip("click"), nullptr);
  EXPECT_EQ(findClip("click")->name, "click");
}

class EveryClip : public testing::TestWithParam<std::string> {};

TEST_P(EveryClip, IsAudibleUnclippedAndOfItsLength) {
  Clip clip = synthesizeNamed(GetParam());
  std::vector<float> mono = test::toMono(clip);
  EXPECT_GT(test::rms(mono), 0.03f);
  // Widened to int before abs, because -32768 has no positive counterpart in 16 bits. Both 32767
  // and -32768 count as full scale, the mark of a clipped peak.
  auto atFullScale = std::count_if(clip.samples.begin(), clip.samples.end(),
                                   [](int16_t s) { return std::abs(static_cast<int>(s)) >= 32767; });
  EXPECT_EQ(atFullScale, 0);
  float seconds = static_cast<float>(clip.frames()) / kRate;
  if (GetParam().starts_with("music.")) {
    EXPECT_GE(seconds, 20);
    EXPECT_LE(seconds, 40);
  } else if (GetParam().starts_with("ambient.")) {
    EXPECT_GE(seconds, 5);
    EXPECT_LE(seconds, 15);
  } else {
    EXPECT_LE(seconds, 2.5f) << "an effect must not outstay its moment";
  }
}

// Synthesises the clip twice from its spec and compares sample by sample, so any randomness in a
// sound must start from a fixed seed.
TEST_P(EveryClip, IsTheSameOnEveryRun) {
  Clip first = synthesizeNamed(GetParam());
  Clip second = synthesizeNamed(GetParam());
  EXPECT_EQ(first.channels, second.channels);
  EXPECT_TRUE(first.samples == second.samples);
}

// GoogleTest does not accept a dot in a parameterised test name, so "car.start" becomes
// "car_start".
std::string testName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryClip, testing::ValuesIn(kExpectedNames), testName);

TEST(Clips, EveryPairSoundsDifferent) {
  std::vector<test::ClipFeatures> features;
  for (const ClipSpec& spec : clipCatalogue()) features.push_back(test::describe(synthesize(spec)));
  const auto& all = clipCatalogue();
  std::ostringstream tooClose;
  for (std::size_t a = 0; a < all.size(); ++a)
    for (std::size_t b = a + 1; b < all.size(); ++b)
      if (float d = test::distance(features[a], features[b]); d < 0.2f)
        tooClose << all[a].name << " ~ " << all[b].name << " (" << d << ") ";
  EXPECT_EQ(tooClose.str(), "");
}

// Where each animal's voice puts its energy: a cow lows, a chicken's cluck sits an octave or more above.
TEST(Clips, AnimalVoicesSitInTheirBands) {
  struct Case {
    const char* name;
    float minCentroid, maxCentroid;
  };
  const Case cases[] = {
      {"cow", 100, 400},   {"pig", 350, 800},       {"sheep", 600, 1200},
      {"goat", 600, 1200}, {"chicken", 1000, 2500}, {"duck", 900, 2500},
  };
  for (const Case& c : cases) {
    std::vector<float> mono = test::toMono(synthesizeNamed(c.name));
    float centroid = test::spectralCentroid(mono);
    EXPECT_GT(centroid, c.minCentroid) << c.name;
    EXPECT_LT(centroid, c.maxCentroid) << c.name;
  }
  // Bands are counted by their lower edge, so 0 to 500 takes the three bands starting at 0, 125
  // and 250. An upper limit of 1e6 takes in everything above the lower one.
  EXPECT_GT(test::shareBetween(test::octaveBands(test::toMono(synthesizeNamed("cow"))), 0, 500), 0.8f);
  EXPECT_GT(test::shareBetween(test::octaveBands(test::toMono(synthesizeNamed("chicken"))), 1000, 1e6f),
            0.5f);
}

TEST(Clips, TuneHasBassMelodyAndDrumsThroughout) {
  Clip tune = synthesizeNamed("music.main");
  test::ClipFeatures f = test::describe(tune);
  const test::BandShares& bands = f.bands;
  EXPECT_GT(test::shareBetween(bands, 0, 250), 0.2f) << "bass and kick";
  EXPECT_GT(test::shareBetween(bands, 500, 2000), 0.15f) << "the melody";
  EXPECT_GT(test::shareBetween(bands, 4000, 1e6f), 0.005f) << "the hats";
  // The shape is scaled so that the loudest slice is 1. The quietest slice must therefore keep
  // more than 0.6 of the loudest one's level, which a pause in the tune would break.
  EXPECT_GT(*std::min_element(f.shape.begin(), f.shape.end()), 0.6f) << "no gap in the music";
  EXPECT_EQ(tune.channels, 2);
}

class Loop : public testing::TestWithParam<std::string> {};

// The step from the last sample back to the first is no bigger than the ordinary steps inside the clip.
TEST_P(Loop, JoinsWithoutAClick) {
  Clip clip = synthesizeNamed(GetParam());
  // Each channel is checked by itself, as a jump in one side of a stereo clip could be hidden in a
  // mix of both.
  for (int c = 0; c < clip.channels; ++c) {
    std::vector<float> s = channel(clip, c);
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Takes the 99th percentile step and not the largest, so one sharp attack inside the clip
    // cannot excuse a jump at the seam. nth_element puts the right value at that index without a
    // full sort: with 1000 steps, index 990.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    // The floor of 0.002, about 66 units of a 16-bit sample, keeps very smooth clips from being
    // held to a limit near zero.
    float ordinary = std::max(steps[steps.size() * 99 / 100], 0.002f);
    EXPECT_LE(std::fabs(s.front() - s.back()), ordinary) << "channel " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Loop,
                         testing::Values("ambient.birds", "ambient.wind", "ambient.animals", "music.main"),
                         testName);

class AmbientLoop : public testing::TestWithParam<std::string> {};

// Ambient loops are also played once, so they start and end quietly.
TEST_P(AmbientLoop, IsQuietAtTheSeam) {
  std::vector<float> mono = test::toMono(synthesizeNamed(GetParam()));
  // 50 ms at each end, 2205 samples. Their level must stay under a quarter of the whole clip's.
  auto edge = static_cast<std::size_t>(0.05f * kRate);
  float whole = test::rms(mono);
  EXPECT_LT(test::rms(std::span<const float>(mono).first(edge)), 0.25f * whole);
  EXPECT_LT(test::rms(std::span<const float>(mono).last(edge)), 0.25f * whole);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AmbientLoop,
                         testing::Values("ambient.birds", "ambient.wind", "ambient.animals"), testName);

}  // namespace
}  // namespace eng
