/*
 * Maps tutorial steps to language keys through two tables, one for a step's main text and one for
 * its follow-up. Both lookups share find(), which scans the rows in order. Step 18, for example,
 * gives "tutorial4" from keyOf() and "tutorial5" from nextKeyOf().
 */
#include "game/world/TutorialTexts.h"

#include <algorithm>
#include <initializer_list>

namespace game::tutorial_texts {

namespace {

// Several steps can share one key, so a text used at many points is listed once.
struct Row {
  std::initializer_list<int> steps;
  const char* key;
};

// Step 1 and every step not listed have no text.
const Row kTexts[] = {
    {{2}, "tutorial2"},
    {{3}, "tutorial3"},
    {{4, 7, 18, 28, 34}, "tutorial4"},
    {{5, 19, 29, 35}, "tutorial5"},
    {{6}, "tutorial6"},
    {{8, 30}, "tutorial81"},
    {{9}, "tutorial9"},
    {{10}, "tutorial10"},
    {{11}, "tutorial11"},
    {{12}, "tutorial12"},
    {{13}, "tutorial13"},
    {{14}, "tutorial14"},
    {{15}, "tutorial15"},
    {{16, 26, 32}, "tutorial16"},
    {{17}, "tutorial17"},
    {{20}, "tutorial20"},
    {{21, 22, 23, 24}, "tutorial21"},
    {{25}, "tutorial25"},
    {{27}, "tutorial27"},
    {{31}, "tutorial31"},
    {{33, 36}, "tutorial33"},
    {{37}, "tutorial37"},
    {{38}, "tutorial38"},
    {{39}, "tutorial39"},
};

const Row kNextTexts[] = {
    {{8}, "tutorial82"},
    {{18, 28}, "tutorial5"},
};

// The first row that lists the step wins, so a step should stand in one row per table. A step
// found nowhere gives an empty string.
template <size_t N>
std::string find(const Row (&table)[N], int step) {
  for (const Row& row : table)
    if (std::ranges::find(row.steps, step) != row.steps.end()) return row.key;
  return {};
}

}  // namespace

std::string keyOf(int step) {
  return find(kTexts, step);
}

std::string nextKeyOf(int step) {
  return find(kNextTexts, step);
}

}  // namespace game::tutorial_texts
