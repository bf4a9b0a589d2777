// Measurements of synthesised clips for the audio tests: loudness, octave-band spectrum, how the
// loudness moves over time, and a distance that says how different two clips sound.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/audio/synth.h"

namespace eng::test {

// Octave bands: below 125 Hz, 125-250, 250-500, 500-1k, 1k-2k, 2k-4k, 4k-8k, 8k-16k, above 16k.
constexpr int kBandCount = 9;
using BandShares = std::array<float, kBandCount>;  // shares of the energy, summing to 1
constexpr int kShapeSlices = 8;

struct ClipFeatures {
  BandShares bands{};
  std::array<float, kShapeSlices> shape{};  // RMS of equal time slices, the loudest = 1
  float seconds = 0;
};

// Channels averaged, scaled to -1..1.
std::vector<float> toMono(const Clip& clip);
float rms(std::span<const float> samples);
// Hann-windowed FFT frames, power summed per octave band.
BandShares octaveBands(std::span<const float> samples);
// The energy share of [lowHz, highHz), from the band shares (band edges only).
float shareBetween(const BandShares& bands, float lowHz, float highHz);
float spectralCentroid(std::span<const float> samples);
// Power at one frequency (Goertzel), per sample.
float powerAt(std::span<const float> samples, float hz);
ClipFeatures describe(const Clip& clip);
// 0 for the same sound; spectra, loudness shapes and lengths all count.
float distance(const ClipFeatures& a, const ClipFeatures& b);

}  // namespace eng::test
