// A returning player's first loop through the real binary, using only what a finger can do: buy a
// plot in the shop, place it, wait out the construction, reveal it, plant, harvest, sell.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "support/run_queries.h"
#include "support/temp_dir.h"

namespace {

TEST(FirstLoopE2E, BuyPlantHarvestAndSellThroughTheInterface) {
  TempDir dir;
  auto a = runQueries(dir,
                      "wait 5\nrestart 1\nwait 5\n"  // past the first run's tutorial
                      "click btnShop\nclick odat\nclick btnBuyUsd\nclick DialogDiChuyen/btnYes\n"
                      "item Usd\n"
                      "wait 12\ntap congtrinh00\nwait 1\n"  // construction over: reveal
                      "tap congtrinh00\nclick DialogTrongNongSan/Detail/btnTrong\n"
                      "pref slnongsan0\nwait 31\ntap congtrinh00\nwait 3\n"
                      "pref slnongsan0\npref succhua\n"
                      "tap NhaKho\nwait 1\nvisible DialogKho/0\nclick btnBan\nwait 1\n"
                      "item Usd\npref slnongsan0\nvisible SpeedUp\n");
  EXPECT_EQ(a["exit"], "0") << "see " << dir.path() << "/err.txt";
  int paidForPlot = 1000 - std::stoi(a["0:Usd"]);
  EXPECT_GT(paidForPlot, 0);
  int beforeHarvest = std::stoi(a["1:slnongsan0"]);
  int afterHarvest = std::stoi(a["2:slnongsan0"]);
  EXPECT_GT(afterHarvest, beforeHarvest) << "the ripe crop went into the barn";
  EXPECT_EQ(a["3:succhua"], a["2:slnongsan0"]) << "the barn holds only wheat";
  EXPECT_EQ(a["4:DialogKho/0"], "1") << "tapping the barn opens the warehouse";
  EXPECT_GT(std::stoi(a["5:Usd"]), std::stoi(a["0:Usd"])) << "the sale paid dollars";
  EXPECT_EQ(a["6:slnongsan0"], "0");
  EXPECT_EQ(a["7:SpeedUp"], "1") << "the cool-down shows after a sale";
}

}  // namespace
