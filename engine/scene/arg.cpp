/*
 * Reads a variant argument as the type the caller wants, and parses text into such an argument.
 * Each reader tests the held alternative and converts it, with a zero, false or empty result when
 * nothing is held.
 */
#include "engine/scene/arg.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/math.h"

namespace eng {

namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
  // from_chars also accepts a numeric prefix, so the end is checked: "12px" is refused.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

// Saturates: a number beyond the int range gives its nearest end, NaN gives 0.
int argInt(const Arg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return saturatingInt(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&a)) return saturatingInt(std::strtod(s->c_str(), nullptr));
  return 0;
}

float argFloat(const Arg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return float(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.f : 0.f;
  if (auto* s = std::get_if<std::string>(&a)) return std::strtof(s->c_str(), nullptr);
  return 0;
}

bool argBool(const Arg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  // Other text is false, even "2", although the int 2 reads as true.
  if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "1";
  return argInt(a) != 0;
}

std::string argString(const Arg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  // Gives six decimals: 1.5 becomes "1.500000".
  if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  return "";
}

Arg parseArg(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  int i = 0;
  // Int goes first because float would also take "5". "5.0" leaves ".0" unread and becomes a
  // float, as does an integer too large for int.
  if (parseNumber(text, i)) return i;
  float f = 0;
  if (parseNumber(text, f)) return f;
  return text;
}

}  // namespace eng
