/*
 * Fills the built-in icon and flag tables and answers lookups by scanning them from the front. A
 * flag is matched on the part of its sprite name after the shared prefix.
 */
#include "game/core/ItemAssets.h"

#include "game/core/Strings.h"

namespace game {

namespace {

constexpr std::string_view kFlagPrefix = "shape:flag_";

}  // namespace

ItemAssets ItemAssets::standard() {
  ItemAssets assets;
  assets.arrItem = {
      {Items::Gold, "emoji:💰"},          {Items::Exp, "emoji:⭐"},      {Items::Level, "emoji:🏅"},
      {Items::Gem, "emoji:💎"},           {Items::Spin, "emoji:🎡"},     {Items::Congnhan, "emoji:👷"},
      {Items::Usd, "emoji:💵"},           {Items::Coin, "emoji:🪙"},  {Items::KinhNghiem, "emoji:⭐"},
      {Items::KinhNghiemMax, "emoji:⭐"}, {Items::HuongDan, "emoji:📖"},
  };
  for (const char* code : {"us", "en", "id", "vn", "zh", "es", "it", "ru", "sv", "fr", "de", "jp", "pt"})
    assets.arrFlag.push_back(std::string(kFlagPrefix) + code);
  return assets;
}

std::string ItemAssets::mmmItemIcon(Items kind) const {
  for (const ItemUser& item : arrItem)
    if (item.mItems == kind) return item.mIcon;
  return "";
}

std::string ItemAssets::mmmArrFlagGet(std::string_view code) const {
  std::string flag = findFlag(code);
  // "VN" finds "shape:flag_vn", while "xx" finds nothing and yields "shape:flag_us"; the result is
  // empty only when the list has no "us" flag.
  return flag.empty() ? findFlag("us") : flag;
}

// A flag sprite's name is what follows the prefix ("vn" for "shape:flag_vn").
std::string ItemAssets::findFlag(std::string_view code) const {
  for (const std::string& sprite : arrFlag) {
    std::string_view name = sprite;
    // A sprite without the prefix is compared by its whole name, so such entries in the public
    // list can still be found.
    if (name.starts_with(kFlagPrefix)) name.remove_prefix(kFlagPrefix.size());
    if (equalsIgnoringCase(name, code)) return sprite;
  }
  return "";
}

}  // namespace game
