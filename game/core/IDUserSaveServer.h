// A second saved record about server sync; nothing in the game acts on its contents.
#pragma once

#include <string>
#include <vector>

#include "game/core/JsonFields.h"

namespace game {

class IDUserSaveServer {
 public:
  bool isSysSuccess = false;
  bool isGameConfig = false;
  std::string mKeyUsing;
  std::vector<std::string> arrListIDServer;

  Json toJson() const;
  // Throws a std::exception for a text that is not a JSON object.
  static IDUserSaveServer fromJson(const std::string& text);
};

}  // namespace game
