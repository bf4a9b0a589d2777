/*
 * Converts the record to JSON and back. Reading is lenient inside the object, where a missing or
 * mistyped member keeps its default, but malformed text or a top-level value of another type
 * throws.
 */
#include "game/core/IDUserSaveServer.h"

#include <stdexcept>

namespace game {

Json IDUserSaveServer::toJson() const {
  Json out = Json::object();
  out["isSysSuccess"] = isSysSuccess;
  out["isGameConfig"] = isGameConfig;
  out["mKeyUsing"] = mKeyUsing;
  out["arrListIDServer"] = arrListIDServer;
  return out;
}

IDUserSaveServer IDUserSaveServer::fromJson(const std::string& text) {
  Json in = Json::parse(text);
  if (!in.is_object()) throw std::invalid_argument("IDUserSaveServer is not a JSON object");
  IDUserSaveServer record;
  readMember(in, "isSysSuccess", record.isSysSuccess);
  readMember(in, "isGameConfig", record.isGameConfig);
  readMember(in, "mKeyUsing", record.mKeyUsing);
  // Elements that are not strings are dropped, so ["a", 5, "b"] loads as two ids.
  if (const Json* ids = arrayMember(in, "arrListIDServer"))
    for (const Json& id : *ids)
      if (id.is_string()) record.arrListIDServer.push_back(id.get<std::string>());
  return record;
}

}  // namespace game
