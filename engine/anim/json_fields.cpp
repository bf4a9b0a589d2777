/*
 * Pairs a JSON value with its path in the document, so that a failed read can say where it
 * happened. field(), items() and members() make children with the path extended, and the keyed
 * getters return their fallback for an absent key or go through field(). A JsonFields only points
 * at its value and must not outlive the document. readJsonFile owns that document while the reader
 * runs, and turns parse errors and DataProblem into a DataError.
 */
#include "engine/anim/json_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

// The root's path is empty, so its members start without a dot: "cow", then "cow.bones".
std::string join(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// "line L, column C" of a byte offset, as editors count them.
std::string placeOf(std::string_view text, size_t byte) {
  byte = std::min(byte, text.size());
  const std::string_view before = text.substr(0, byte);
  const size_t line = size_t(std::count(before.begin(), before.end(), '\n')) + 1;
  const size_t lineStart = before.rfind('\n');
  const size_t column = lineStart == std::string_view::npos ? byte : byte - lineStart - 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column + 1);
}

}  // namespace

void JsonFields::fail(const std::string& problem) const {
  throw DataProblem(where_.empty() ? problem : where_ + ": " + problem);
}

void JsonFields::expectObject() const {
  if (!value_->is_object()) fail("expected an object");
}

void JsonFields::allowOnly(std::initializer_list<std::string_view> keys) const {
  expectObject();
  for (auto& [key, _] : value_->items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) field(key).fail("unknown field");
}

// A null member counts as present, so it fails the type check instead of taking the fallback. A
// value that is not an object has no keys and does not fail here, so readers call allowOnly() or
// expectObject() first.
bool JsonFields::has(std::string_view key) const {
  return value_->is_object() && value_->contains(key);
}

JsonFields JsonFields::field(std::string_view key) const {
  expectObject();
  auto it = value_->find(key);
  // The temporary carries the missing child's path so that the message names it; its value is not
  // read. fail() throws, so the end iterator is never dereferenced.
  if (it == value_->end()) JsonFields(*value_, join(where_, key)).fail("missing");
  return JsonFields(*it, join(where_, key));
}

float JsonFields::asNumber() const {
  if (!value_->is_number()) fail("expected a number");
  double value = value_->get<double>();
  // Tested before the cast, as converting a double beyond float's range is undefined: 1e39 is a
  // valid double but too large for a float. Written as a negated <= so that NaN fails too.
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) fail("is beyond the range of a number");
  return static_cast<float>(value);
}

int JsonFields::asInteger() const {
  if (!value_->is_number()) fail("expected a number");
  double value = value_->get<double>();
  if (value != std::floor(value)) fail("expected a whole number");
  if (!(std::abs(value) <= double(std::numeric_limits<int>::max()))) fail("is beyond the 32-bit range");
  return static_cast<int>(value);
}

std::string JsonFields::asText() const {
  if (!value_->is_string()) fail("expected a string");
  return value_->get<std::string>();
}

std::string JsonFields::asSprite() const {
  const std::string sprite = asText();
  const bool known = sprite.starts_with("emoji:") || sprite.starts_with("shape:");
  // Both prefixes end at the first colon, so a colon in last place means nothing follows: in
  // "emoji:" it is at 5 and the size is 6.
  if (!known || sprite.find(':') + 1 == sprite.size())
    fail("sprite \"" + sprite + "\" is neither \"emoji:<glyph>\" nor \"shape:<name>\"");
  return sprite;
}

Color JsonFields::asColor() const {
  // The size check also keeps the loop inside c[4]. With three components, alpha keeps its 1.
  if (!value_->is_array() || (value_->size() != 3 && value_->size() != 4))
    fail("expected [r, g, b] or [r, g, b, a]");
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value_->size(); ++i) {
    c[i] = JsonFields((*value_)[i], where_ + "[" + std::to_string(i) + "]").asNumber();
    if (c[i] < 0 || c[i] > 1) fail("colour components go from 0 to 1");
  }
  return {c[0], c[1], c[2], c[3]};
}

// The fallback stands in only for an absent key; a present value of the wrong type still fails.
// The other keyed getters follow the same rule.
float JsonFields::number(std::string_view key, std::optional<float> fallback) const {
  if (!has(key) && fallback) return *fallback;
  return field(key).asNumber();
}

int JsonFields::integer(std::string_view key, std::optional<int> fallback) const {
  if (!has(key) && fallback) return *fallback;
  JsonFields f = field(key);
  // Stricter than asInteger(): 2.0 is parsed as a floating-point number and is refused here.
  if (!f.value_->is_number_integer()) f.fail("expected a whole number");
  // Each stored kind is compared in its own 64-bit type. Read as signed, 18446744073709551615
  // would turn into -1 and seem to fit.
  bool fits = f.value_->is_number_unsigned()
                  ? f.value_->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                  : f.value_->get<int64_t>() >= std::numeric_limits<int>::min() &&
                        f.value_->get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) f.fail("is beyond the 32-bit range");
  return f.value_->get<int>();
}

bool JsonFields::flag(std::string_view key, std::optional<bool> fallback) const {
  if (!has(key) && fallback) return *fallback;
  JsonFields f = field(key);
  if (!f.value_->is_boolean()) f.fail("expected true or false");
  return f.value_->get<bool>();
}

std::string JsonFields::text(std::string_view key, std::optional<std::string> fallback) const {
  if (!has(key) && fallback) return *fallback;
  return field(key).asText();
}

Vec2 JsonFields::vec2(std::string_view key, std::optional<Vec2> fallback) const {
  if (!has(key) && fallback) return *fallback;
  JsonFields f = field(key);
  if (!f.value_->is_array() || f.value_->size() != 2) f.fail("expected [x, y]");
  auto items = f.items();
  return {items[0].asNumber(), items[1].asNumber()};
}

Color JsonFields::color(std::string_view key, std::optional<Color> fallback) const {
  if (!has(key) && fallback) return *fallback;
  return field(key).asColor();
}

FloatRange JsonFields::range(std::string_view key, std::optional<FloatRange> fallback) const {
  if (!has(key) && fallback) return *fallback;
  JsonFields f = field(key);
  if (f.value_->is_number()) {
    float v = f.asNumber();
    return {v, v};
  }
  if (!f.value_->is_array() || f.value_->size() != 2) f.fail("expected a number or [min, max]");
  auto items = f.items();
  FloatRange r{items[0].asNumber(), items[1].asNumber()};
  // Callers rely on this order when they check only one end of a range. A plain 3 gives {3, 3},
  // [1, 4] passes and [4, 1] fails.
  if (r.min > r.max) f.fail("min is above max");
  return r;
}

// An empty array gives an empty vector, so callers that need an element check for that themselves.
std::vector<JsonFields> JsonFields::items() const {
  if (!value_->is_array()) fail("expected an array");
  std::vector<JsonFields> out;
  for (size_t i = 0; i < value_->size(); ++i)
    out.emplace_back((*value_)[i], where_ + "[" + std::to_string(i) + "]");
  return out;
}

std::vector<std::pair<std::string, JsonFields>> JsonFields::members() const {
  expectObject();
  std::vector<std::pair<std::string, JsonFields>> out;
  for (auto& [key, value] : value_->items()) out.emplace_back(key, JsonFields(value, join(where_, key)));
  return out;
}

std::optional<DataError> readJsonFile(const std::string& file, std::string_view text,
                                      const std::function<void(const JsonFields& root)>& reader) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1 and uses 0 for an unknown position, while placeOf() takes an
    // offset from 0. This handler must stay ahead of the next one, whose type is the base class of
    // parse_error.
    return DataError{file, placeOf(text, e.byte == 0 ? 0 : e.byte - 1) + ": not valid JSON"};
  } catch (const nlohmann::json::exception& e) {
    // A number beyond any double (1e999) is out of range rather than a syntax error.
    return DataError{file, std::string("not valid JSON (") + e.what() + ")"};
  }
  // Only DataProblem is caught here; anything else the reader throws goes on to the caller.
  try {
    JsonFields root(doc, "");
    root.expectObject();
    reader(root);
  } catch (const DataProblem& p) {
    return DataError{file, p.what()};
  }
  return std::nullopt;
}

}  // namespace eng
