// The world's own object templates: the flying reward "RecieveCoin", the notice "thongBao", the
// item animations "animThuNho" and "animnongsan", the boost effect "Buff" and the villager
// "nhanvat0" (four views as children 0 to 3, then its shadow).
#pragma once

namespace game {

inline constexpr const char* kVillagerTemplate = "nhanvat0";

void registerWorldTemplates();

}  // namespace game
