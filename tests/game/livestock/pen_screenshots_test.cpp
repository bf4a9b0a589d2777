// Pictures of pens in their three states beside a ripe orchard, and of the feeding and orchard
// dialogs, in English, Russian and Japanese; ISOFARM_DOCS=1 writes them over the README's copies in
// docs/. The eating cows are drawn twice: they move between the two pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/core/ElapsedTime.h"
#include "game/core/GameData.h"
#include "game/core/picture_steps.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/storage/Inventory.h"
#include "game/world/Manager.h"

namespace game::test {
namespace {

class PenPictures : public FarmPictures {
 protected:
  void SetUp() override {
    FarmPictures::SetUp();
    GameData::mPlayer()->mmmItemSet(Items::Level, 30);
  }
};

TEST_P(PenPictures, PensInEachStateBesideARipeOrchardAndTheirDialogs) {
  eng::Prefs& prefs = g.prefs();  // of this run: a restart makes a new store
  const char* states[] = {"doi", "an", "thuhoach"};
  for (int n = 0; n < 3; ++n) {
    std::string name = "chuong0" + std::to_string(n);
    savePlaced(prefs, name, 4 + 4 * n, 14);
    prefs.setString("trangthai" + name, states[n]);
    prefs.setInt("timevatnuoi" + name, 600);
    ElapsedTime::saveTimerStamp(prefs, "timevatnuoithoat" + name, g.engine().clock());
  }
  prefs.setInt("slchuong0", 3);
  savePlaced(prefs, "caylaunam00", 12, 10);
  prefs.setInt("slcaylaunam0", 1);
  prefs.setInt("timevuoncaylaunam00", 0);
  reopen();
  eng::Vec3 middle = g.scene().find("chuong01")->position();
  Manager::instance->MoveCam(middle.x, middle.y + 1.2f);
  g.wait(1.5);
  std::string first = shoot("pens-and-orchard");
  g.wait(0.4);
  std::string later = shoot("pens-and-orchard-later");
  EXPECT_NE(first, later) << "the animals stand still";
  std::filesystem::remove(picture("pens-and-orchard-later"));

  Inventory::storeGoods(g.prefs(), Loai::spnhamay, DataVatNuoi::feedOf(0), 12);
  ASSERT_TRUE(g.run("tap chuong00"));
  g.wait(0.8);
  ASSERT_EQ(g.query("visible DialogChoVatNuoiAn/bg"), "1");
  shoot("pen-feeding");
  ASSERT_TRUE(g.run("click DialogChoVatNuoiAn/bg/bg/btnClose"));
  g.wait(3.5);
  ASSERT_TRUE(g.run("send caylaunam00 thuhoach"));
  ASSERT_TRUE(g.run("tap caylaunam00"));
  g.wait(0.8);
  ASSERT_EQ(g.query("visible DialogTrongCayLauNam/bg"), "1");
  shoot("orchard-dialog");
}

INSTANTIATE_TEST_SUITE_P(Languages, PenPictures, pictureLanguages(), pictureLanguageName);

}  // namespace
}  // namespace game::test
