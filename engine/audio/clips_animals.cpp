// The animal voices: a buzzy source (the vocal folds) shaped by resonant bands (the mouth), with
// the pitch contour and rhythm that make each call recognisable.
#include <cmath>

#include "engine/audio/clip_kit.h"

namespace eng::clipkit {

// Twelve semitones double the frequency, and notes below 69 give a negative exponent: 81 is 880
// Hz, 57 is 220 Hz and 79 about 784 Hz.
float noteHz(int midi) {
  return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// Copies the voices to the end. The two arguments must be different vectors, as insert may not
// read from the vector it grows.
void append(std::vector<Voice>& to, const std::vector<Voice>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Works on its own copy. Starts are shifted, not set, which keeps the rhythm within a call: placed
// at 5.6 s, the chicken's third note, at 0.27 s, lands on 5.87 s. Gain multiplies, but pan
// replaces the old value.
std::vector<Voice> placed(std::vector<Voice> voices, float at, float gain, float pan, float lowPassHz) {
  for (Voice& v : voices) {
    v.start += at;
    v.gain *= gain;
    v.pan = pan;
    // Replaces the voice's own filter, moving or not: the cow's sweep between 350 and 1100 Hz
    // becomes a fixed 700 Hz. Zero keeps the original.
    if (lowPassHz > 0) v.lowPass = lowPassHz;
  }
  return voices;
}

// A long low "mmm-ooo": the mouth opens (low-pass rises) then closes, pitch rises then sags.
std::vector<Voice> cowVoice() {
  Curve contour{{0, 98}, {0.25, 118}, {0.7, 110}, {1, 84}};
  Envelope swell{.attack = 0.18f, .decay = 0.2f, .sustain = 0.85f, .release = 0.3f};
  // Low-pass and bands are widest at about 0.4 s, which turns the hum into a vowel. With its
  // release the call lasts 1.4 s; the ambient loop places one at 7.6 s, so it ends at 9 s, before
  // the seam at 10 s.
  return {
      {.wave = Wave::Saw,
       .length = 1.1f,
       .pitch = contour,
       .vibratoHz = 5,
       .vibratoSemitones = 0.15f,
       .env = swell,
       .level = {{0, 0.6}, {0.3, 1}, {1, 0.8}},
       .gain = 0.5f,
       .lowPass = {{0, 350}, {0.35, 1100}, {1, 450}},
       .bands = {{.freq = {{0, 300}, {0.4, 420}, {1, 330}}, .q = 5, .gain = 2.5f},
                 {.freq = {{0, 700}, {0.4, 850}, {1, 680}}, .q = 6, .gain = 1.2f}},
       .dry = 0.4f},
      {.wave = Wave::Sine, .length = 1.1f, .pitch = contour, .env = swell, .gain = 0.3f},
      {.wave = Wave::Noise,
       .length = 1.1f,
       .pitch = 0,
       .env = swell,
       .gain = 0.04f,
       .lowPass = 600,
       .seed = 11},
  };
}

// Three short "buk"s and a rising "ba-gawk".
std::vector<Voice> chickenVoice() {
  std::vector<Voice> out;
  const float buks[] = {0.0f, 0.13f, 0.27f};
  for (int i = 0; i < 3; ++i) {
    // Each buk starts lower than the last, at 760, 720 and 680 Hz, and drops to 0.7 of its start,
    // the first to 532 Hz.
    float top = 760.0f - 40.0f * static_cast<float>(i);
    out.push_back({.wave = Wave::Square,
                   .start = buks[i],
                   .length = 0.05f,
                   .pitch = {{0, top}, {1, top * 0.7f}},
                   .duty = 0.3f,
                   .env = {.attack = 0.004f, .decay = 0.03f, .sustain = 0.6f, .release = 0.03f},
                   .gain = 0.5f,
                   .highPass = 300,
                   .bands = {{.freq = 1400, .q = 4, .gain = 2}, {.freq = 2600, .q = 5, .gain = 1}},
                   .dry = 0.3f});
  }
  // Starts 0.1 s after the last buk has died away (0.27 + 0.05 + 0.03 s) and slides up to 950 Hz
  // within 0.084 s before easing down.
  out.push_back({.wave = Wave::Saw,
                 .start = 0.45f,
                 .length = 0.28f,
                 .pitch = {{0, 520}, {0.3, 950}, {1, 820}},
                 .vibratoHz = 9,
                 .vibratoSemitones = 0.4f,
                 .env = {.attack = 0.01f, .decay = 0.05f, .sustain = 0.8f, .release = 0.08f},
                 .gain = 0.45f,
                 .highPass = 400,
                 .bands = {{.freq = 1100, .q = 4, .gain = 2}, {.freq = 2400, .q = 5, .gain = 1.2f}},
                 .dry = 0.3f});
  return out;
}

// "Oink oink": two nasal grunts, rough from a fast amplitude flutter, with a snort of breath.
std::vector<Voice> pigVoice() {
  std::vector<Voice> out;
  // A grunt with its release takes 0.26 s, which leaves 0.06 s of silence before the second.
  for (float at : {0.0f, 0.32f}) {
    Envelope grunt{.attack = 0.015f, .decay = 0.06f, .sustain = 0.7f, .release = 0.06f};
    out.push_back({.wave = Wave::Saw,
                   .start = at,
                   .length = 0.2f,
                   .pitch = {{0, 170}, {0.4, 215}, {1, 150}},
                   .tremoloHz = 45,
                   .tremoloDepth = 0.7f,
                   .env = grunt,
                   .gain = 0.5f,
                   .lowPass = 2500,
                   .bands = {{.freq = 500, .q = 3, .gain = 2}, {.freq = 1300, .q = 4, .gain = 1.5f}},
                   .dry = 0.35f});
    // Same envelope and 45 Hz flutter as the voice above, so breath and grunt pulse together.
    out.push_back({.wave = Wave::Noise,
                   .start = at,
                   .length = 0.18f,
                   .pitch = 0,
                   .tremoloHz = 45,
                   .tremoloDepth = 0.8f,
                   .env = grunt,
                   .gain = 0.12f,
                   .lowPass = 900,
                   .highPass = 200,
                   .seed = 23});
  }
  return out;
}

// "Baa": an open vowel with the bleat's strong, even wobble of pitch and loudness.
std::vector<Voice> sheepVoice() {
  // Vibrato and tremolo share one rate, 7 Hz, so pitch and loudness wobble at the same pace, about
  // 5.6 times in 0.8 s.
  return {
      {.wave = Wave::Saw,
       .length = 0.8f,
       .pitch = {{0, 260}, {0.15, 300}, {1, 250}},
       .vibratoHz = 7,
       .vibratoSemitones = 0.6f,
       .tremoloHz = 7,
       .tremoloDepth = 0.55f,
       .env = {.attack = 0.03f, .decay = 0.1f, .sustain = 0.9f, .release = 0.15f},
       .gain = 0.5f,
       .lowPass = 4000,
       .bands = {{.freq = {{0, 600}, {0.2, 900}}, .q = 4, .gain = 2},
                 {.freq = 1400, .q = 5, .gain = 1.4f},
                 {.freq = 2600, .q = 6, .gain = 0.6f}},
       .dry = 0.25f},
      {.wave = Wave::Noise,
       .length = 0.8f,
       .pitch = 0,
       .env = {.attack = 0.05f, .release = 0.15f},
       .gain = 0.03f,
       .lowPass = 3000,
       .highPass = 800,
       .seed = 31},
  };
}

// "Meh-eh-eh": higher and more nasal than the sheep, with a faster, deeper quaver.
std::vector<Voice> goatVoice() {
  // The low-pass opens from 500 to 4000 Hz in the first 0.11 s, which makes the closed "m" before
  // the vowel.
  return {
      {.wave = Wave::Square,
       .length = 0.75f,
       .pitch = {{0, 380}, {0.2, 420}, {1, 340}},
       .vibratoHz = 11,
       .vibratoSemitones = 0.5f,
       .tremoloHz = 11,
       .tremoloDepth = 0.8f,
       .duty = 0.35f,
       .env = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.85f, .release = 0.12f},
       .gain = 0.45f,
       .lowPass = {{0, 500}, {0.15, 4000}},
       .bands = {{.freq = 700, .q = 5, .gain = 1.5f},
                 {.freq = 1800, .q = 6, .gain = 1.6f},
                 {.freq = 2800, .q = 6, .gain = 0.8f}},
       .dry = 0.2f},
  };
}

// "Quack quack": a thin, raspy pulse pushed through narrow nasal bands.
std::vector<Voice> duckVoice() {
  std::vector<Voice> out;
  for (float at : {0.0f, 0.26f}) {
    // The high-pass at 400 Hz lies above the pulse's own 330 to 275 Hz, so the ground tone is
    // weakened and the bands at 1100 and 2400 Hz carry the quack.
    out.push_back({.wave = Wave::Square,
                   .start = at,
                   .length = 0.16f,
                   .pitch = {{0, 330}, {1, 275}},
                   .tremoloHz = 80,
                   .tremoloDepth = 0.3f,
                   .duty = 0.2f,
                   .env = {.attack = 0.01f, .decay = 0.05f, .sustain = 0.8f, .release = 0.05f},
                   .gain = 0.5f,
                   .highPass = 400,
                   .bands = {{.freq = 1100, .q = 6, .gain = 2.5f}, {.freq = 2400, .q = 8, .gain = 1.5f}},
                   .dry = 0.15f});
  }
  return out;
}

}  // namespace eng::clipkit
