/*
 * Checks the synthesiser by measuring what it renders. Most tests build a voice with tone, turn it
 * into a clip with render, average the channels and cut out a stretch with window, then compare a
 * frequency, loudness or spectrum with a value worked out by hand, within a tolerance. Levels are
 * mostly compared as ratios, because a clip is scaled to its peak. The Curve test calls the
 * interpolation directly and renders nothing.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "signal_analysis.h"

namespace eng {
namespace {

constexpr float kRate = 44100;

Clip render(std::vector<Voice> voices, float length = 0, bool loop = false, int channels = 1) {
  return synthesize({.name = "test", .length = length, .channels = channels, .loop = loop, .voices = voices});
}

// The release comes after the held length, so the default tone gives a clip of 0.51 s. With no
// decay and full sustain the level is flat between the two 10 ms ramps.
Voice tone(Wave wave, float hz, float seconds = 0.5f) {
  return {.wave = wave,
          .length = seconds,
          .pitch = hz,
          .env = {.attack = 0.01f, .decay = 0, .sustain = 1, .release = 0.01f}};
}

// The times are seconds and must satisfy from <= to within the clip, since subspan checks nothing
// and b - a is unsigned. The span points into s, which must outlive it.
std::span<const float> window(const std::vector<float>& s, float from, float to) {
  auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
  return std::span<const float>(s).subspan(a, b - a);
}

// A sine changes sign twice a cycle, so half the crossings divided by the duration is its
// frequency. In an 80 ms window one crossing more or less shifts the result by 6.25 Hz, so callers
// need a margin of several hertz.
float zeroCrossingHz(std::span<const float> s) {
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return static_cast<float>(crossings) / 2.0f / (static_cast<float>(s.size()) / kRate);
}

TEST(Synth, SameParametersGiveTheSameSamples) {
  ClipSpec spec{
      .name = "busy",
      .channels = 2,
      .voices = {{.wave = Wave::Noise,
                  .length = 0.3f,
                  .pitch = 0,
                  .vibratoHz = 5,
                  .vibratoSemitones = 1,
                  .tremoloHz = 30,
                  .tremoloDepth = 0.5f,
                  .pan = 0.3f,
                  .lowPass = {{0, 500}, {1, 3000}},
                  .highPass = 100,
                  .bands = {{.freq = 900, .q = 5, .gain = 2}},
                  .dry = 0.5f,
                  .seed = 9},
                 {.wave = Wave::Saw, .start = 0.1f, .length = 0.2f, .pitch = {{0, 200}, {1, 300}}}}};
  ClipSpec copy = spec;
  Clip first = synthesize(spec);
  EXPECT_EQ(first.samples, synthesize(spec).samples);
  EXPECT_EQ(first.samples, synthesize(copy).samples);

  copy.voices[0].seed = 10;
  EXPECT_NE(first.samples, synthesize(copy).samples) << "another seed must give other noise";
}

// Power of the harmonics relative to the fundamental, as each waveform's series gives them.
TEST(Synth, EachWaveCarriesItsHarmonics) {
  struct Case {
    Wave wave;
    const char* name;
    float second, third;  // expected power ratios h2/h1, h3/h1
  };
  // Harmonics of the square and saw fall as 1/n in amplitude, so the third has 1/9 of the power;
  // the triangle's fall as 1/n², giving 1/81. Square and triangle have no even harmonics.
  const Case cases[] = {
      {Wave::Sine, "sine", 0, 0},
      {Wave::Square, "square", 0, 1.0f / 9},
      {Wave::Saw, "saw", 1.0f / 4, 1.0f / 9},
      {Wave::Triangle, "triangle", 0, 1.0f / 81},
  };
  for (const Case& c : cases) {
    std::vector<float> mono = test::toMono(render({tone(c.wave, 441)}));
    // Leaves out the ramps at both ends, whose changing level would spread power around each
    // harmonic. At 441 Hz a cycle is exactly 100 samples.
    auto steady = window(mono, 0.05f, 0.45f);
    float h1 = test::powerAt(steady, 441);
    ASSERT_GT(h1, 0.001f) << c.name;
    for (auto [harmonic, expected] : {std::pair{2, c.second}, std::pair{3, c.third}}) {
      float ratio = test::powerAt(steady, 441.0f * static_cast<float>(harmonic)) / h1;
      // The floor of 0.002 gives the cases that expect 0 a margin too.
      EXPECT_NEAR(ratio, expected, std::max(expected * 0.3f, 0.002f)) << c.name << " harmonic " << harmonic;
    }
  }
}

TEST(Synth, PitchSlidesEvenlyInPitch) {
  Voice slide = tone(Wave::Sine, 0, 1.0f);
  slide.pitch = {{0, 220}, {1, 880}};
  std::vector<float> mono = test::toMono(render({slide}));
  // The pitch at t seconds is 220 * 4^t, which is about 239 Hz in the middle of this window and
  // 827 Hz in the middle of the last one.
  EXPECT_NEAR(zeroCrossingHz(window(mono, 0.02f, 0.1f)), 240, 30);
  // Two octaves in a second: halfway is one octave up (440 Hz), not the arithmetic 550 Hz.
  EXPECT_NEAR(zeroCrossingHz(window(mono, 0.46f, 0.54f)), 440, 30);
  EXPECT_NEAR(zeroCrossingHz(window(mono, 0.92f, 0.99f)), 840, 50);
}

TEST(Synth, VibratoWobblesAroundThePitch) {
  Voice v = tone(Wave::Sine, 1000, 1.0f);
  v.vibratoHz = 5;
  v.vibratoSemitones = 1;
  std::vector<float> mono = test::toMono(render({v}));
  // The 0.1 s from the vibrato's crest and its trough: a semitone either side of 1000 Hz.
  EXPECT_NEAR(zeroCrossingHz(window(mono, 0.01f, 0.09f)), 1000 * std::exp2(1 / 12.0f), 30);
  // At 5 Hz a vibrato cycle takes 0.2 s, so the crest is at 0.05 s and the trough at 0.15 s, the
  // middles of the two windows. Averaging over 80 ms pulls both readings towards 1000 Hz, which
  // the margin allows for.
  EXPECT_NEAR(zeroCrossingHz(window(mono, 0.11f, 0.19f)), 1000 * std::exp2(-1 / 12.0f), 30);
}

TEST(Synth, EnvelopeShapesTheLoudness) {
  Voice v = tone(Wave::Sine, 441, 0.5f);
  v.env = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  Clip clip = render({v});
  EXPECT_NEAR(static_cast<float>(clip.frames()), 0.7f * kRate, 1) << "held time plus release";
  std::vector<float> mono = test::toMono(clip);
  // The level climbs until 0.1 s, falls to half by 0.2 s, holds until 0.5 s and is gone by 0.7 s.
  // Each window lies within one of these stretches, except the one for the top, which straddles
  // the peak.
  float rising = test::rms(window(mono, 0.0f, 0.02f)), top = test::rms(window(mono, 0.09f, 0.11f));
  float sustain = test::rms(window(mono, 0.3f, 0.45f)), releasing = test::rms(window(mono, 0.6f, 0.65f));
  EXPECT_LT(rising, top * 0.2f);
  EXPECT_NEAR(sustain / top, 0.5f, 0.05f);
  EXPECT_LT(releasing, sustain * 0.6f);
  EXPECT_LT(test::rms(window(mono, 0.69f, 0.7f)), sustain * 0.05f) << "fades to silence";
}

TEST(Synth, FiltersTakeAwayTheirSide) {
  auto noise = [] { return tone(Wave::Noise, 0, 0.5f); };
  Voice lowPassed = noise(), highPassed = noise();
  lowPassed.lowPass = 400;
  highPassed.highPass = 6000;
  test::BandShares open = test::octaveBands(test::toMono(render({noise()})));
  test::BandShares low = test::octaveBands(test::toMono(render({lowPassed})));
  test::BandShares high = test::octaveBands(test::toMono(render({highPassed})));
  // White noise has equal power per hertz up to 22050 Hz, so about 91% of it lies above 2000 Hz.
  // The upper limit of 1e6 takes in the open last band.
  EXPECT_GT(test::shareBetween(open, 2000, 1e6f), 0.8f) << "white noise is mostly treble";
  EXPECT_LT(test::shareBetween(low, 2000, 1e6f), 0.3f);
  EXPECT_LT(test::shareBetween(high, 0, 2000), 0.02f);
}

TEST(Synth, BandEmphasisesItsCentre) {
  Voice v = tone(Wave::Noise, 0, 0.5f);
  v.bands = {{.freq = 1000, .q = 8, .gain = 1}};
  v.dry = 0;
  std::vector<float> mono = test::toMono(render({v}));
  EXPECT_NEAR(test::spectralCentroid(mono), 1000, 400);
  EXPECT_GT(test::powerAt(mono, 1000), 20 * test::powerAt(mono, 3000));
}

TEST(Synth, LoopWrapsVoicesRoundTheEnd) {
  Voice late = tone(Wave::Sine, 441, 0.3f);
  // The voice is held from 0.9 s to 1.2 s, so in a 1 s loop its last 0.2 s sounds at the start,
  // where the window from 0.05 to 0.15 s looks for it.
  late.start = 0.9f;
  std::vector<float> looped = test::toMono(render({late}, 1.0f, true));
  std::vector<float> cut = test::toMono(render({late}, 1.0f, false));
  ASSERT_EQ(looped.size(), static_cast<std::size_t>(kRate));
  EXPECT_GT(test::rms(window(looped, 0.05f, 0.15f)), 0.3f) << "the tail rings on at the start";
  EXPECT_EQ(test::rms(window(cut, 0.05f, 0.15f)), 0.0f);
  EXPECT_NEAR(static_cast<float>(render({late}).frames()), 1.21f * kRate, 1)
      << "length 0 runs to the last voice's end";
}

TEST(Synth, LoudestSampleMeetsThePeak) {
  ClipSpec spec{.name = "peak", .peak = 0.5f, .voices = {tone(Wave::Square, 200), tone(Wave::Saw, 300)}};
  Clip clip = synthesize(spec);
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(peak, 0.5f * 32767, 1);

  // A silent clip has no loudest sample to scale by, and must still come out as zeros.
  Voice silent = tone(Wave::Sine, 441);
  silent.gain = 0;
  Clip quiet = render({silent});
  EXPECT_TRUE(std::all_of(quiet.samples.begin(), quiet.samples.end(), [](int16_t s) { return s == 0; }));
}

TEST(Synth, PanPlacesTheVoiceBetweenTheSpeakers) {
  auto channelRms = [](const Clip& clip, int channel) {
    std::vector<float> one;
    // Frames are interleaved, left sample first, so this index is right for two-channel clips
    // only.
    for (std::size_t f = 0; f < clip.frames(); ++f) one.push_back(clip.samples[f * 2 + channel] / 32768.0f);
    return test::rms(one);
  };
  Voice left = tone(Wave::Sine, 441), centre = tone(Wave::Sine, 441);
  left.pan = -1;
  Clip l = render({left}, 0, false, 2), c = render({centre}, 0, false, 2);
  EXPECT_GT(channelRms(l, 0), 0.3f);
  EXPECT_LT(channelRms(l, 1), 0.001f);
  EXPECT_NEAR(channelRms(c, 0), channelRms(c, 1), 0.001f);
}

TEST(Curve, InterpolatesBetweenPoints) {
  struct Case {
    Curve curve;
    float fraction, linear, geometric;
  };
  // Halfway from 100 to 400 is 250 linearly but 200 geometrically, the root of 100 * 400. Before
  // the first point and after the last, the end values hold. In the last row 0.75 is halfway down
  // from 4 to 1.
  const Case cases[] = {
      {Curve(5.0f), 0.7f, 5, 5},
      {Curve{{0, 100}, {1, 400}}, 0.5f, 250, 200},
      {Curve{{0, 100}, {1, 400}}, -1.0f, 100, 100},
      {Curve{{0, 100}, {1, 400}}, 2.0f, 400, 400},
      {Curve{{0.5, 10}, {1, 20}}, 0.25f, 10, 10},
      {Curve{{0, 1}, {0.5, 4}, {1, 1}}, 0.75f, 2.5f, 2},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.curve.at(c.fraction), c.linear) << c.fraction;
    EXPECT_FLOAT_EQ(c.curve.atLog(c.fraction), c.geometric) << c.fraction;
  }
}

}  // namespace
}  // namespace eng
