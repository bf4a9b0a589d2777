/*
 * Translates kinds to names and back through one table, so the two directions cannot disagree.
 */
#include "game/core/Items.h"

#include <array>
#include <utility>

namespace game {
namespace {

// The count must equal the number of rows: a spare slot would be zero-initialised to Gold with an
// empty name, and itemFromName("") would then return Gold.
constexpr std::array<std::pair<Items, std::string_view>, 11> kNames{{
    {Items::Gold, "Gold"},
    {Items::Exp, "Exp"},
    {Items::Level, "Level"},
    {Items::Gem, "Gem"},
    {Items::Spin, "Spin"},
    {Items::Congnhan, "Congnhan"},
    {Items::Usd, "Usd"},
    {Items::Coin, "Coin"},
    {Items::KinhNghiem, "KinhNghiem"},
    {Items::KinhNghiemMax, "KinhNghiemMax"},
    {Items::HuongDan, "HuongDan"},
}};

}  // namespace

std::string_view itemName(Items kind) {
  for (auto& [k, name] : kNames)
    if (k == kind) return name;
  return "";
}

std::optional<Items> itemFromName(std::string_view name) {
  for (auto& [k, n] : kNames)
    if (n == name) return k;
  return std::nullopt;
}

}  // namespace game
