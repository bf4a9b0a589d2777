/*
 * Pins the sprite names that ItemAssets gives for item kinds and country codes, and what its
 * lookups return when no entry matches.
 */
#include <gtest/gtest.h>

#include "game/core/ItemAssets.h"

namespace game {
namespace {

TEST(ItemAssets, IconsAreEmojiSprites) {
  ItemAssets assets = ItemAssets::standard();
  EXPECT_EQ(assets.mmmItemIcon(Items::Usd), "emoji:💵");
  EXPECT_EQ(assets.mmmItemIcon(Items::Coin), "emoji:🪙");
  EXPECT_EQ(assets.mmmItemIcon(Items::Congnhan), "emoji:👷");
  EXPECT_EQ(assets.mmmItemIcon(Items::KinhNghiem), "emoji:⭐");
  EXPECT_EQ(assets.mmmItemIcon(Items::Gem), "emoji:💎");
  EXPECT_EQ(ItemAssets{}.mmmItemIcon(Items::Usd), "");
}

// The fallback is itself a lookup in arrFlag: with only flag_vn listed, "de" finds neither its own
// flag nor flag_us, so the result is an empty string.
TEST(ItemAssets, FlagsByCodeIgnoringCaseFallingBackToUs) {
  ItemAssets assets = ItemAssets::standard();
  EXPECT_EQ(assets.mmmArrFlagGet("vn"), "shape:flag_vn");
  EXPECT_EQ(assets.mmmArrFlagGet("JP"), "shape:flag_jp");
  EXPECT_EQ(assets.mmmArrFlagGet("xx"), "shape:flag_us");
  EXPECT_EQ(assets.mmmArrFlagGet(""), "shape:flag_us");
  ItemAssets noUs;
  noUs.arrFlag = {"shape:flag_vn"};
  EXPECT_EQ(noUs.mmmArrFlagGet("de"), "");
}

}  // namespace
}  // namespace game
