// A returning player ships an order through the real binary, using only taps and clicks: the goods
// leave at once, the truck keeps its trip across restarts and pays once when it is collected.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/run_queries.h"
#include "support/temp_dir.h"

namespace {

TEST(OrdersE2E, ShipThroughTheBoardAndCollectTheTruckAfterRestarts) {
  TempDir dir;
  auto a = runQueries(dir,
                      "wait 5\nrestart 1\nwait 5\n"  // past the first run's tutorial
                      "tap NhaCho\nwait 1\nvisible DialogDonHang/0\n"
                      "click Oder1\npref slnongsan0\npref dh0\nclick btnShipping\nwait 1\n"
                      "pref slnongsan0\ntruck\nvisible DialogDonHang/0\npref dh0\nitem Usd\n"
                      "restart 20\nwait 5\ntruck\n"             // on the road still
                      "restart 300\nwait 5\ntruck\nitem Usd\n"  // the whole trip has passed
                      "tap XeVang\nwait 1\nitem Usd\ntruck\n"
                      "restart 1\nwait 5\nitem Usd\ntruck\n");
  EXPECT_EQ(a["exit"], "0") << "see " << dir.path() << "/err.txt";
  EXPECT_EQ(a["0:DialogDonHang/0"], "1") << "tapping the order house opens the board";
  int before = std::stoi(a["1:slnongsan0"]), after = std::stoi(a["3:slnongsan0"]);
  EXPECT_EQ(before - after, 2) << "the order's two wheat left the barn at once";
  EXPECT_EQ(a["4:truck"], "road");
  EXPECT_EQ(a["5:DialogDonHang/0"], "0");
  EXPECT_NE(a["6:dh0"], a["2:dh0"]) << "the slot holds a new order";
  int usd = std::stoi(a["7:Usd"]);
  EXPECT_EQ(a["8:truck"], "road");
  EXPECT_EQ(a["9:truck"], "waiting");
  EXPECT_EQ(std::stoi(a["10:Usd"]), usd) << "nothing is paid before the truck is collected";
  EXPECT_EQ(std::stoi(a["11:Usd"]), usd + 25) << "the order's 25 dollars";
  EXPECT_EQ(a["12:truck"], "parked");
  EXPECT_EQ(std::stoi(a["13:Usd"]), usd + 25) << "paid once";
  EXPECT_EQ(a["14:truck"], "parked");
}

}  // namespace
