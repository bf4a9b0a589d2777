// The ambient loops. Each is ten seconds and joins its end to its start; each is also quiet at the
// seam, so it can be played once as well as looped.
#include "engine/audio/clip_kit.h"
#include "engine/audio/noise.h"

namespace eng::clipkit {

namespace {

constexpr float kLoopSeconds = 10;

// One bird: a phrase of quick whistled sweeps, or a single trill.
void addBirdPhrase(std::vector<Voice>& out, Noise& rng, float at) {
  float pan = rng.range(-0.8f, 0.8f);
  float gain = rng.range(0.2f, 0.4f);
  if (rng.unit() < 0.3f) {
    float pitch = rng.range(3000, 4200);
    out.push_back({.wave = Wave::Sine,
                   .start = at,
                   .length = rng.range(0.25f, 0.45f),
                   .pitch = pitch,
                   .vibratoHz = rng.range(22, 30),
                   .vibratoSemitones = 2.0f,
                   .env = {.attack = 0.02f, .decay = 0.05f, .sustain = 0.8f, .release = 0.05f},
                   .gain = gain * 0.7f,
                   .pan = pan});
    return;
  }
  int chirps = 2 + static_cast<int>(rng.unit() * 5.0f);
  float from = rng.range(2500, 4500);
  float to = from * rng.range(0.6f, 1.5f);
  for (int i = 0; i < chirps; ++i) {
    out.push_back({.wave = Wave::Sine,
                   .start = at,
                   .length = rng.range(0.04f, 0.09f),
                   .pitch = {{0, from}, {1, to}},
                   .env = {.attack = 0.008f, .decay = 0.02f, .sustain = 0.7f, .release = 0.02f},
                   .gain = gain,
                   .pan = pan});
    at += rng.range(0.08f, 0.14f);
  }
}

ClipSpec birds() {
  ClipSpec clip{.name = "ambient.birds", .length = kLoopSeconds, .channels = 2, .loop = true, .peak = 0.5f};
  Noise rng(7);
  // Phrases start between 0.3 s and 8.8 s and last under 1 s, so the seam falls in a pause.
  for (float at = 0.3f; at < 8.8f; at += rng.range(0.5f, 1.4f)) addBirdPhrase(clip.voices, rng, at);
  return clip;
}

// Two broad noise layers that gust at different moments (left and right), and a faint whistle.
// Each layer starts half a second early and fades in while its own tail fades out: the wrap turns
// that into a crossfade, so the filtered noise runs on across the seam. Levels are lowest there.
ClipSpec wind() {
  Envelope crossfade{.attack = 0.5f, .decay = 0, .sustain = 1, .release = 0.5f};
  ClipSpec clip{.name = "ambient.wind", .length = kLoopSeconds, .channels = 2, .loop = true, .peak = 0.5f};
  clip.voices = {
      {.wave = Wave::Noise,
       .start = -0.5f,
       .length = kLoopSeconds,
       .pitch = 0,
       .env = crossfade,
       .level = {{0, 0.06}, {0.05, 0.06}, {0.3, 1}, {0.5, 0.45}, {0.75, 0.9}, {1, 0.06}},
       .gain = 0.5f,
       .pan = -0.4f,
       .lowPass = 500,
       .bands = {{.freq = {{0, 350}, {0.35, 700}, {0.7, 450}, {1, 350}}, .q = 3, .gain = 1.5f}},
       .dry = 0.6f,
       .seed = 41},
      {.wave = Wave::Noise,
       .start = -0.5f,
       .length = kLoopSeconds,
       .pitch = 0,
       .env = crossfade,
       .level = {{0, 0.06}, {0.05, 0.06}, {0.2, 0.5}, {0.55, 1}, {0.85, 0.4}, {1, 0.06}},
       .gain = 0.5f,
       .pan = 0.4f,
       .lowPass = 650,
       .bands = {{.freq = {{0, 400}, {0.55, 800}, {1, 400}}, .q = 3, .gain = 1.5f}},
       .dry = 0.6f,
       .seed = 43},
      {.wave = Wave::Noise,
       .start = -0.5f,
       .length = kLoopSeconds,
       .pitch = 0,
       .env = crossfade,
       .level = {{0, 0.02}, {0.05, 0.02}, {0.35, 0.6}, {0.6, 1}, {0.8, 0.3}, {1, 0.02}},
       .gain = 0.2f,
       .bands = {{.freq = {{0, 700}, {0.6, 1100}, {1, 700}}, .q = 14, .gain = 1}},
       .dry = 0,
       .seed = 47},
  };
  return clip;
}

// The farm heard from afar: a few calls, dulled and spread across the field.
ClipSpec distantAnimals() {
  ClipSpec clip{
      .name = "ambient.animals", .length = kLoopSeconds, .channels = 2, .loop = true, .peak = 0.45f};
  append(clip.voices, placed(cowVoice(), 0.8f, 1.0f, -0.5f, 700));
  append(clip.voices, placed(sheepVoice(), 3.6f, 0.8f, 0.6f, 1000));
  append(clip.voices, placed(chickenVoice(), 5.6f, 0.6f, 0.2f, 1400));
  append(clip.voices, placed(cowVoice(), 7.6f, 0.7f, 0.7f, 600));
  return clip;
}

}  // namespace

std::vector<ClipSpec> ambientClips() {
  return {birds(), wind(), distantAnimals()};
}

}  // namespace eng::clipkit
