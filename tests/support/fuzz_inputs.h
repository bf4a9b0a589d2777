// Every input the game reads from outside, as one function per input: the readers the game itself
// runs (profile, language files, catalogues, scene data, the driver's script), each given a text.
// The fuzz targets of tests/fuzz call these, and the corpus test runs every kept input through them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fuzz {

struct Outcome {
  bool accepted = false;
  // Why the input was refused, as the game reports it; empty when accepted.
  std::string refusal;
};

// The targets by name: "profile", "language", "script", a catalogue ("crops", "buildings", ...) or
// a scene ("farm", "land", "delivery").
std::span<const std::string_view> targets();

// Reads text as the game reads that input. Something the game must never do with any input (keep a
// record it cannot read back, accept an empty catalogue) aborts, so a fuzzer reports it.
Outcome readInput(std::string_view target, std::string_view text);

}  // namespace fuzz
