/*
 * Compares, lowers and trims text byte by byte.
 */
#include "game/core/Strings.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
char lower(char c) {
  // The cast matters: a negative char passed to tolower is undefined behaviour.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
bool isSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}
}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Passing both ends makes texts of different length unequal instead of reading past the shorter
  // one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

std::string_view trimSpace(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // The view points into the caller's text, which must outlive it.
  return text;
}

}  // namespace game
