// The effect clips and the catalogue that holds them with the animal voices, ambient loops and music.
#include "engine/audio/clips.h"

#include <algorithm>

#include "engine/audio/clip_kit.h"
#include "engine/audio/noise.h"

namespace eng {

namespace {

using clipkit::append;
using clipkit::noteHz;

// Sets only the name and voices; length, channels, loop and peak keep the defaults of ClipSpec,
// whereas the ambient loops set them.
ClipSpec effect(const char* name, std::vector<Voice> voices) {
  return {.name = name, .voices = std::move(voices)};
}

// A bell: a sine with the inharmonic partials that make it ring rather than hum.
std::vector<Voice> bell(float start, float hz, float gain, float ring) {
  // The decay spans the whole ring down to zero sustain, so nothing is held. The partials share
  // this envelope but have shorter lengths, so the higher ones stop first: with ring 1 the base
  // lasts 1 s, the second partial 0.6 s and the third 0.3 s, each followed by the 0.1 s release.
  Envelope strike{.attack = 0.002f, .decay = ring, .sustain = 0.0f, .release = 0.1f};
  return {{.start = start, .length = ring, .pitch = hz, .env = strike, .gain = gain},
          {.start = start, .length = ring * 0.6f, .pitch = hz * 2.76f, .env = strike, .gain = gain * 0.35f},
          {.start = start, .length = ring * 0.3f, .pitch = hz * 5.4f, .env = strike, .gain = gain * 0.12f}};
}

// A brass arpeggio up to a held major chord over a drum hit, with sparkles on top.
ClipSpec levelUp() {
  std::vector<Voice> v;
  Envelope brass{.attack = 0.02f, .decay = 0.1f, .sustain = 0.8f, .release = 0.15f};
  Curve blat{{0, 800}, {0.2, 3000}, {1, 1800}};
  const int run[] = {67, 72, 76, 79};
  // Notes start every 0.12 s but last 0.1 s, and the 0.15 s release bridges the gap. The last one
  // starts at 0.36 s and is held to 0.46 s, so its release runs into the chord at 0.5 s.
  for (int i = 0; i < 4; ++i)
    v.push_back({.wave = Wave::Saw,
                 .start = 0.12f * static_cast<float>(i),
                 .length = 0.1f,
                 .pitch = noteHz(run[i]),
                 .env = brass,
                 .gain = 0.25f,
                 .lowPass = blat});
  // Four notes sound together, so each has less gain than a note of the run, 0.2 against 0.25.
  for (int midi : {72, 76, 79, 84})
    v.push_back({.wave = Wave::Saw,
                 .start = 0.5f,
                 .length = 0.8f,
                 .pitch = noteHz(midi),
                 .vibratoHz = 5.5f,
                 .vibratoSemitones = 0.12f,
                 .env = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.8f, .release = 0.4f},
                 .gain = 0.2f,
                 .lowPass = blat});
  v.push_back({.start = 0.5f,
               .length = 0.05f,
               .pitch = {{0, 130}, {1, 65}},
               .env = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.6f, .release = 0.3f},
               .gain = 0.5f});
  // A fixed seed makes the sparkles come out at the same pitches on each run.
  Noise rng(3);
  // The bells start from 0.55 s to 1.15 s. The 4000 Hz limit matters: the highest partial of a
  // bell is 5.4 times its pitch, at most 21600 Hz here, just under the 22050 Hz that 44100 samples
  // a second can carry.
  for (int i = 0; i < 6; ++i)
    append(v, bell(0.55f + 0.12f * static_cast<float>(i), rng.range(2000, 4000), 0.06f, 0.25f));
  return effect("levelup", std::move(v));
}

// The starter cranks and whines, then the engine catches, revs and settles.
ClipSpec carStart() {
  // Both starter layers use this envelope, the same 0.5 s length and the same 9 Hz tremolo, so the
  // grind and the whine pulse as one machine, four and a half times in all.
  Envelope crank{.attack = 0.02f, .release = 0.05f};
  // The engine voices start at 0.5 s, where the starter is let go, and the starter's 0.05 s
  // release covers the join. The engine's pitch peaks at 75 Hz a quarter of the way through its 1
  // s, at 0.75 s of the clip.
  return effect("car.start", {
                                 {.wave = Wave::Noise,
                                  .length = 0.5f,
                                  .pitch = 900,
                                  .tremoloHz = 9,
                                  .tremoloDepth = 0.9f,
                                  .env = crank,
                                  .gain = 0.3f,
                                  .lowPass = 2500,
                                  .bands = {{.freq = 600, .q = 2, .gain = 1}},
                                  .seed = 61},
                                 {.wave = Wave::Saw,
                                  .length = 0.5f,
                                  .pitch = {{0, 220}, {1, 300}},
                                  .tremoloHz = 9,
                                  .tremoloDepth = 0.7f,
                                  .env = crank,
                                  .gain = 0.2f,
                                  .lowPass = 1500},
                                 {.wave = Wave::Saw,
                                  .start = 0.5f,
                                  .length = 1.0f,
                                  .pitch = {{0, 40}, {0.25, 75}, {0.5, 55}, {1, 48}},
                                  .env = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.8f, .release = 0.2f},
                                  .gain = 0.5f,
                                  .lowPass = 1400,
                                  .bands = {{.freq = 450, .q = 3, .gain = 2}},
                                  .dry = 0.6f},
                                 {.wave = Wave::Noise,
                                  .start = 0.5f,
                                  .length = 1.0f,
                                  .pitch = 0,
                                  .tremoloHz = 25,
                                  .tremoloDepth = 0.6f,
                                  .env = {.attack = 0.01f, .release = 0.2f},
                                  .gain = 0.15f,
                                  .lowPass = 900,
                                  .seed = 67},
                             });
}

// The engine winds down, the brakes squeal briefly, the hand brake clicks.
ClipSpec carStop() {
  // Engine and squeal have died away by 1.0 s, releases included, which leaves a 0.1 s pause
  // before the hand brake. Its click is two voices, high noise and a low knock, which must keep
  // the same start of 1.1 s to be heard as one.
  return effect("car.stop", {
                                {.wave = Wave::Saw,
                                 .length = 0.8f,
                                 .pitch = {{0, 60}, {1, 28}},
                                 .env = {.attack = 0.01f, .release = 0.2f},
                                 .level = {{0, 1}, {1, 0.3}},
                                 .gain = 0.5f,
                                 .lowPass = {{0, 1400}, {1, 500}},
                                 .bands = {{.freq = 400, .q = 3, .gain = 2}},
                                 .dry = 0.6f},
                                {.start = 0.55f,
                                 .length = 0.35f,
                                 .pitch = {{0, 2300}, {1, 2100}},
                                 .vibratoHz = 20,
                                 .vibratoSemitones = 0.3f,
                                 .env = {.attack = 0.03f, .release = 0.08f},
                                 .gain = 0.12f},
                                {.wave = Wave::Noise,
                                 .start = 1.1f,
                                 .length = 0.02f,
                                 .pitch = 0,
                                 .env = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.3f, .release = 0.03f},
                                 .gain = 0.3f,
                                 .highPass = 1500,
                                 .seed = 71},
                                {.wave = Wave::Square,
                                 .start = 1.1f,
                                 .length = 0.03f,
                                 .pitch = 120,
                                 .env = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.2f, .release = 0.04f},
                                 .gain = 0.2f,
                                 .lowPass = 800},
                            });
}

// A pop, a rising swish and two bright plucks.
ClipSpec harvest() {
  Envelope pluck{.attack = 0.003f, .decay = 0.3f, .sustain = 0.0f, .release = 0.1f};
  // The swish has no dry part, so only its band is heard, sweeping upwards. The plucks are G5 and
  // D6, and the second starts while the first still rings.
  return effect("harvest", {
                               {.length = 0.04f,
                                .pitch = {{0, 900}, {1, 300}},
                                .env = {.attack = 0.002f, .release = 0.03f},
                                .gain = 0.4f},
                               {.wave = Wave::Noise,
                                .length = 0.25f,
                                .pitch = 0,
                                .env = {.attack = 0.08f, .release = 0.08f},
                                .gain = 0.25f,
                                .bands = {{.freq = {{0, 800}, {1, 4000}}, .q = 1.5f, .gain = 1.5f}},
                                .dry = 0},
                               {.wave = Wave::Triangle,
                                .start = 0.05f,
                                .length = 0.3f,
                                .pitch = noteHz(79),
                                .env = pluck,
                                .gain = 0.4f},
                               {.wave = Wave::Triangle,
                                .start = 0.15f,
                                .length = 0.3f,
                                .pitch = noteHz(86),
                                .env = pluck,
                                .gain = 0.4f},
                           });
}

// Three bells climbing to a long ring.
ClipSpec mission() {
  // G5, C6 and E6, 0.18 s apart. The first two ring for 0.5 s, so all three overlap into a chord;
  // the last is louder and rings until 1.36 s.
  std::vector<Voice> v;
  append(v, bell(0.0f, noteHz(79), 0.35f, 0.5f));
  append(v, bell(0.18f, noteHz(84), 0.35f, 0.5f));
  append(v, bell(0.36f, noteHz(88), 0.45f, 1.0f));
  return effect("mission", std::move(v));
}

// A low thump of earth, soil sliding away, and a glissando rising out of it.
ClipSpec land() {
  // The high-pass at 150 Hz keeps the soil noise out of the way of the thump, which drops from 90
  // to 45 Hz. The glissando climbs two octaves while its level grows fivefold.
  std::vector<Voice> v{
      {.length = 0.25f,
       .pitch = {{0, 90}, {1, 45}},
       .env = {.attack = 0.005f, .decay = 0.2f, .release = 0.3f},
       .gain = 0.25f},
      {.wave = Wave::Noise,
       .length = 0.5f,
       .pitch = 0,
       .env = {.attack = 0.05f, .decay = 0.2f, .release = 0.25f},
       .gain = 0.4f,
       .lowPass = {{0, 300}, {1, 2500}},
       .highPass = 150,
       .seed = 73},
      {.wave = Wave::Triangle,
       .start = 0.2f,
       .length = 0.6f,
       .pitch = {{0, 400}, {1, 1600}},
       .vibratoHz = 6,
       .vibratoSemitones = 0.2f,
       .env = {.attack = 0.05f, .release = 0.2f},
       .level = {{0, 0.2}, {1, 1}},
       .gain = 0.35f},
  };
  // Strikes at 0.8 s, just as the glissando (start 0.2 s, length 0.6 s) reaches its top, and at
  // 2093 Hz lies above its final 1600 Hz.
  append(v, bell(0.8f, noteHz(96), 0.12f, 0.3f));
  return effect("land", std::move(v));
}

// Four hammer blows: the wood's thump, the impact's crack and the nail's ring, higher as it goes in.
ClipSpec build() {
  std::vector<Voice> v;
  for (int i = 0; i < 4; ++i) {
    // Blows fall at 0, 0.28, 0.56 and 0.84 s. The longest part of a blow, the nail's ring, is over
    // after about 0.15 s, so the blows stay separate.
    float at = 0.28f * static_cast<float>(i);
    float ring = 1850.0f + 60.0f * static_cast<float>(i);
    v.push_back({.start = at,
                 .length = 0.01f,
                 .pitch = {{0, 300}, {1, 160}},
                 .env = {.attack = 0.001f, .decay = 0.01f, .sustain = 0.8f, .release = 0.09f},
                 .gain = 0.35f});
    // Every blow uses the same seed, so the crack is the same each time and only the nail's ring
    // tells the blows apart.
    v.push_back({.wave = Wave::Noise,
                 .start = at,
                 .length = 0.005f,
                 .pitch = 0,
                 .env = {.attack = 0.001f, .decay = 0.005f, .sustain = 0.5f, .release = 0.04f},
                 .gain = 0.4f,
                 .bands = {{.freq = 1800, .q = 3, .gain = 2}, {.freq = 700, .q = 4, .gain = 1.5f}},
                 .dry = 0.2f,
                 .seed = 79});
    // The second partial is no whole multiple of the first, which sounds like metal: 1850 and 3108
    // Hz on the first blow, 2030 and 3410 Hz on the last. The note is held for only 0.002 s, so
    // what is heard is almost entirely the 0.15 s release.
    for (float partial : {1.0f, 1.68f})
      v.push_back({.start = at,
                   .length = 0.002f,
                   .pitch = ring * partial,
                   .env = {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.15f},
                   .gain = 0.15f});
  }
  return effect("build", std::move(v));
}

// A short, soft tick.
ClipSpec click() {
  // The tone is over in 0.04 s, release included. The noise is high-passed at 3000 Hz, above the
  // tone's 1800 Hz start, so it adds an edge without covering it.
  return effect("click", {
                             {.length = 0.005f,
                              .pitch = {{0, 1800}, {1, 1100}},
                              .env = {.attack = 0.001f, .release = 0.035f},
                              .gain = 0.6f},
                             {.wave = Wave::Noise,
                              .length = 0.002f,
                              .pitch = 0,
                              .env = {.attack = 0.001f, .release = 0.01f},
                              .gain = 0.2f,
                              .highPass = 3000,
                              .seed = 83},
                         });
}

// A warm swell under a harp run up a pentatonic scale, then a shimmer.
ClipSpec newBuilding() {
  std::vector<Voice> v{{.length = 0.2f,
                        .pitch = {{0, 110}, {1, 130}},
                        .env = {.attack = 0.05f, .decay = 0.1f, .release = 0.4f},
                        .gain = 0.2f}};
  // C, D, E, G and A from C5 up to E6. The scale has no semitone steps, so the notes can ring over
  // one another without clashing.
  const int run[] = {72, 74, 76, 79, 81, 84, 86, 88};
  // Starts run from 0.05 to 0.4 s and each note lasts 0.4 s, so at 0.4 s all eight overlap and
  // their gains add up.
  for (int i = 0; i < 8; ++i)
    v.push_back({.wave = Wave::Triangle,
                 .start = 0.05f * static_cast<float>(i + 1),
                 .length = 0.4f,
                 .pitch = noteHz(run[i]),
                 .env = {.attack = 0.002f, .decay = 0.4f, .sustain = 0.0f, .release = 0.1f},
                 .gain = 0.22f});
  // C7 and E7 come in at 0.45 s, one 0.05 s step after the last harp note; the slower 0.1 s attack
  // keeps them from sounding like another pluck.
  for (int midi : {96, 100})
    v.push_back({.start = 0.45f,
                 .length = 0.6f,
                 .pitch = noteHz(midi),
                 .tremoloHz = 12,
                 .tremoloDepth = 0.6f,
                 .env = {.attack = 0.1f, .release = 0.4f},
                 .gain = 0.08f});
  return effect("newbuilding", std::move(v));
}

// Millstones grinding in slow turns, a wooden creak, the gear's clunks.
ClipSpec mill() {
  // The 2.5 Hz tremolo makes one turn of the stone every 0.4 s. The creak's 30 Hz tremolo is too
  // fast to hear as beats and roughens the tone instead.
  std::vector<Voice> v{
      {.wave = Wave::Noise,
       .length = 1.4f,
       .pitch = 1800,
       .tremoloHz = 2.5f,
       .tremoloDepth = 0.7f,
       .env = {.attack = 0.1f, .release = 0.2f},
       .gain = 0.4f,
       .lowPass = 1500,
       .bands = {{.freq = 350, .q = 2, .gain = 2}},
       .dry = 0.1f,
       .seed = 89},
      {.wave = Wave::Saw,
       .start = 0.2f,
       .length = 0.6f,
       .pitch = {{0, 140}, {0.5, 165}, {1, 130}},
       .vibratoHz = 3,
       .vibratoSemitones = 1,
       .tremoloHz = 30,
       .tremoloDepth = 0.5f,
       .env = {.attack = 0.05f, .release = 0.1f},
       .gain = 0.15f,
       .bands = {{.freq = 600, .q = 8, .gain = 2}},
       .dry = 0.1f},
  };
  for (float at : {0.0f, 0.5f, 1.0f})
    v.push_back({.start = at,
                 .length = 0.03f,
                 .pitch = {{0, 95}, {1, 70}},
                 .env = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.5f, .release = 0.12f},
                 .gain = 0.5f});
  return effect("mill", std::move(v));
}

// A hollow metal clang, then grain pouring in.
ClipSpec silo() {
  // The pour is listed first but heard second: it starts at 0.1 s with its level at zero and
  // reaches full strength 0.165 s later. The other voice, a noise band around 180 Hz, is the
  // hollow body of the clang.
  std::vector<Voice> v{
      {.wave = Wave::Noise,
       .start = 0.1f,
       .length = 1.1f,
       .pitch = 0,
       .tremoloHz = 17,
       .tremoloDepth = 0.5f,
       .env = {.attack = 0.01f, .release = 0.2f},
       .level = {{0, 0}, {0.15, 1}, {0.8, 0.8}, {1, 0}},
       .gain = 0.3f,
       .highPass = 1500,
       .bands = {{.freq = 4000, .q = 1, .gain = 1}},
       .seed = 97},
      {.wave = Wave::Noise,
       .length = 0.4f,
       .pitch = 0,
       .env = {.attack = 0.002f, .decay = 0.4f, .sustain = 0.0f},
       .gain = 0.3f,
       .bands = {{.freq = 180, .q = 6, .gain = 3}},
       .dry = 0,
       .seed = 101},
  };
  // Gain falls as pitch rises, 0.2, 0.074 and 0.044, so the lowest tone leads. 1130 and 1890 Hz
  // are not whole multiples of 420 Hz, hence the metallic sound.
  for (float hz : {420.0f, 1130.0f, 1890.0f})
    v.push_back({.length = 0.6f,
                 .pitch = hz,
                 .env = {.attack = 0.002f, .decay = 0.6f, .sustain = 0.0f},
                 .gain = 0.2f * 420.0f / hz});
  return effect("silo", std::move(v));
}

// A whoosh as it catches, a low roar, and sparse crackles.
ClipSpec fire() {
  std::vector<Voice> v{
      {.wave = Wave::Noise,
       .length = 0.3f,
       .pitch = 0,
       .env = {.attack = 0.05f, .release = 0.15f},
       .gain = 0.3f,
       .bands = {{.freq = {{0, 300}, {1, 1200}}, .q = 1, .gain = 1.5f}},
       .dry = 0,
       .seed = 103},
      {.wave = Wave::Noise,
       .start = 0.05f,
       .length = 1.3f,
       .pitch = 0,
       .env = {.attack = 0.1f, .release = 0.2f},
       .level = {{0, 0.5}, {0.3, 1}, {1, 0.7}},
       .gain = 0.5f,
       .lowPass = 900,
       .bands = {{.freq = 300, .q = 1, .gain = 1}},
       .seed = 107},
  };
  Noise rng(109);
  // Braced initialisers are evaluated in written order, so each crackle draws start, release and
  // gain in turn; adding, dropping or reordering a draw changes the crackles from there on. Each
  // has its own seed, 113 to 126, so that the bursts differ.
  for (int i = 0; i < 14; ++i)
    v.push_back(
        {.wave = Wave::Noise,
         .start = rng.range(0.1f, 1.4f),
         .length = 0.002f,
         .pitch = 0,
         .env = {.attack = 0.0005f, .decay = 0.002f, .sustain = 0.5f, .release = rng.range(0.006f, 0.015f)},
         .gain = rng.range(0.15f, 0.4f),
         .highPass = 2000,
         .seed = 113 + static_cast<uint32_t>(i)});
  return effect("fire", std::move(v));
}

// A crate set down on the deck: a thud, a wooden knock, water lapping at the hull.
ClipSpec boat() {
  // Thud and knock start together and make one impact. The water starts at 0.08 s with a slow
  // attack, so it follows the blow instead of blurring it.
  return effect("boat", {
                            {.length = 0.02f,
                             .pitch = {{0, 180}, {1, 90}},
                             .env = {.attack = 0.002f, .release = 0.15f},
                             .gain = 0.25f},
                            {.wave = Wave::Noise,
                             .length = 0.005f,
                             .pitch = 0,
                             .env = {.attack = 0.001f, .release = 0.08f},
                             .gain = 0.8f,
                             .bands = {{.freq = 500, .q = 5, .gain = 2}, {.freq = 1200, .q = 6, .gain = 1}},
                             .dry = 0.1f,
                             .seed = 127},
                            {.wave = Wave::Noise,
                             .start = 0.08f,
                             .length = 0.1f,
                             .pitch = 0,
                             .env = {.attack = 0.05f, .release = 0.2f},
                             .gain = 0.3f,
                             .lowPass = 1200,
                             .bands = {{.freq = 700, .q = 1, .gain = 1}},
                             .seed = 131},
                        });
}

// Joins the clips in the order clips.h lists. Names must be unique, because findClip stops at the
// first match and a later clip of the same name could not be reached.
std::vector<ClipSpec> buildCatalogue() {
  std::vector<ClipSpec> all{
      effect("cow", clipkit::cowVoice()),
      effect("chicken", clipkit::chickenVoice()),
      effect("pig", clipkit::pigVoice()),
      effect("sheep", clipkit::sheepVoice()),
      effect("goat", clipkit::goatVoice()),
      effect("duck", clipkit::duckVoice()),
      levelUp(),
      carStart(),
      carStop(),
      harvest(),
      mission(),
      land(),
      build(),
      click(),
      newBuilding(),
      mill(),
      silo(),
      fire(),
      boat(),
  };
  // The returned vector lives until the loop ends, so its clips can be moved out instead of
  // copied.
  for (ClipSpec& ambient : clipkit::ambientClips()) all.push_back(std::move(ambient));
  all.push_back(clipkit::musicClip());
  return all;
}

}  // namespace

// Built on the first call and not changed afterwards, so the pointers from findClip stay valid
// until the program's statics are destroyed. The language ensures that threads racing to the first
// call build it only once.
const std::vector<ClipSpec>& clipCatalogue() {
  static const std::vector<ClipSpec> catalogue = buildCatalogue();
  return catalogue;
}

const ClipSpec* findClip(std::string_view name) {
  const auto& all = clipCatalogue();
  auto it = std::find_if(all.begin(), all.end(), [name](const ClipSpec& c) { return c.name == name; });
  return it == all.end() ? nullptr : &*it;
}

}  // namespace eng
