// The level-up unlock lists of data/catalogues/levels.json: for each level, what the level-up
// dialog lists besides what the catalogues unlock at that level and the level's gift (an icon, an
// amount or 0 for a new unlock, and a name). The catalogues' own rows are never listed here: the
// dialog takes those from the catalogues, so a picture always means what the level gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/data_error.h"

namespace game {

struct ItemLv {
  std::string icon;
  int soluong = 0;   // 0 marks a new unlock
  std::string name;  // translation key, "" for none
};

struct mangLenLevel {
  std::vector<ItemLv> items;
};

struct LevelUnlocks {
  static constexpr std::string_view kFile = "catalogues/levels.json";

  std::vector<mangLenLevel> mangLVNew;  // indexed by level

  // The list of a level; none outside the table.
  const mangLenLevel* of(int level) const;

  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             LevelUnlocks& out);
};

}  // namespace game
