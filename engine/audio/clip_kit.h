// Building blocks shared by the clip tables: musical pitch, placing a sound in time and space, and
// the animal voices (the distant-farm loop reuses them).
#pragma once

#include <vector>

#include "engine/audio/synth.h"

namespace eng::clipkit {

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(int midi);
void append(std::vector<Voice>& to, const std::vector<Voice>& from);
// The voices moved to start at `at` seconds, their gains scaled, panned, and dulled by a low-pass
// when lowPassHz > 0 (a far-away sound loses its top).
std::vector<Voice> placed(std::vector<Voice> voices, float at, float gain, float pan, float lowPassHz = 0);

std::vector<Voice> cowVoice();
std::vector<Voice> chickenVoice();
std::vector<Voice> pigVoice();
std::vector<Voice> sheepVoice();
std::vector<Voice> goatVoice();
std::vector<Voice> duckVoice();

std::vector<ClipSpec> ambientClips();
ClipSpec musicClip();

}  // namespace eng::clipkit
