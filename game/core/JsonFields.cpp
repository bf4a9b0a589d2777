/*
 * Finds members by name and writes to the output only when the JSON type fits, so callers set the
 * default first and need no checks of their own. A parent that is not an object counts as having
 * no members.
 */
#include "game/core/JsonFields.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

// The result points into object, so it must not outlive it or a change to it.
const Json* member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

void readMember(const Json& object, const char* name, std::string& out) {
  if (const Json* m = member(object, name); m && m->is_string()) out = m->get<std::string>();
}

void readMember(const Json& object, const char* name, bool& out) {
  if (const Json* m = member(object, name); m && m->is_boolean()) out = m->get<bool>();
}

void readMember(const Json& object, const char* name, int32_t& out) {
  const Json* m = member(object, name);
  if (!m || !m->is_number()) return;
  double value = m->get<double>();
  // 5.0 is taken as 5 and 5.5 is refused. The range test has to precede the cast, because
  // converting a double that int32_t cannot hold is undefined.
  if (value != std::floor(value)) return;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return;
  out = static_cast<int32_t>(value);
}

void readMember(const Json& object, const char* name, double& out) {
  if (const Json* m = member(object, name); m && m->is_number()) out = m->get<double>();
}

const Json* objectMember(const Json& object, const char* name) {
  const Json* m = member(object, name);
  return m && m->is_object() ? m : nullptr;
}

const Json* arrayMember(const Json& object, const char* name) {
  const Json* m = member(object, name);
  return m && m->is_array() ? m : nullptr;
}

}  // namespace game
