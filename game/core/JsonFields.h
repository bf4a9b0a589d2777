// Lenient member readers for the saved records: a member that is absent, or holds a value of
// another type or out of range, leaves the field at its default.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

using Json = nlohmann::ordered_json;

void readMember(const Json& object, const char* name, std::string& out);
void readMember(const Json& object, const char* name, bool& out);
void readMember(const Json& object, const char* name, int32_t& out);
void readMember(const Json& object, const char* name, double& out);
// The object member of that name, or null when absent or not an object.
const Json* objectMember(const Json& object, const char* name);
// The array member of that name, or null when absent or not an array.
const Json* arrayMember(const Json& object, const char* name);

}  // namespace game
