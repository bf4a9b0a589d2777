// The procedural synthesiser: a clip is a short list of voices (oscillator, envelope, slides,
// filters, resonant bands) mixed into 16-bit PCM at 44 100 Hz. Deterministic: the same ClipSpec
// always gives the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/curve.h"

namespace eng {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain is the level (0..1) held until the release.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

// A resonance added over a voice (formants of a voice, the ring of a body): a band-pass at freq
// with the given sharpness, its peak at gain times the input.
struct Band {
  Curve freq{1000.0f};
  float q = 4;
  float gain = 1;
};

struct Voice {
  Wave wave = Wave::Sine;
  float start = 0;      // seconds into the clip; in a loop a voice may start before 0 or run past the end
  float length = 0.1f;  // seconds held; the envelope's release follows
  Curve pitch{440.0f};  // Hz; for noise a sample-and-hold rate, 0 = white
  float vibratoHz = 0, vibratoSemitones = 0;
  float tremoloHz = 0, tremoloDepth = 0;  // depth 0..1
  float duty = 0.5f;                      // square: share of the period spent high
  Envelope env;
  Curve level{1.0f};  // a loudness shape over the held time, on top of the envelope
  float gain = 0.3f;
  float pan = 0;  // -1 left to 1 right; stereo clips only
  Curve lowPass;  // one-pole cutoffs in Hz; empty = off
  Curve highPass;
  std::vector<Band> bands;
  float dry = 1;      // share of the signal before the bands that is kept beside them
  uint32_t seed = 1;  // noise only
};

struct ClipSpec {
  std::string name;
  float length = 0;  // seconds; 0 = until the last voice has died away
  int channels = 1;
  bool loop = false;  // voices wrap around the end, so the clip repeats without a seam
  float peak = 0.8f;  // the loudest sample is scaled to this share of full scale
  std::vector<Voice> voices;
};

struct Clip {
  std::vector<int16_t> samples;  // interleaved when stereo
  int channels = 1;
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

Clip synthesize(const ClipSpec& spec);

}  // namespace eng
