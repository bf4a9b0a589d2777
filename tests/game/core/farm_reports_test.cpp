/*
 * Checks that each farm report sends one message to the right listener and method with the right
 * contents, and that a mission report survives being packed into an Arg and read back. The sending
 * cases call a report function on a scene and compare what ReportListener recorded. The reading
 * cases use toArg and missionReport directly, without a scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "game/core/FarmReports.h"
#include "game/core/report_listener.h"

namespace game::test {
namespace {

using report::MissionReport;

TEST(FarmReportsTest, EveryReportReachesItsListenerByNameWithWhatHappened) {
  // The contents are id, kind and amount. Building and upgrading take no amount and report 1,
  // while stock and land reports carry only 0 and an empty kind.
  struct Case {
    const char* what;
    std::function<void(eng::Scene&)> send;
    HeardReport heard;
  } cases[] = {
      {"stock",
       [](eng::Scene& s) { report::stockChanged(s); },
       {names::kDialogDonHang, "CheckDonHang", {0, "", 0}}},
      {"built",
       [](eng::Scene& s) { report::built(s, 4, report::kVatNuoi); },
       {names::kDialogMission, "checknvXaydung", {4, "vatnuoi", 1}}},
      {"harvest",
       [](eng::Scene& s) { report::harvested(s, 7, report::kNongSan, 12); },
       {names::kDialogMission, "checknvThuHoach", {7, "nongsan", 12}}},
      {"production",
       [](eng::Scene& s) { report::produced(s, 22, 3); },
       {names::kDialogMission, "checknvSanXuat", {22, "", 3}}},
      {"upgrade",
       [](eng::Scene& s) { report::upgraded(s, 0, report::kKho); },
       {names::kDialogMission, "checknvnangcap", {0, "kho", 1}}},
      {"land",
       [](eng::Scene& s) { report::landOpened(s); },
       {names::kDialogMission, "checknvmodat", {0, "", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene and listener for each case keep earlier messages out of the count.
    eng::Scene scene;
    ReportListener listener(scene);
    c.send(scene);
    ASSERT_EQ(listener.heard().size(), 1u);
    EXPECT_EQ(listener.heard()[0], c.heard);
  }
}

TEST(FarmReportsTest, AMissionReportReadsBackAsItWasSentAndAnythingElseAsNothing) {
  for (const MissionReport& r : {MissionReport{0, "congtrinh", 1}, MissionReport{25, "spvatnuoi", 300},
                                 MissionReport{-1, "", 0}, MissionReport{2147483647, "spcayanqua", 2}}) {
    SCOPED_TRACE(r.kind + " " + std::to_string(r.id));
    EXPECT_EQ(report::missionReport(report::toArg(r)), r);
  }
  // A payload that is no full report gives the zero report, so the leading 3 of "3 x" must not
  // survive as an id.
  for (const eng::Arg& other :
       {eng::Arg{}, eng::Arg{3}, eng::Arg{std::string("3")}, eng::Arg{std::string("3 x")}}) {
    EXPECT_EQ(report::missionReport(other), (MissionReport{0, "", 0}));
  }
}

}  // namespace
}  // namespace game::test
