// The pictures in docs/ of the shop's produce, decoration and exchange pages in three languages,
// and of a decorated farm. ISOFARM_DOCS=1 writes them over the README's copies in docs/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/build/DataTrangTri.h"
#include "game/build/VatTrangTri.h"
#include "game/build/shop_world.h"
#include "game/core/picture_steps.h"
#include "game/storage/Detail.h"

namespace game::test {
namespace {

class ShopPagesDocs : public ShopFarm, public ::testing::WithParamInterface<PictureLanguage> {
 protected:
  ShopPagesDocs() : ShopFarm(installShopGame, GetParam().region) {}
  void shot(const std::string& file) {
    shootPicture(g, picturesFolder(g) / (file + GetParam().suffix + ".png"));
  }
};

TEST_P(ShopPagesDocs, ThePages) {
  player().mmmItemSet(Items::Level, 12);
  player().mmmItemSet(Items::Usd, 12500);
  player().mmmItemSet(Items::Coin, 420);
  open();
  g.click("tabNongSan");
  g.click("itemnongsan3");
  g.click("PageNongSan/Detail/btnCong");
  g.click("PageNongSan/Detail/btnCong");
  g.wait(0.5);
  shot("shop-produce");
  g.click("tabTrangTri");
  g.click("itemtrangtri2");
  g.wait(0.5);
  shot("shop-deco");
  g.click("tabBank");
  g.click("btnUsd5000");
  g.wait(0.5);
  shot("shop-bank");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopPagesDocs, pictureLanguages(), pictureLanguageName);

using DecoratedFarmDocs = ShopFarm;

// Every kind of decoration set out around the view, built and revealed.
TEST_F(DecoratedFarmDocs, ADecoratedFarm) {
  player().mmmItemSet(Items::Level, 40);  // every decoration unlocked
  player().mmmItemSet(Items::Usd, 100000);
  player().mmmItemSet(Items::KinhNghiemMax, 100000);  // no level-up dialog over the picture
  lookAtFreeGround();
  eng::Vec3 view = g.engine().mainCamera()->node()->position();
  const DataTrangTri* table = DataTrangTri::mmmGet();
  ASSERT_NE(table, nullptr);
  for (int id = table->rowCount() - 1; id >= 0; --id) {
    lookAtFreeGround();
    open();
    g.click("tabTrangTri");
    DialogShop::instance->mmmShowEntry("itemtrangtri" + std::to_string(id));
    g.frames(1);
    g.click("itemtrangtri" + std::to_string(id));
    g.click("PageTrangTri/Detail/btnBuyUsd");
    g.click("DialogDiChuyen/btnYes");
    std::string name = "trangtri" + std::to_string(id) + "0";
    ASSERT_NE(find(name), nullptr) << name;
    ASSERT_TRUE(g.prefs().hasKey("x" + name)) << name << " could not be placed";
  }
  // A restart finds every decoration complete.
  g.restart(1);
  untilFarm(g);
  g.wait(1.5);
  g.run("send UIDaily mmmClose");  // a returning player finds the day's reward open
  g.frames(2);
  table = DataTrangTri::mmmGet();  // the catalogues are read again with the new scene
  ASSERT_NE(table, nullptr);
  for (int id = 0; id < table->rowCount(); ++id) {
    eng::Node* node = find("trangtri" + std::to_string(id) + "0");
    ASSERT_NE(node, nullptr) << id;
    EXPECT_FALSE(node->getComponent<VatTrangTri>()->checkXayDung) << id;
  }
  // The view over the middle of the decorations.
  eng::Vec3 middle{};
  for (int id = 0; id < table->rowCount(); ++id)
    middle = middle + find("trangtri" + std::to_string(id) + "0")->position();
  middle = middle * (1.f / float(table->rowCount()));
  g.engine().mainCamera()->node()->setPosition({middle.x, middle.y + 1, view.z});
  g.frames(2);
  shootPicture(g, picturesFolder(g) / "decorated.png");
}

}  // namespace
}  // namespace game::test
