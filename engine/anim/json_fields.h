// Typed, checked reads of one value of a parsed JSON document. Every problem throws DataProblem
// naming the place in the document ("cow.bones[1].parent: ..."), so readers stay straight-line code.
// readJsonFile runs such a reader on an authored file and reports its first problem with the file.
#pragma once

#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/data_error.h"
#include "engine/anim/particle_preset.h"
#include "engine/core/math.h"

namespace eng {

struct DataProblem : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JsonFields {
 public:
  JsonFields(const nlohmann::json& value, std::string where) : value_(&value), where_(std::move(where)) {}

  const std::string& where() const { return where_; }
  [[noreturn]] void fail(const std::string& problem) const;

  // Object checks: the value is an object, and has no keys but these (catches misspelt fields).
  void expectObject() const;
  void allowOnly(std::initializer_list<std::string_view> keys) const;
  bool has(std::string_view key) const;
  JsonFields field(std::string_view key) const;

  // Fields of an object; a missing field reads the fallback, or fails when there is none.
  float number(std::string_view key, std::optional<float> fallback = std::nullopt) const;
  int integer(std::string_view key, std::optional<int> fallback = std::nullopt) const;
  bool flag(std::string_view key, std::optional<bool> fallback = std::nullopt) const;
  std::string text(std::string_view key, std::optional<std::string> fallback = std::nullopt) const;
  Vec2 vec2(std::string_view key, std::optional<Vec2> fallback = std::nullopt) const;
  // [r, g, b] or [r, g, b, a], components 0..1.
  Color color(std::string_view key, std::optional<Color> fallback = std::nullopt) const;
  // A number (min = max) or [min, max] with min <= max.
  FloatRange range(std::string_view key, std::optional<FloatRange> fallback = std::nullopt) const;

  // This value as a number, colour or string.
  float asNumber() const;
  // A whole number within the 32-bit range (2 and 2.0 alike).
  int asInteger() const;
  Color asColor() const;
  std::string asText() const;
  // A sprite name: "emoji:<glyph>" or "shape:<name>".
  std::string asSprite() const;

  // Elements of an array, members of an object.
  std::vector<JsonFields> items() const;
  std::vector<std::pair<std::string, JsonFields>> members() const;

 private:
  const nlohmann::json* value_;
  std::string where_;
};

// Parses the text of an authored file and runs reader on its root, which must be an object. Invalid
// JSON (with the line and column of the fault) or the reader's first DataProblem comes back as the
// file's DataError.
std::optional<DataError> readJsonFile(const std::string& file, std::string_view text,
                                      const std::function<void(const JsonFields& root)>& reader);

}  // namespace eng
