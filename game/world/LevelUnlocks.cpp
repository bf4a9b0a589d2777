/*
 * Reads the unlock table strictly, refusing unknown fields and amounts out of range, and looks up
 * a level's list by its index.
 */
#include "game/world/LevelUnlocks.h"

#include "game/world/DataFile.h"

namespace game {

namespace {

constexpr int kMaxAmount = 1000;

ItemLv readItem(const eng::JsonFields& f) {
  f.allowOnly({"icon", "soluong", "name"});
  ItemLv item{readSprite(f.field("icon")), f.integer("soluong"), f.text("name", std::string())};
  // Both ends are allowed: 0, which marks a new unlock, and kMaxAmount itself. A missing name
  // becomes "".
  if (item.soluong < 0) f.field("soluong").fail("cannot be negative");
  if (item.soluong > kMaxAmount) f.field("soluong").fail("at most " + std::to_string(kMaxAmount));
  return item;
}

mangLenLevel readLevel(const eng::JsonFields& f) {
  f.allowOnly({"items"});
  mangLenLevel level;
  for (const eng::JsonFields& item : f.field("items").items()) level.items.push_back(readItem(item));
  return level;
}

}  // namespace

const mangLenLevel* LevelUnlocks::of(int level) const {
  // Level 0 is the first entry. The pointer leads into the table's own vector, so it is good only
  // until the table changes.
  if (level < 0 || size_t(level) >= mangLVNew.size()) return nullptr;
  return &mangLVNew[size_t(level)];
}

std::optional<eng::DataError> LevelUnlocks::parse(const std::string& file, std::string_view text,
                                                  LevelUnlocks& out) {
  return readDataFile(file, text, [&out](const eng::JsonFields& root) {
    root.allowOnly({"mangLVNew"});
    LevelUnlocks table;
    for (const eng::JsonFields& level : root.field("mangLVNew").items())
      table.mangLVNew.push_back(readLevel(level));
    // The table is filled apart and moved over last, so a read that stops earlier leaves `out` as
    // it was.
    out = std::move(table);
  });
}

}  // namespace game
