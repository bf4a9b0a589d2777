/*
 * Measures clips for the sound tests: level, spread of energy over frequency bands, mean frequency
 * and likeness of two clips. Samples are mixed to mono, cut into windowed frames and passed
 * through an FFT, and the summed power feeds both the band shares and the centroid. describe
 * gathers bands, length and loudness over time into one record, and distance reduces two records
 * to a single number. Band shares and shape are relative, so turning a whole clip up or down
 * hardly changes them.
 */
#include "signal_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace eng::test {

namespace {

constexpr float kRate = 44100.0f;
// Must stay a power of two for the radix-2 FFT. At this size a bin is 44100 / 4096, about 10.8 Hz,
// wide.
constexpr std::size_t kFrame = 4096;
// Each edge belongs to the band above it; the last band has no upper edge.
constexpr float kBandEdges[kBandCount - 1] = {125, 250, 500, 1000, 2000, 4000, 8000, 16000};

// In-place radix-2 FFT on separate real and imaginary arrays, with the twiddles of kFrame made once.
void fft(std::vector<float>& re, std::vector<float>& im) {
  static const auto twiddles = [] {
    std::vector<float> cosines(kFrame / 2), sines(kFrame / 2);
    for (std::size_t k = 0; k < kFrame / 2; ++k) {
      double angle = -2.0 * std::numbers::pi * static_cast<double>(k) / kFrame;
      cosines[k] = static_cast<float>(std::cos(angle));
      sines[k] = static_cast<float>(std::sin(angle));
    }
    return std::pair{cosines, sines};
  }();
  // Puts the input into bit-reversed order, which the butterflies below need. j counts upward with
  // its bits mirrored: for i = 1, 2, 3 it is 2048, 1024, 3072. Swapping only when i < j moves each
  // pair once; otherwise the second visit would undo the first.
  for (std::size_t i = 1, j = 0; i < kFrame; ++i) {
    std::size_t bit = kFrame >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
  }
  // Joins transforms of half the length into longer ones until one spans the frame. The stride
  // lets each stage share the one table: for len 8 it is 512, so k = 1 reads entry 512, an eighth
  // of a turn.
  for (std::size_t len = 2; len <= kFrame; len <<= 1) {
    std::size_t half = len / 2, stride = kFrame / len;
    for (std::size_t i = 0; i < kFrame; i += len) {
      for (std::size_t k = 0; k < half; ++k) {
        float wr = twiddles.first[k * stride], wi = twiddles.second[k * stride];
        std::size_t a = i + k, b = a + half;
        float vr = re[b] * wr - im[b] * wi, vi = re[b] * wi + im[b] * wr;
        re[b] = re[a] - vr;
        im[b] = im[a] - vi;
        re[a] += vr;
        im[a] += vi;
      }
    }
  }
}

// Finds the band by passing each edge not above hz: 440 passes 125 and 250 and lands in band 2,
// while exactly 125 is already band 1.
int bandOf(float hz) {
  int band = 0;
  while (band < kBandCount - 1 && hz >= kBandEdges[band]) ++band;
  return band;
}

// Power per FFT bin, summed over Hann-windowed frames laid end to end.
std::vector<float> powerSpectrum(std::span<const float> samples) {
  static const auto hann = [] {
    std::vector<float> w(kFrame);
    for (std::size_t i = 0; i < kFrame; ++i)
      w[i] = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kFrame);
    return w;
  }();
  // Half the bins are enough, since for real input the upper half mirrors the lower.
  std::vector<float> power(kFrame / 2), re(kFrame), im(kFrame);
  // The last frame is filled up with zeros: 5000 samples make two frames, the second holding 904.
  // Empty input still runs one silent frame and gives zero power.
  for (std::size_t start = 0; start < std::max<std::size_t>(samples.size(), 1); start += kFrame) {
    for (std::size_t i = 0; i < kFrame; ++i)
      re[i] = start + i < samples.size() ? samples[start + i] * hann[i] : 0.0f;
    std::fill(im.begin(), im.end(), 0.0f);
    fft(re, im);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] += re[k] * re[k] + im[k] * im[k];
  }
  return power;
}

float binHz(std::size_t k) {
  return static_cast<float>(k) * kRate / kFrame;
}

}  // namespace

// Averages the channels of each frame and scales to -1 to 1: a stereo frame of 16384 and 0 gives
// 0.25. Opposite signals in the two channels cancel out.
std::vector<float> toMono(const Clip& clip) {
  std::vector<float> mono(clip.frames());
  auto channels = static_cast<std::size_t>(clip.channels);
  for (std::size_t f = 0; f < mono.size(); ++f) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) sum += clip.samples[f * channels + c];
    mono[f] = sum / static_cast<float>(channels) / 32768.0f;
  }
  return mono;
}

float rms(std::span<const float> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

BandShares octaveBands(std::span<const float> samples) {
  BandShares bands{};
  std::vector<float> power = powerSpectrum(samples);
  // Starts at bin 1 to leave out the constant offset, which would otherwise count as bass.
  for (std::size_t k = 1; k < power.size(); ++k) bands[bandOf(binHz(k))] += power[k];
  float total = std::accumulate(bands.begin(), bands.end(), 0.0f);
  if (total > 0)
    for (float& b : bands) b /= total;
  return bands;
}

// Adds whole bands whose lower edge lies in the range, without splitting any: 100 to 300 takes
// 125-250 and all of 250-500, but not 0-125. Limits should therefore sit on band edges.
float shareBetween(const BandShares& bands, float lowHz, float highHz) {
  float share = 0;
  for (int b = 0; b < kBandCount; ++b) {
    float low = b == 0 ? 0.0f : kBandEdges[b - 1];
    if (low >= lowHz && low < highHz) share += bands[b];
  }
  return share;
}

// The mean frequency weighted by power, in Hz; silence gives 0 instead of a division by zero.
float spectralCentroid(std::span<const float> samples) {
  std::vector<float> power = powerSpectrum(samples);
  double weighted = 0, total = 0;
  for (std::size_t k = 1; k < power.size(); ++k) {
    weighted += static_cast<double>(binHz(k)) * power[k];
    total += power[k];
  }
  return total > 0 ? static_cast<float>(weighted / total) : 0.0f;
}

float powerAt(std::span<const float> samples, float hz) {
  double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * hz / kRate);
  double s1 = 0, s2 = 0;
  for (float x : samples) {
    double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return static_cast<float>(power / static_cast<double>(samples.size() * samples.size()));
}

ClipFeatures describe(const Clip& clip) {
  ClipFeatures f;
  std::vector<float> mono = toMono(clip);
  f.bands = octaveBands(mono);
  f.seconds = static_cast<float>(mono.size()) / kRate;
  // At least 1, so a clip with fewer samples than slices fills the first ones and leaves the rest
  // empty, with level 0. The last slice also takes the remainder of the division.
  std::size_t slice = std::max<std::size_t>(mono.size() / kShapeSlices, 1);
  for (std::size_t i = 0; i < kShapeSlices; ++i) {
    std::size_t from = std::min(i * slice, mono.size());
    std::size_t to = i + 1 == kShapeSlices ? mono.size() : std::min(from + slice, mono.size());
    f.shape[i] = rms(std::span<const float>(mono).subspan(from, to - from));
  }
  // Scales the loudest slice to 1, so shapes compare by form and not by volume; a silent clip
  // keeps its zeros.
  float loudest = *std::max_element(f.shape.begin(), f.shape.end());
  if (loudest > 0)
    for (float& s : f.shape) s /= loudest;
  return f;
}

float distance(const ClipFeatures& a, const ClipFeatures& b) {
  // Square roots of the shares, so a quiet band still counts.
  float spectrum = 0;
  for (int i = 0; i < kBandCount; ++i) {
    float d = std::sqrt(a.bands[i]) - std::sqrt(b.bands[i]);
    spectrum += d * d;
  }
  float shape = 0;
  for (int i = 0; i < kShapeSlices; ++i) shape += std::fabs(a.shape[i] - b.shape[i]);
  // Length counts by ratio: twice as long adds 0.25 to the distance, whatever the lengths. The
  // floor of 1e-3 keeps an empty clip from causing a division by zero or a logarithm of zero.
  float length = std::fabs(std::log2(std::max(a.seconds, 1e-3f) / std::max(b.seconds, 1e-3f)));
  return std::sqrt(spectrum) + 0.5f * shape / kShapeSlices + 0.25f * length;
}

}  // namespace eng::test
