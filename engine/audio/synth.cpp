/*
 * Turns a ClipSpec into PCM by rendering each voice alone into a mono buffer, adding that into a
 * shared interleaved float mix, and scaling the whole mix once at the end. Within a voice, pitch,
 * moving filters and loudness are refreshed per block, while oscillator phase and filter memory
 * carry on from sample to sample, so a renderer is good for one pass over one voice. Because the
 * final scale follows the loudest sample of the mix, voice gains matter only relative to each
 * other.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/noise.h"

namespace eng {

namespace {

constexpr float kRate = 44100.0f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Slides, filters and loudness are worked out every this many samples; loudness ramps between.
constexpr int kControlBlock = 16;

// Stays at 1 through the release, so curves keep their end value while the voice fades. A voice
// with no held time counts as already finished, which avoids dividing by zero.
float fractionOf(float t, float held) {
  return held > 0 ? std::min(t / held, 1.0f) : 1.0f;
}

// The release fades from the level reached when the hold ended, not from sustain, so a note cut
// off during its attack does not jump. With attack 0.01, held 0.005 and release 0.08, the level at
// the end of the hold is 0.5, and 0.04 s later it is 0.25. The strict comparisons also keep a zero
// attack or decay from being divided by.
float envelopeAt(const Envelope& e, float t, float held) {
  auto beforeRelease = [&e](float time) {
    if (time < e.attack) return time / e.attack;
    if (time < e.attack + e.decay) return 1.0f - (1.0f - e.sustain) * (time - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < held) return beforeRelease(t);
  if (e.release <= 0) return 0.0f;
  return beforeRelease(held) * std::max(0.0f, 1.0f - (t - held) / e.release);
}

// Removes the step of a saw or square edge that would otherwise fold back as harsh aliasing.
float polyBlep(float phase, float step) {
  // The correction covers one sample on each side of the wrap: it rises from 0 to 1 just before
  // it, then runs from -1 back to 0. With a step of 0 neither branch is taken, so nothing divides
  // by zero.
  if (phase < step) {
    float x = phase / step;
    return x + x - x * x - 1.0f;
  }
  if (phase > 1.0f - step) {
    float x = (phase - 1.0f) / step;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

class Oscillator {
 public:
  Oscillator(Wave wave, float duty, uint32_t seed) : wave_(wave), duty_(duty), noise_(seed) {
    held_ = noise_.bipolar();
  }

  // step: cycles per sample.
  float next(float step) {
    float out = shape(step);
    phase_ += step;
    if (phase_ >= 1.0f) {
      phase_ -= std::floor(phase_);
      held_ = noise_.bipolar();
    }
    return out;
  }

 private:
  float shape(float step) {
    switch (wave_) {
      case Wave::Sine:
        return std::sin(kTwoPi * phase_);
      case Wave::Triangle:
        return 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
      case Wave::Saw:
        return 2.0f * phase_ - 1.0f - polyBlep(phase_, step);
      case Wave::Square:
        return square(step);
      case Wave::Noise:
        // A held value changes only when the phase wraps: at 441 Hz the step is 0.01, so one value
        // lasts about 100 samples. A step of 0 never wraps, so white noise draws a new value for
        // each sample.
        return step > 0 ? held_ : noise_.bipolar();
    }
    return 0.0f;
  }

  float square(float step) {
    // Moves the falling edge to phase 0, where polyBlep expects an edge: with duty 0.3, phase 0.3
    // becomes 1.0 and wraps to 0. That edge steps down, so its correction has the opposite sign to
    // the rising one.
    float shifted = phase_ + 1.0f - duty_;
    shifted -= std::floor(shifted);
    float out = phase_ < duty_ ? 1.0f : -1.0f;
    return out + polyBlep(phase_, step) - polyBlep(shifted, step);
  }

  Wave wave_;
  float duty_;
  Noise noise_;
  float phase_ = 0;
  float held_ = 0;
};

// Moves its memory a fraction of the way to each input; the high-pass is what remains after
// subtracting that. Both calls advance the same memory, so the low-pass and high-pass of a voice
// need separate instances.
class OnePole {
 public:
  void setCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * std::min(hz, kRate * 0.45f) / kRate); }
  float lowPass(float x) { return y_ += a_ * (x - y_); }
  float highPass(float x) { return x - lowPass(x); }

 private:
  float a_ = 1;
  float y_ = 0;
};

// A state-variable band-pass (topology-preserving form, stable at any centre) with unit peak gain.
class Resonator {
 public:
  void tune(float hz, float q) {
    // The tangent runs off to infinity at half the sample rate, so the centre is capped below it.
    float g = std::tan(std::numbers::pi_v<float> * std::min(hz, kRate * 0.45f) / kRate);
    k_ = 1.0f / q;
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float bandPass(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return k_ * v1;
  }

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

class VoiceRenderer {
 public:
  explicit VoiceRenderer(const Voice& v) : v_(v), osc_(v.wave, v.duty, v.seed), resonators_(v.bands.size()) {}

  std::vector<float> render() {
    float held = std::max(v_.length, 0.0f);
    auto frames = static_cast<std::size_t>((held + std::max(v_.env.release, 0.0f)) * kRate);
    std::vector<float> out(frames);
    for (std::size_t block = 0; block < frames; block += kControlBlock) {
      std::size_t end = std::min(frames, block + kControlBlock);
      float t = static_cast<float>(block) / kRate;
      updateControls(t, held);
      // Loudness is piecewise linear at this scale: a ramp between the block's ends.
      float from = block == 0 ? amplitudeAt(t, held) : amplitude_;
      // Kept as the start of the next block, so neighbouring ramps meet without a click. The last
      // block can be shorter than the others, hence the division by its real size.
      amplitude_ = amplitudeAt(static_cast<float>(end) / kRate, held);
      float slope = (amplitude_ - from) / static_cast<float>(end - block);
      for (std::size_t i = block; i < end; ++i) {
        out[i] = filtered(osc_.next(step_)) * from;
        from += slope;
      }
    }
    return out;
  }

 private:
  // Sets the pitch and filters for the block starting at t; flat curves are only read once.
  void updateControls(float t, float held) {
    float fraction = fractionOf(t, held);
    // An exact comparison works here, as block 0 gives exactly 0. This first pass must set up the
    // flat filters, which are skipped afterwards.
    bool first = t == 0;
    step_ = v_.pitch.atLog(fraction) / kRate;
    if (v_.vibratoSemitones != 0)
      step_ *= std::exp2(v_.vibratoSemitones / 12.0f * std::sin(kTwoPi * v_.vibratoHz * t));
    if (!v_.lowPass.empty() && (first || !v_.lowPass.flat())) lowPass_.setCutoff(v_.lowPass.atLog(fraction));
    if (!v_.highPass.empty() && (first || !v_.highPass.flat()))
      highPass_.setCutoff(v_.highPass.atLog(fraction));
    for (std::size_t b = 0; b < resonators_.size(); ++b)
      if (first || !v_.bands[b].freq.flat())
        resonators_[b].tune(v_.bands[b].freq.atLog(fraction), v_.bands[b].q);
  }

  float amplitudeAt(float t, float held) const {
    // Swings between 1 and 1 - depth, starting at 1: a depth of 0.4 dips to 0.6.
    float tremolo = 1.0f - v_.tremoloDepth * 0.5f * (1.0f - std::cos(kTwoPi * v_.tremoloHz * t));
    return envelopeAt(v_.env, t, held) * v_.level.at(fractionOf(t, held)) * tremolo * v_.gain;
  }

  float filtered(float x) {
    if (!resonators_.empty()) x = withBands(x);
    if (!v_.lowPass.empty()) x = lowPass_.lowPass(x);
    if (!v_.highPass.empty()) x = highPass_.highPass(x);
    return x;
  }

  float withBands(float x) {
    float sum = v_.dry * x;
    for (std::size_t b = 0; b < resonators_.size(); ++b) sum += v_.bands[b].gain * resonators_[b].bandPass(x);
    return sum;
  }

  // A reference, so the voice must outlive its renderer; resonators_ runs parallel to its bands.
  const Voice& v_;
  Oscillator osc_;
  std::vector<Resonator> resonators_;
  OnePole lowPass_, highPass_;
  float step_ = 0;
  float amplitude_ = 0;
};

float voiceEnd(const Voice& v) {
  return v.start + std::max(v.length, 0.0f) + std::max(v.env.release, 0.0f);
}

// A positive length wins even if voices run past it; otherwise the latest voice end, release
// included, decides.
std::size_t clipFrames(const ClipSpec& spec) {
  float seconds = spec.length;
  if (seconds <= 0)
    for (const Voice& v : spec.voices) seconds = std::max(seconds, voiceEnd(v));
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Adds a rendered voice into the interleaved mix; loops wrap around, other clips cut at the end.
void mixVoice(const Voice& v, const std::vector<float>& voice, int channelCount, bool loop,
              std::vector<float>& mix) {
  auto channels = static_cast<std::size_t>(channelCount);
  auto frames = static_cast<long>(mix.size() / channels);
  // An empty mix would make the modulo below divide by zero.
  if (frames == 0) return;
  // Constant-power pan.
  float angle = (std::clamp(v.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> * 0.25f;
  // The factor of root two brings a centred voice to a gain of 1 in both channels; a hard-panned
  // one gets about 1.41 on its side.
  const float gains[2] = {std::cos(angle) * std::numbers::sqrt2_v<float>,
                          std::sin(angle) * std::numbers::sqrt2_v<float>};
  long frame = std::lround(v.start * kRate);
  // The remainder of a negative start is negative, so the length is added before a second modulo:
  // in a loop of 1000 frames, -50 becomes 950.
  if (loop) frame = ((frame % frames) + frames) % frames;
  for (float sample : voice) {
    if (frame >= frames) {
      if (!loop) break;
      frame = 0;
    }
    // Outside a loop, a voice starting before 0 loses its opening samples but keeps its timing.
    if (frame >= 0) {
      auto base = static_cast<std::size_t>(frame) * channels;
      if (channels == 1)
        mix[base] += sample;
      else
        for (std::size_t c = 0; c < 2; ++c) mix[base + c] += sample * gains[c];
    }
    ++frame;
  }
}

std::vector<int16_t> toPcm(const std::vector<float>& mix, float peakTarget) {
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  // A silent mix gets a scale of 0 instead of a division by zero.
  float scale = peak > 0 ? peakTarget * 32767.0f / peak : 0.0f;
  std::vector<int16_t> pcm(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    float x = std::clamp(mix[i] * scale, -32768.0f, 32767.0f);
    // The cast drops the fraction, so half a unit away from zero is added first to round to
    // nearest: -2.7 becomes -3.2, then -3.
    pcm[i] = static_cast<int16_t>(x + (x < 0 ? -0.5f : 0.5f));
  }
  return pcm;
}

}  // namespace

Clip synthesize(const ClipSpec& spec) {
  Clip clip;
  // Any count other than 2 becomes mono, which mixVoice relies on when it indexes its two gains.
  clip.channels = spec.channels == 2 ? 2 : 1;
  std::vector<float> mix(clipFrames(spec) * static_cast<std::size_t>(clip.channels));
  for (const Voice& v : spec.voices) mixVoice(v, VoiceRenderer(v).render(), clip.channels, spec.loop, mix);
  clip.samples = toPcm(mix, spec.peak);
  return clip;
}

}  // namespace eng
