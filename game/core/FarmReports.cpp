/*
 * Turns farm events into named operations sent to the order dialog and the mission dialog. A
 * mission event is packed into one text argument by toArg and unpacked by missionReport, so both
 * must keep the same field order and separator.
 */
#include "game/core/FarmReports.h"

#include <charconv>

#include "engine/scene/scene.h"
#include "game/core/Names.h"

namespace game::report {

namespace {

constexpr char kSeparator = ' ';  // kind words never hold a space

int readInt(std::string_view text) {
  int value = 0;
  // Text that does not start with a number leaves value at 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void tellMissions(eng::Scene& scene, const char* op, const MissionReport& report) {
  scene.send(names::kDialogMission, op, toArg(report));
}

}  // namespace

eng::Arg toArg(const MissionReport& report) {
  return std::to_string(report.id) + kSeparator + report.kind + kSeparator + std::to_string(report.amount);
}

MissionReport missionReport(const eng::Arg& arg) {
  const std::string* text = std::get_if<std::string>(&arg);
  if (!text) return {0, "", 0};
  size_t first = text->find(kSeparator);
  // Example: "3 nongsan 5" has its spaces at 1 and 9, which gives 3, "nongsan" and 5. An empty
  // kind puts the two spaces side by side and reads back as empty.
  size_t second = first == std::string::npos ? first : text->find(kSeparator, first + 1);
  if (second == std::string::npos) return {0, "", 0};
  std::string_view all = *text;
  return {readInt(all.substr(0, first)), text->substr(first + 1, second - first - 1),
          readInt(all.substr(second + 1))};
}

void stockChanged(eng::Scene& scene) {
  scene.send(names::kDialogDonHang, kCheckDonHang);
}

void built(eng::Scene& scene, int id, std::string_view kind) {
  tellMissions(scene, kBuilt, {id, std::string(kind), 1});
}

void harvested(eng::Scene& scene, int id, std::string_view kind, int amount) {
  tellMissions(scene, kHarvested, {id, std::string(kind), amount});
}

void produced(eng::Scene& scene, int id, int amount) {
  // A production report has no kind word, so listeners can tell the goods by id only.
  tellMissions(scene, kProduced, {id, "", amount});
}

void upgraded(eng::Scene& scene, int id, std::string_view kind) {
  tellMissions(scene, kUpgraded, {id, std::string(kind), 1});
}

void landOpened(eng::Scene& scene) {
  scene.send(names::kDialogMission, kLandOpened);
}

}  // namespace game::report
