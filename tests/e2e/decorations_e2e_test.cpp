// A decoration bought, turned, placed, kept across a restart and demolished through the real
// binary, with taps and clicks only.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/run_queries.h"
#include "support/temp_dir.h"

namespace {

// Each answer's key is its number, counted from 0 over the whole script and across the restarts,
// then the name asked for. A query added in the middle shifts every later number, so the checks
// below must shift with it.
TEST(DecorationsE2E, BuyTurnPlaceKeepAndDemolishAFlowerBed) {
  TempDir dir;
  auto a = runQueries(
      dir,
      "wait 5\nrestart 1\nwait 5\nsend UIDaily mmmClose\nwait 1\n"  // past the tutorial
      "item Usd\n"
      "click btnShop\nclick tabTrangTri\nclick itemtrangtri0\nclick PageTrangTri/Detail/btnBuyUsd\n"
      "wait 0.5\nclick DialogDiChuyen/btnRotate\nclick DialogDiChuyen/btnYes\nwait 1\n"
      "item Usd\npref sltrangtri0\npref quaytrangtri00\npref xtrangtri00\npref ytrangtri00\n"
      "restart 1\nwait 5\nsend UIDaily mmmClose\nwait 1\n"
      "visible trangtri00/Picture\npref xtrangtri00\npref ytrangtri00\npref quaytrangtri00\n"
      "hold trangtri00 1.2\nclick DialogDiChuyen/btnDelete\nclick DialogPhaHuy/Panel/btnYes\nwait 1\n"
      "pref xtrangtri00\nitem Usd\npref sltrangtri0\n");
  EXPECT_EQ(a["exit"], "0") << "see " << dir.path() << "/err.txt";
  // Throws if the answer is missing or not a number, which ends the test here.
  int usd = std::stoi(a["0:Usd"]);
  EXPECT_EQ(std::stoi(a["1:Usd"]), usd - 8) << "the flower bed's 8 dollars";
  EXPECT_EQ(a["2:sltrangtri0"], "1");
  EXPECT_EQ(a["3:quaytrangtri00"], "2") << "turned before it was placed";
  // Needed for the comparison after the restart, where two empty values would also be equal.
  EXPECT_FALSE(a["4:xtrangtri00"].empty());
  EXPECT_EQ(a["6:trangtri00/Picture"], "1") << "complete after the restart";
  EXPECT_EQ(a["7:xtrangtri00"], a["4:xtrangtri00"]);
  EXPECT_EQ(a["8:ytrangtri00"], a["5:ytrangtri00"]);
  EXPECT_EQ(a["9:quaytrangtri00"], "2");
  EXPECT_EQ(a["10:xtrangtri00"], "") << "demolished";
  EXPECT_EQ(std::stoi(a["11:Usd"]), usd - 8) << "8 less 10 refunds nothing, and takes nothing";
  // Demolishing clears the saved position but leaves this value at 1, as it was after the
  // purchase.
  EXPECT_EQ(a["12:sltrangtri0"], "1");
}

}  // namespace
