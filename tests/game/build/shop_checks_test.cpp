/*
 * Plays the shop's building page through its buttons and compares what the panel, the notices, the
 * saved counters and the scene hold afterwards. Tapping an entry fills the panel from its row, and
 * the buy buttons act on that selection; with no tap on a freshly opened shop it is the crop
 * field. A refused purchase leaves a notice and no object, while an accepted one closes the shop
 * and starts a placement that btnYes pays for and btnNo discards. The tutorial step is stored
 * among the player's items, like money and level, so setting it changes which presses are
 * answered.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/touch_camera.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/build/ItemBuild.h"
#include "game/build/ShopBuild.h"
#include "game/build/shop_world.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/Manager.h"

namespace game::test {
namespace {

// The key is looked up at the moment of the call, so an expected text built with this follows a
// language change made earlier in the same test.
std::string tr(const std::string& key) {
  return QVRLanguage::mmmTranslation(key);
}

using ShopChecks = ShopTable;

// Counts only icons that are active and not marked for destruction. A marked icon can still be
// among the children right after a new entry is tapped, and counting it would mix two selections.
int productIcons(ShopBuild& panel) {
  int shown = 0;
  for (const auto& icon : panel.mRT_Product->children())
    shown += icon->activeSelf() && !icon->destroyPending();
  return shown;
}

// The order of the rows matters. The silo with one product comes before the crop field with three,
// so a leftover icon would make the field count 4, and the field comes last because the checks
// after the loop read its values.
TEST_F(ShopChecks, SelectingAnEntryFillsThePanelFromItsRow) {
  struct Case {
    const char* entry;
    const char* name;
    const char* usd;
    const char* coin;
    bool levelReached;
    bool workerCost;  // false: the plus-worker marker instead
    int products;     // 0: the region without products
  } cases[] = {
      {"house", "Simple house", "150", "8", true, false, 0},
      {"Nha an vat nuoi", "Silo", "600", "25", false, true, 1},
      {"odat", "Crop field", "50", "3", true, true, 3},
  };
  open();
  ShopBuild& panel = *ShopBuild::instance;
  for (const Case& c : cases) {
    g.click(c.entry);
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(g.text("ShopBuild/txtName"), tr(c.name));
    EXPECT_EQ(g.text("ShopBuild/btnBuyUsd"), c.usd);
    EXPECT_EQ(g.text("ShopBuild/btnBuyCoin"), c.coin);
    EXPECT_EQ(g.visible("ShopBuild/tickLevel"), c.levelReached);
    EXPECT_EQ(g.visible("ShopBuild/RequiredWorker"), c.workerCost);
    EXPECT_EQ(g.visible("ShopBuild/PlusWorker"), !c.workerCost);
    EXPECT_EQ(g.visible("ShopBuild/mGO_Region_Product"), c.products > 0);
    EXPECT_EQ(g.visible("ShopBuild/mRegionCoinBuy"), c.products == 0);
    if (c.products > 0) {
      EXPECT_EQ(productIcons(panel), c.products) << "the earlier selection's icons are gone";
    }
  }
  // The field is still selected here, so the public price, worker and level fields must agree with
  // the texts checked above: 50 dollars, 3 coins, 1 worker, level 1.
  EXPECT_EQ(g.text("ShopBuild/txtCapDo"), tr("Level") + ": 1");
  EXPECT_EQ(g.text("ShopBuild/RequiredWorker/txtTruWorker"), "-1");
  EXPECT_EQ(panel.giaMuaUsd, 50);
  EXPECT_EQ(panel.giaMuacoin, 3);
  EXPECT_EQ(panel.slcongnhan, 1);
  EXPECT_EQ(panel.capdomo, 1);
}

TEST_F(ShopChecks, OnlyTheTappedEntryIsHighlighted) {
  open();
  g.click("Nha an vat nuoi");
  auto* silo = find("Nha an vat nuoi")->getComponent<ItemBuild>();
  // Each frame sits on the node of its entry, so the node's name tells which entry it belongs to.
  // The silo's own pair of sprites serves as the reference for all frames.
  for (eng::Image* frame : ShopBuild::instance->mangSelect) {
    bool tapped = frame->node()->name() == "Nha an vat nuoi";
    EXPECT_EQ(frame->sprite(), tapped ? silo->select : silo->Unselect) << frame->node()->name();
  }
  // If both sprites were the same, the loop above would pass whichever entry was highlighted.
  EXPECT_NE(silo->select, silo->Unselect);
}

TEST_F(ShopChecks, WorkersTickFollowsThePlayersWorkers) {
  // One worker is enough for the field, which needs 1, and too few for the silo, which needs 2, so
  // the tick must change with the entry alone.
  player().mmmItemSet(Items::Congnhan, 1);
  open();
  g.click("odat");
  EXPECT_TRUE(g.visible("ShopBuild/RequiredWorker/tickCongNhan"));
  g.click("Nha an vat nuoi");
  EXPECT_FALSE(g.visible("ShopBuild/RequiredWorker/tickCongNhan")) << "two workers needed, one there";
}

// Money or coins are looked at before workers and level: the silo with nothing in hand and level 3
// of 5 reports only the missing currency of the pressed button. The first two rows are one short
// of the price, 49 of 50 dollars and 2 of 3 coins.
TEST_F(ShopChecks, RefusedPurchaseShowsTheFirstMissingThingAndCreatesNothing) {
  struct Case {
    const char* entry;
    const char* button;
    int usd, coin, workers, level;
    const char* notice;
  } cases[] = {
      {"odat", "btnBuyUsd", 49, 50, 10, 3, "Notenoughmoney"},
      {"odat", "btnBuyCoin", 1000, 2, 10, 3, "Notenoughcoin"},
      {"odat", "btnBuyUsd", 1000, 50, 0, 3, "Notenoughworker"},
      {"odat", "btnBuyCoin", 1000, 50, 0, 3, "Notenoughworker"},
      {"Nha an vat nuoi", "btnBuyUsd", 1000, 50, 10, 3, "Notenoughlevel"},
      {"Nha an vat nuoi", "btnBuyCoin", 1000, 50, 10, 3, "Notenoughlevel"},
      {"Nha an vat nuoi", "btnBuyUsd", 0, 0, 0, 3, "Notenoughmoney"},
      {"Nha an vat nuoi", "btnBuyCoin", 0, 0, 0, 3, "Notenoughcoin"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + c.button + " " + c.notice);
    // All four amounts are set anew for every row, since the player is shared by the whole loop
    // and a shortage from the row before would change which notice comes first.
    player().mmmItemSet(Items::Usd, c.usd);
    player().mmmItemSet(Items::Coin, c.coin);
    player().mmmItemSet(Items::Congnhan, c.workers);
    player().mmmItemSet(Items::Level, c.level);
    g.click(c.entry);
    // Cleared after the entry is tapped, so that the count below belongs to the buy button alone.
    notices.clear();
    g.click(c.button);
    // Must stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(notices.size(), 1u) << "only the first failure is told";
    EXPECT_EQ(notices[0], tr(c.notice));
    EXPECT_TRUE(shopOpen());
    EXPECT_FALSE(DialogMove::isOpen);
    // These are the names a first field (row 0) and a first silo (row 2) would get, so both kinds
    // of purchase in the table are covered.
    EXPECT_EQ(find("congtrinh00"), nullptr);
    EXPECT_EQ(find("congtrinh20"), nullptr);
    EXPECT_EQ(amount(Items::Usd), c.usd);
    EXPECT_EQ(amount(Items::Coin), c.coin);
  }
}

TEST_F(ShopChecks, EntriesAboveThePlayersLevelAreLockedWithTheirLevel) {
  open();
  EXPECT_TRUE(g.visible("Nha an vat nuoi/Lock"));
  EXPECT_EQ(g.text("Nha an vat nuoi/Lock/Badge/Text"), tr("Level") + " 5");
  EXPECT_FALSE(g.visible("odat/Lock"));
  EXPECT_FALSE(g.visible("house/Lock"));
  // A level lock does not stop the tap: the silo is selected and its level tick stays off. This
  // selection is kept through closing and is read again after the level rises to 5.
  g.click("Nha an vat nuoi");
  EXPECT_FALSE(g.visible("ShopBuild/tickLevel"));
  g.click("DialogShop/Panel/btnClose");
  player().mmmItemSet(Items::Level, 5);
  open();
  EXPECT_FALSE(g.visible("Nha an vat nuoi/Lock")) << "the lock is looked at each time the shop opens";
  EXPECT_TRUE(g.visible("ShopBuild/tickLevel")) << "and so is the selection";
}

TEST_F(ShopChecks, TextsFollowALanguageChangeWhileOpen) {
  open();
  QVRLanguage::mIns->mmmLanguageChange("de");
  // The texts are read one frame after the change, without closing the shop or tapping anything.
  g.frames(1);
  // Guards the checks below: if the translation equalled the English name, a text that never
  // changed would pass too.
  ASSERT_NE(tr("Crop field"), "Crop field") << "German names the plot";
  EXPECT_EQ(g.text("ShopBuild/txtName"), tr("Crop field"));
  EXPECT_EQ(g.text("odat/Text"), tr("Crop field"));
  EXPECT_EQ(g.text("ShopBuild/txtCapDo"), tr("Level") + ": 1");
  EXPECT_EQ(g.text("itemcongtrinh3/Lock/Badge/Text"), tr("comingsoon"));
  EXPECT_EQ(g.text("DialogShop/Panel/Window/Ribbon/Title"), tr("buildings"));
}

TEST_F(ShopChecks, AnEntryWhoseKindHasNoClassIsComingSoon) {
  open();
  EXPECT_TRUE(g.visible("itemcongtrinh3/Lock"));
  EXPECT_EQ(g.text("itemcongtrinh3/Lock/Badge/Text"), tr("comingsoon"));
  // Remembered before the tap, because the refused entry must leave both the name and the price of
  // the current selection, 50 dollars for the field.
  std::string selected = g.text("ShopBuild/txtName");
  g.click("itemcongtrinh3");
  EXPECT_EQ(lastNotice(), tr("comingsoon"));
  EXPECT_EQ(g.text("ShopBuild/txtName"), selected) << "the selection stays";
  EXPECT_EQ(ShopBuild::instance->giaMuaUsd, 50);
}

// Paying happens at btnYes: 50 coins less 3 leave 47, one of the 10 workers is taken, and the
// dollars stay at 1000. The saved counter also rises only then, from 0 to 1.
TEST_F(ShopChecks, CoinPurchaseIsChargedInCoinsWhenPlaced) {
  lookAtFreeGround();
  open();
  g.click("btnBuyCoin");
  Placeable* box = placeable("congtrinh00");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->checkDiChuyen);
  EXPECT_FALSE(box->usd);
  EXPECT_TRUE(DialogMove::isOpen);
  EXPECT_FALSE(shopOpen());
  EXPECT_EQ(amount(Items::Coin), 50) << "nothing is paid before the placement";
  g.click("DialogDiChuyen/btnYes");
  EXPECT_EQ(amount(Items::Coin), 47);
  EXPECT_EQ(amount(Items::Usd), 1000);
  EXPECT_EQ(amount(Items::Congnhan), 9);
  EXPECT_EQ(g.prefs().getInt("slcongtrinh0"), 1);
}

// A name is congtrinh, the row and that row's counter. With the counter of row 0 at 2 the field
// becomes congtrinh02, and since cancelling leaves the counter at 2, the next purchase takes the
// same name again. The house is row 1 with counter 0, hence congtrinh10.
TEST_F(ShopChecks, ObjectsAreNamedByTheirCounterAndACancelledPurchaseKeepsTheName) {
  g.prefs().setInt("slcongtrinh0", 2);
  open();
  g.click("btnBuyCoin");
  ASSERT_NE(find("congtrinh02"), nullptr);
  g.click("DialogDiChuyen/btnNo");
  // Gives the cancelled object a frame to leave the scene before it is looked up.
  g.frames(1);
  EXPECT_EQ(find("congtrinh02"), nullptr);
  EXPECT_EQ(g.prefs().getInt("slcongtrinh0"), 2);
  EXPECT_EQ(amount(Items::Coin), 50);
  open();
  g.click("house");
  g.click("btnBuyUsd");
  EXPECT_NE(find("congtrinh10"), nullptr) << "each row counts its own objects";
  g.click("DialogDiChuyen/btnNo");
  open();
  g.click("odat");
  g.click("btnBuyCoin");
  EXPECT_NE(find("congtrinh02"), nullptr);
}

TEST_F(ShopChecks, TheNewObjectStandsWhereTheCameraLooks) {
  eng::Vec3 camera = g.engine().mainCamera()->node()->position();
  open();
  g.click("btnBuyUsd");
  Placeable* box = placeable("congtrinh00");
  ASSERT_NE(box, nullptr);
  eng::Vec3 at = box->node()->position();
  // The expected place goes through the same snapping as the manager offers, as the raw camera
  // position need not lie on the grid. Only x and y are compared; depth is left open.
  eng::Vec3 snapped = Manager::instance->posNew(camera);
  EXPECT_NEAR(at.x, snapped.x, 1e-4f);
  EXPECT_NEAR(at.y, snapped.y, 1e-4f);
  EXPECT_TRUE(box->usd);
}

TEST_F(ShopChecks, TabsOfPagesThatHaveNotArrivedAnswerComingSoon) {
  // Pages with nothing built into them yet.
  for (const char* page : {"PageNongSan", "PageTrangTri", "PageBank"}) {
    for (const auto& c : find(page)->components())  // the page's own behaviour goes with its parts
      if (auto* b = dynamic_cast<eng::Behaviour*>(c.get())) b->setEnabled(false);
    for (const auto& part : find(page)->children()) part->destroy();
  }
  // Lets the destroyed parts go, since whether a page has arrived is judged by what is in it.
  g.frames(1);
  open();
  std::string title = g.text("DialogShop/Panel/Window/Ribbon/Title");
  EXPECT_EQ(title, tr("buildings"));
  for (const char* tab : {"tabNongSan", "tabTrangTri", "tabBank"}) {
    notices.clear();
    g.click(tab);
    EXPECT_EQ(lastNotice(), tr("comingsoon")) << tab;
    EXPECT_TRUE(g.visible("PageBuild")) << tab;
    EXPECT_EQ(DialogShop::instance->currentTab(), DialogShop::kTabBuild);
  }
  // A single child is enough for the page to count as arrived, so the same tab that was refused
  // above now switches page, title and current tab.
  eng::makeNode(find("PageTrangTri"), "Content", eng::RectSpec::fill());
  g.click("tabTrangTri");
  EXPECT_TRUE(g.visible("PageTrangTri"));
  EXPECT_FALSE(g.visible("PageBuild"));
  EXPECT_EQ(g.text("DialogShop/Panel/Window/Ribbon/Title"), tr("decorations"));
  EXPECT_EQ(DialogShop::instance->currentTab(), DialogShop::kTabDeco);

  Manager::mmmFind(0, 0);  // nothing grows corn: the shop opens on the building page
  g.frames(1);
  EXPECT_TRUE(g.visible("PageBuild"));
  EXPECT_TRUE(shopOpen());
}

// Walks by child index, not by name: first child of the dialog, the building page, then its second
// child. Inserting or reordering nodes on this path fails here even if the shop looks right.
TEST_F(ShopChecks, TheTutorialFindsTheEntryListWhereItLooks) {
  eng::Node* page = find(DialogShop::kNodeName)->child(0)->child(DialogShop::kBuildPageIndex);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page, DialogShop::instance->mangshop[DialogShop::kTabBuild]);
  eng::Node* list = page->child(1);
  ASSERT_NE(list, nullptr);
  auto* scroll = list->getComponent<eng::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->content()->isAncestorOf(find("odat")));
}

TEST_F(ShopChecks, OpeningLocksTheCameraAndClosingFreesIt) {
  auto* touch = g.engine().mainCamera()->node()->getComponent<eng::TouchCamera>();
  ASSERT_NE(touch, nullptr);
  ASSERT_TRUE(g.run("send DialogShop mmmOpen 0"));
  g.frames(1);
  EXPECT_TRUE(shopOpen());
  EXPECT_TRUE(touch->locked());
  g.click("DialogShop/Panel/btnClose");
  EXPECT_FALSE(shopOpen());
  EXPECT_FALSE(touch->locked());
}

TEST_F(ShopChecks, WhileTheTutorialRunsThePanelOpensAndClosesOnlyAtItsSteps) {
  struct Case {
    int step;
    bool opens;
  } opening[] = {{2, true}, {3, false}, {16, true}, {20, false}, {26, true}, {32, true}};
  for (const Case& c : opening) {
    player().mmmItemSet(Items::HuongDan, c.step);
    DialogShop::instance->Open();
    g.frames(1);
    EXPECT_EQ(shopOpen(), c.opens) << "step " << c.step;
    // Step 0 has to be set before closing, because the step also decides whether Close is obeyed.
    // A panel left open would spoil the next row that expects it shut.
    player().mmmItemSet(Items::HuongDan, 0);
    DialogShop::instance->Close();
  }
  player().mmmItemSet(Items::HuongDan, 0);
  open();
  player().mmmItemSet(Items::HuongDan, 6);
  DialogShop::instance->Close();
  EXPECT_TRUE(shopOpen()) << "the panel stays for the next hand";
  notices.clear();
  // With something on the page, an empty page cannot be the cause of the refusal, and the notice
  // must be the tutorial's.
  eng::makeNode(find("PageBank"), "Content", eng::RectSpec::fill());
  g.click("tabBank");
  EXPECT_EQ(lastNotice(), tr("tutorial2"));
  EXPECT_EQ(DialogShop::instance->currentTab(), DialogShop::kTabBuild);
  player().mmmItemSet(Items::HuongDan, 5);
  DialogShop::instance->Close();
  EXPECT_FALSE(shopOpen());
}

TEST_F(ShopChecks, TheTutorialBuildsThePlotOnlyAtItsStepAndNeverWithCoins) {
  lookAtFreeGround();
  open();
  // Steps on both sides of 4, the one at which the field may be bought.
  for (int step : {3, 10}) {
    player().mmmItemSet(Items::HuongDan, step);
    g.click("btnBuyUsd");
    EXPECT_EQ(find("congtrinh00"), nullptr) << "step " << step;
  }
  player().mmmItemSet(Items::HuongDan, 4);
  // Pressed at the very step that allows the purchase, so only the choice of coins can be the
  // reason nothing is built.
  g.click("btnBuyCoin");
  EXPECT_EQ(find("congtrinh00"), nullptr) << "coins buy nothing during the tutorial";
  g.click("btnBuyUsd");
  Placeable* plot = placeable("congtrinh00");
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(plot->usd);
}

TEST_F(ShopChecks, TheTutorialSelectsAndBuildsTheHouseOnlyAtItsSteps) {
  lookAtFreeGround();
  open();
  player().mmmItemSet(Items::HuongDan, 10);
  g.click("house");
  EXPECT_EQ(g.text("ShopBuild/txtName"), tr("Crop field")) << "a tap the tutorial does not expect";
  player().mmmItemSet(Items::HuongDan, 17);
  g.click("house");
  EXPECT_EQ(g.text("ShopBuild/txtName"), tr("Simple house"));
  EXPECT_EQ(g.text("ShopBuild/txtCapDo"), tr("Level") + ": 1") << "the level in the player's language";
  // Step 4 lets the field be built, yet the selected house is refused: each building has its own
  // step, and for the house that is 18.
  player().mmmItemSet(Items::HuongDan, 4);
  g.click("btnBuyUsd");
  EXPECT_EQ(find("congtrinh10"), nullptr);
  player().mmmItemSet(Items::HuongDan, 18);
  g.click("btnBuyUsd");
  EXPECT_NE(find("congtrinh10"), nullptr);
}

}  // namespace
}  // namespace game::test
