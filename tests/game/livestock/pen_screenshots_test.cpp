// Pictures of pens in their three states beside a ripe orchard, and of the feeding and orchard
// dialogs, in English, Russian and Japanese; ISOFARM_DOCS=1 writes them over the README's copies in
// docs/. The eating cows are drawn twice: they move between the two pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/core/ElapsedTime.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/storage/Inventory.h"
#include "game/world/Manager.h"
#include "support/game_harness.h"

namespace game::test {
namespace {

struct Shot {
  const char* region;
  const char* suffix;
};

class PenPictures : public ::testing::TestWithParam<Shot> {
 protected:
  PenPictures() : g(GetParam().region) {}

  void SetUp() override {
    untilFarm(g);
    reopen();
    GameData::mPlayer()->mmmItemSet(Items::Level, 30);
    const char* toDocs = std::getenv("ISOFARM_DOCS");
    docs = toDocs && std::string(toDocs) == "1"
               ? std::filesystem::path(ISOFARM_DATA_DIR).parent_path() / "docs"
               : std::filesystem::path(g.dataDir());
  }
  void reopen() {
    g.restart(1);
    ASSERT_GT(framesUntilFarm(g), 0);
    g.frames(1);
    g.run("send UIDaily mmmClose");
  }
  // The keys of a confirmed object standing on cell (i, j).
  void save(const std::string& name, int i, int j) {
    eng::Vec2 local = Manager::instance->NodeToLocalPos(i, j);
    eng::Vec3 corner = Manager::instance->node()->localToWorld({local.x, local.y, 0});
    g.prefs().setFloat("x" + name, corner.x);
    g.prefs().setFloat("y" + name, corner.y);
    for (const char* k : {"quay", "lv", "lvupgrade"}) g.prefs().setInt(k + name, 1);
  }
  std::string shoot(const std::string& file) {
    std::filesystem::path path = docs / file;
    EXPECT_TRUE(g.run("screenshot " + path.string())) << g.takeErrors();
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << file;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  GameHarness g;
  std::filesystem::path docs;
};

TEST_P(PenPictures, PensInEachStateBesideARipeOrchardAndTheirDialogs) {
  const std::string suffix = GetParam().suffix;
  eng::Prefs& prefs = g.prefs();  // of this run: a restart makes a new store
  const char* states[] = {"doi", "an", "thuhoach"};
  for (int n = 0; n < 3; ++n) {
    std::string name = "chuong0" + std::to_string(n);
    save(name, 4 + 4 * n, 14);
    prefs.setString("trangthai" + name, states[n]);
    prefs.setInt("timevatnuoi" + name, 600);
    ElapsedTime::saveTimerStamp(prefs, "timevatnuoithoat" + name, g.engine().clock());
  }
  prefs.setInt("slchuong0", 3);
  save("caylaunam00", 12, 10);
  prefs.setInt("slcaylaunam0", 1);
  prefs.setInt("timevuoncaylaunam00", 0);
  reopen();
  eng::Vec3 middle = g.scene().find("chuong01")->position();
  Manager::instance->MoveCam(middle.x, middle.y + 1.2f);
  g.wait(1.5);
  std::string first = shoot("pens-and-orchard" + suffix + ".png");
  g.wait(0.4);
  std::string later = shoot("pens-and-orchard" + suffix + "-later.png");
  EXPECT_NE(first, later) << "the animals stand still";
  std::filesystem::remove(docs / ("pens-and-orchard" + suffix + "-later.png"));

  Inventory::storeGoods(g.prefs(), Loai::spnhamay, DataVatNuoi::feedOf(0), 12);
  ASSERT_TRUE(g.run("tap chuong00"));
  g.wait(0.8);
  ASSERT_EQ(g.query("visible DialogChoVatNuoiAn/bg"), "1");
  shoot("pen-feeding" + suffix + ".png");
  ASSERT_TRUE(g.run("click DialogChoVatNuoiAn/bg/bg/btnClose"));
  g.wait(3.5);
  ASSERT_TRUE(g.run("send caylaunam00 thuhoach"));
  ASSERT_TRUE(g.run("tap caylaunam00"));
  g.wait(0.8);
  ASSERT_EQ(g.query("visible DialogTrongCayLauNam/bg"), "1");
  shoot("orchard-dialog" + suffix + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, PenPictures,
                         ::testing::Values(Shot{"US", ""}, Shot{"RU", "-ru"}, Shot{"JP", "-jp"}),
                         [](const auto& info) { return std::string(info.param.region); });

}  // namespace
}  // namespace game::test
