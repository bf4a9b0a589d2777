// The background tune: sixteen bars in C major at 128 beats a minute (30 s): a whistled lead, a
// plucked bass, off-beat chord plucks and a light kit. Voices wrap round the end, so the last
// bar's tails ring into the first and the loop has no seam.
#include <array>

#include "engine/audio/clip_kit.h"

namespace eng::clipkit {

namespace {

constexpr float kEighth = 60.0f / 128.0f / 2.0f;
constexpr int kBars = 16;
constexpr int kEighthsPerBar = 8;

struct Note {
  int midi;  // 0 = rest
  int eighths;
};

// A bar's chord: the bass root and the triad plucked on the off-beats.
struct Chord {
  int root;
  std::array<int, 3> triad;
};

constexpr Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {57, 60, 64}}, kF{41, {57, 60, 65}},
    kEm{40, {55, 59, 64}};
constexpr std::array<Chord, kBars> kChords{kC, kG, kAm, kF,  kC, kG, kAm, kF,
                                           kF, kG, kEm, kAm, kF, kG, kC,  kG};

// Eight eighths a bar; the last bar leads back into the first.
const std::vector<Note>& melody() {
  static const std::vector<Note> notes{
      {76, 2}, {79, 2}, {76, 1}, {74, 1}, {72, 2},           // C
      {74, 2}, {67, 2}, {71, 1}, {74, 1}, {79, 2},           // G
      {72, 2}, {76, 2}, {81, 2}, {79, 1}, {76, 1},           // Am
      {77, 3}, {76, 1}, {74, 2}, {72, 2},                    // F
      {76, 1}, {76, 1}, {79, 2}, {84, 2}, {79, 2},           // C
      {83, 2}, {81, 1}, {79, 1}, {74, 4},                    // G
      {76, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 2}, {69, 2},  // Am
      {69, 2}, {72, 2}, {74, 3}, {0, 1},                     // F
      {81, 2}, {79, 1}, {77, 1}, {81, 2}, {84, 2},           // F
      {83, 2}, {81, 1}, {79, 1}, {74, 2}, {79, 2},           // G
      {79, 2}, {76, 1}, {71, 1}, {76, 2}, {79, 2},           // Em
      {81, 3}, {79, 1}, {76, 2}, {72, 2},                    // Am
      {77, 2}, {81, 2}, {84, 2}, {81, 2},                    // F
      {79, 2}, {83, 2}, {86, 2}, {83, 1}, {81, 1},           // G
      {84, 4}, {79, 2}, {76, 2},                             // C
      {74, 4}, {71, 2}, {67, 2},                             // G
  };
  return notes;
}

float at(int eighth) {
  return static_cast<float>(eighth) * kEighth;
}

void addLead(std::vector<Voice>& out) {
  int eighth = 0;
  for (const Note& n : melody()) {
    if (n.midi != 0)
      out.push_back({.wave = Wave::Square,
                     .start = at(eighth),
                     .length = at(n.eighths) * 0.85f,
                     .pitch = noteHz(n.midi),
                     .vibratoHz = 5.5f,
                     .vibratoSemitones = 0.1f,
                     .duty = 0.3f,
                     .env = {.attack = 0.01f, .decay = 0.08f, .sustain = 0.6f, .release = 0.08f},
                     .gain = 0.3f,
                     .pan = 0.15f,
                     .lowPass = 2600});
    eighth += n.eighths;
  }
}

// Root and fifth on the beats.
void addBass(std::vector<Voice>& out) {
  for (int bar = 0; bar < kBars; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      int midi = kChords[bar].root + (beat % 2 == 1 ? 7 : 0);
      out.push_back({.wave = Wave::Triangle,
                     .start = at(bar * kEighthsPerBar + beat * 2),
                     .length = at(2) * 0.7f,
                     .pitch = noteHz(midi),
                     .env = {.attack = 0.005f, .decay = 0.15f, .sustain = 0.6f, .release = 0.06f},
                     .gain = 0.4f,
                     .pan = -0.1f});
    }
  }
}

void addChordPlucks(std::vector<Voice>& out) {
  const float pans[] = {-0.4f, 0.0f, 0.4f};
  for (int bar = 0; bar < kBars; ++bar) {
    for (int offbeat = 1; offbeat < kEighthsPerBar; offbeat += 2) {
      for (int i = 0; i < 3; ++i)
        out.push_back({.wave = Wave::Triangle,
                       .start = at(bar * kEighthsPerBar + offbeat),
                       .length = 0.12f,
                       .pitch = noteHz(kChords[bar].triad[i]),
                       .env = {.attack = 0.003f, .decay = 0.12f, .sustain = 0.0f, .release = 0.05f},
                       .gain = 0.1f,
                       .pan = pans[i]});
    }
  }
}

Voice kick(float start) {
  return {.wave = Wave::Sine,
          .start = start,
          .length = 0.12f,
          .pitch = {{0, 150}, {1, 45}},
          .env = {.attack = 0.001f, .decay = 0.12f, .sustain = 0.3f, .release = 0.05f},
          .gain = 0.5f};
}

std::vector<Voice> snare(float start) {
  Envelope snap{.attack = 0.001f, .decay = 0.1f, .sustain = 0.0f, .release = 0.04f};
  return {{.wave = Wave::Noise,
           .start = start,
           .length = 0.1f,
           .pitch = 0,
           .env = snap,
           .gain = 0.25f,
           .highPass = 1200,
           .bands = {{.freq = 1800, .q = 1, .gain = 0.5f}},
           .seed = 53},
          {.wave = Wave::Triangle,
           .start = start,
           .length = 0.06f,
           .pitch = {{0, 200}, {1, 170}},
           .env = snap,
           .gain = 0.2f}};
}

Voice hat(float start, float gain) {
  return {.wave = Wave::Noise,
          .start = start,
          .length = 0.01f,
          .pitch = 0,
          .env = {.attack = 0.001f, .decay = 0.01f, .sustain = 0.5f, .release = 0.03f},
          .gain = gain,
          .pan = 0.25f,
          .highPass = 7000,
          .seed = 59};
}

// Kick on 1 and 3, snare on 2 and 4, hats on every eighth; the last bar ends on a snare pickup.
void addDrums(std::vector<Voice>& out) {
  for (int bar = 0; bar < kBars; ++bar) {
    int first = bar * kEighthsPerBar;
    out.push_back(kick(at(first)));
    out.push_back(kick(at(first + 4)));
    append(out, snare(at(first + 2)));
    append(out, snare(at(first + 6)));
    if (bar == kBars - 1) append(out, snare(at(first + 7)));
    for (int e = 0; e < kEighthsPerBar; ++e) out.push_back(hat(at(first + e), e % 2 == 1 ? 0.12f : 0.07f));
  }
}

}  // namespace

ClipSpec musicClip() {
  ClipSpec clip{
      .name = "music.main", .length = at(kBars * kEighthsPerBar), .channels = 2, .loop = true, .peak = 0.7f};
  addLead(clip.voices);
  addBass(clip.voices);
  addChordPlucks(clip.voices);
  addDrums(clip.voices);
  return clip;
}

}  // namespace eng::clipkit
