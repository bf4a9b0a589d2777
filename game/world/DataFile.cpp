/*
 * Turns the exceptions of two stages, parsing and then the reader's own checks, into a returned
 * eng::DataError; an empty result means both stages passed.
 */
#include "game/world/DataFile.h"

#include <nlohmann/json.hpp>

namespace game {

std::optional<eng::DataError> readDataFile(const std::string& file, std::string_view text,
                                           const std::function<void(const eng::JsonFields& root)>& reader) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, and numbers beyond any double (1e999), which are out of range.
    return eng::DataError{file, e.what()};
  }
  try {
    reader(eng::JsonFields(doc, ""));
  } catch (const eng::DataProblem& p) {
    return eng::DataError{file, p.what()};
  }
  return std::nullopt;
}

std::string readSprite(const eng::JsonFields& f) {
  std::string s = f.asText();
  // Searching back from position 0 can match only at the start, so "emoji:x" passes and "my
  // emoji:x" fails.
  if (s.rfind("emoji:", 0) != 0 && s.rfind("shape:", 0) != 0)
    f.fail("a sprite is \"emoji:...\" or \"shape:...\"");
  return s;
}

}  // namespace game
