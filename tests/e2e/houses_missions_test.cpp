// A returning player through the real binary and only what a finger can do: buys a small house,
// places it, collects the house mission, and upgrades the house through its info popup.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/run_queries.h"
#include "support/temp_dir.h"

namespace {

TEST(HousesMissionsE2E, BuyAHouseCollectItsMissionAndUpgradeIt) {
  TempDir dir;
  auto a = runQueries(dir,
                      "wait 5\nrestart 1\nwait 5\n"  // past the first run's tutorial
                      "item Congnhan\n"
                      "click btnShop\nclick house\nclick btnBuyUsd\nclick DialogDiChuyen/btnYes\n"
                      "item Congnhan\n"
                      "wait 32\ntap congtrinh10\nwait 3\n"  // construction over: reveal
                      "click btnMisssion\nwait 1\n"
                      "text Nhiem vu 3/txtdetail\n"
                      "click Nhiem vu 3/btnCollect\nwait 1\n"
                      "pref hoanthanhnhiemvu3\nitem KinhNghiem\n"
                      "click DialogMission/dialog/Panel/btnClose\nwait 1\n"
                      "tap congtrinh10\nwait 1\nclick Detail/Card/btnUpgrade\nwait 1\n"
                      "click DialogUpgrade/dialog/btnUsd\nwait 1\n"
                      "item Congnhan\npref lvcongtrinh10\n");
  EXPECT_EQ(a["exit"], "0") << "see " << dir.path() << "/err.txt";
  int workers = std::stoi(a["0:Congnhan"]);
  EXPECT_EQ(std::stoi(a["1:Congnhan"]), workers + 8) << "a placed house gives eight workers";
  EXPECT_NE(a["2:Nhiem vu 3/txtdetail"].find("(1/1)"), std::string::npos) << a["2:Nhiem vu 3/txtdetail"];
  EXPECT_EQ(a["3:hoanthanhnhiemvu3"], "1");
  EXPECT_GT(std::stoi(a["4:KinhNghiem"]), 0) << "the mission paid experience";
  EXPECT_EQ(std::stoi(a["5:Congnhan"]), workers + 8 + 3) << "an upgrade takes one worker and gives four";
  EXPECT_EQ(a["6:lvcongtrinh10"], "2");
}

}  // namespace
