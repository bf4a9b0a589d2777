// Decorations bought on the shop's decoration page and handled through the interface as a player
// would: the authored catalogue, placement, restart, rotation, demolition and the mission report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/build/DataTrangTri.h"
#include "game/build/ShopPages.h"
#include "game/build/VatTrangTri.h"
#include "game/build/shop_world.h"
#include "game/core/report_listener.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/Detail.h"
#include "game/world/AmbientLife.h"
#include "game/world/DialogPhaHuy.h"
#include "game/world/DrawOrder.h"

namespace game::test {
namespace {

// Purchases are found again by name: "trangtri", the kind's id, then a running number for that
// kind. The first decoration of kind 5 is trangtri50 and the second of kind 2 is trangtri21. Saved
// keys put a prefix before the same name, such as xtrangtri50, while the counter of a whole kind
// is sltrangtri5.
class Decorations : public ShopFarm {
 protected:
  void SetUp() override {
    ShopFarm::SetUp();
    player().mmmItemSet(Items::Level, 30);
    lookAtFreeGround();
  }
  void openDecoPage() {
    open();
    g.click("tabTrangTri");
    ASSERT_EQ(g.query("visible PageTrangTri"), "1");
  }
  // Buys kind `id` with dollars (or coins) through the page; the new object is left in move mode.
  void buy(int id, bool withUsd = true) {
    openDecoPage();
    choose(id);
    g.click(withUsd ? "PageTrangTri/Detail/btnBuyUsd" : "PageTrangTri/Detail/btnBuyCoin");
  }
  // The list scrolls the entry into view as a player's swipe would.
  void choose(int id) {
    DialogShop::instance->mmmShowEntry("itemtrangtri" + std::to_string(id));
    g.frames(1);
    g.click("itemtrangtri" + std::to_string(id));
  }
  VatTrangTri* deco(const std::string& name) {
    eng::Node* n = find(name);
    return n ? n->getComponent<VatTrangTri>() : nullptr;
  }
  // Expected prices, times and levels are read from the loaded table, so the tests hold when the
  // catalogue's numbers change. The lookup's result is dereferenced at once, so the id must lie in
  // the table.
  const Trangtri& row(int id) { return *DataTrangTri::row(id); }
  eng::Prefs& prefs() { return g.prefs(); }
};

// The late farm has dear showpieces to spend its dollars on.
TEST_F(Decorations, TheAuthoredCatalogueRunsFromCheapBedsAtLevelOneToShowpiecesAtThirtyEight) {
  const DataTrangTri* table = DataTrangTri::mmmGet();
  ASSERT_NE(table, nullptr);
  ASSERT_LE(table->rowCount(), DataTrangTri::kMaxRows);
  EXPECT_EQ(table->data.front().capmo, 1);
  EXPECT_EQ(table->data.back().capmo, 38);
  EXPECT_GE(table->data.back().giamuausd, 10000);
  // front() and back() are the cheapest and the dearest only because each row is compared with the
  // one before it. Levels may repeat from row to row, but dollar prices must rise strictly, so two
  // rows at the same price fail.
  for (size_t i = 1; i < table->data.size(); ++i) {
    EXPECT_GE(table->data[i].capmo, table->data[i - 1].capmo) << "row " << i;
    EXPECT_GT(table->data[i].giamuausd, table->data[i - 1].giamuausd) << "row " << i;
  }
}

struct BadFile {
  const char* what;
  std::string row;  // one row's fields after the name
  const char* expected;
};

// The name is written here and followed by a comma, so `fields` must hold at least one field and
// must not end in a comma of its own.
std::string rowWith(const std::string& fields) {
  return R"({"data": [{"name": "Flower bed", )" + fields + "}]}";
}

constexpr const char* kGoodFields =
    R"("capmo": 1, "giamuausd": 8, "giamuacoin": 1, "timexay": 5, "exp": 1, "energy": 1, "iconshop": "emoji:🌷")";
constexpr const char* kGoodPicture =
    R"("trangtri": {"size": [1, 1], "pieces": [{"sprite": "emoji:🌷", "at": [0, 0], "size": [1, 1]}]})";

TEST(DecorationCatalogue, AGoodRowIsReadWithItsPicture) {
  DataTrangTri table;
  auto error =
      DataTrangTri::parse("decorations.json", rowWith(std::string(kGoodFields) + ", " + kGoodPicture), table);
  ASSERT_FALSE(error) << error->message();
  ASSERT_EQ(table.rowCount(), 1);
  EXPECT_EQ(table.data[0].trangtri.pieces.size(), 1u);
  EXPECT_EQ(table.data[0].trangtri.sizeX, 1);
}

// Each case breaks one thing in a row that is otherwise good, so the refusal can only come from
// that. Cases with a bad plain field write out the whole list; cases with a bad picture join their
// own trangtri to the good fields.
TEST(DecorationCatalogue, ABadFileIsRefusedWithItsFieldNamed) {
  const std::string good = std::string(kGoodFields);
  const std::vector<BadFile> cases = {
      {"level 0",
       R"("capmo": 0, "giamuausd": 8, "giamuacoin": 1, "timexay": 5, "exp": 1, "energy": 1, "iconshop": "emoji:🌷", )" +
           std::string(kGoodPicture),
       "capmo"},
      {"level over 100",
       R"("capmo": 101, "giamuausd": 8, "giamuacoin": 1, "timexay": 5, "exp": 1, "energy": 1, "iconshop": "emoji:🌷", )" +
           std::string(kGoodPicture),
       "capmo"},
      {"negative price",
       R"("capmo": 1, "giamuausd": -1, "giamuacoin": 1, "timexay": 5, "exp": 1, "energy": 1, "iconshop": "emoji:🌷", )" +
           std::string(kGoodPicture),
       "giamuausd"},
      {"icon not a sprite",
       R"("capmo": 1, "giamuausd": 8, "giamuacoin": 1, "timexay": 5, "exp": 1, "energy": 1, "iconshop": "tulip.png", )" +
           std::string(kGoodPicture),
       "iconshop"},
      {"no pieces", good + R"(, "trangtri": {"size": [1, 1], "pieces": []})", "pieces"},
      {"footprint of 4",
       good +
           R"(, "trangtri": {"size": [4, 1], "pieces": [{"sprite": "emoji:🌷", "at": [0, 0], "size": [1, 1]}]})",
       "size"},
      {"piece far away",
       good +
           R"(, "trangtri": {"size": [1, 1], "pieces": [{"sprite": "emoji:🌷", "at": [9, 0], "size": [1, 1]}]})",
       "at"},
      {"piece of no size",
       good +
           R"(, "trangtri": {"size": [1, 1], "pieces": [{"sprite": "emoji:🌷", "at": [0, 0], "size": [0, 1]}]})",
       "size"},
      {"unknown field", good + ", " + kGoodPicture + R"(, "colour": 3)", "colour"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    DataTrangTri table;
    auto error = DataTrangTri::parse("decorations.json", rowWith(c.row), table);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message().find("decorations.json"), std::string::npos) << error->message();
    EXPECT_NE(error->message().find(c.expected), std::string::npos) << error->message();
  }
  std::string tooMany = R"({"data": [)";
  // The <= writes one row more than allowed: with a limit of 16, i runs from 0 to 16 and gives 17
  // rows. Each row is good by itself, so only their number can be refused. The comma goes before
  // every row but the first.
  for (int i = 0; i <= DataTrangTri::kMaxRows; ++i)
    tooMany += (i ? ", " : "") + std::string(R"({"name": "x", )") + kGoodFields + ", " + kGoodPicture + "}";
  DataTrangTri table;
  auto error = DataTrangTri::parse("decorations.json", tooMany + "]}", table);
  ASSERT_TRUE(error);
  EXPECT_NE(error->message().find("at most 16"), std::string::npos) << error->message();
}

TEST(DecorationCatalogue, TheShopShowsTheBuildTimeAsMinutesAndSeconds) {
  // The minutes are the whole sixties and the seconds are the rest, neither padded with a zero: 90
  // is 1 and 30, 61 is 1 and 1 and shows as 1:1, and 600 shows as 10:0.
  const std::vector<std::pair<int, std::string>> cases = {
      {90, "1:30"}, {5, "0:5"}, {600, "10:0"}, {0, "0:0"}, {61, "1:1"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ShopDeco::buildTime(seconds), text) << seconds;
}

TEST(DecorationCatalogue, ADemolitionRefundsThePriceLessTenButNeverTakes) {
  // The refund is max(0, price - 10): 300 gives 290 and 11 gives 1, while 8 would give -2 and is
  // held at 0, so tearing down a cheap piece takes no money.
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {8, 0}, {10, 0}, {11, 1}, {300, 290}};
  for (auto [price, refund] : cases) EXPECT_EQ(VatTrangTri::refundFor(price), refund) << price;
}

TEST_F(Decorations, TheTabOpensThePageAndTheSelectionFillsTheDetail) {
  openDecoPage();
  EXPECT_EQ(lastNotice(), "") << "the tab no longer says coming soon";
  choose(5);
  EXPECT_EQ(g.text("PageTrangTri/Detail/txtTimeXay"), ShopDeco::buildTime(row(5).timexay));
  EXPECT_EQ(g.text("PageTrangTri/Detail/txtExp"), "+ " + std::to_string(row(5).exp));
  EXPECT_EQ(g.text("PageTrangTri/Detail/btnBuyUsd/Text"), std::to_string(row(5).giamuausd));
  EXPECT_EQ(g.text("PageTrangTri/Detail/btnBuyCoin/Text"), std::to_string(row(5).giamuacoin));
  EXPECT_TRUE(g.visible("PageTrangTri/Detail/tickLevel"));
  // One level below the need is the closest failing value. The entry is chosen again because the
  // tick is checked as a selection fills it in.
  player().mmmItemSet(Items::Level, row(5).capmo - 1);
  choose(5);
  EXPECT_FALSE(g.visible("PageTrangTri/Detail/tickLevel"));
}

TEST_F(Decorations, BuyingNeedsTheLevelThenTheMoneyAndCreatesNothingWithout) {
  struct Case {
    const char* what;
    int level, usd, coin;
    bool withUsd;
    const char* notice;
  };
  const int id = 5;
  // Each case falls short in one thing by exactly one and has plenty of the rest, so the notice
  // names the check that stopped it. The coin case must also pay with coins, or its shortage would
  // not matter.
  const std::vector<Case> cases = {
      {"level too low", row(id).capmo - 1, 100000, 1000, true, "Notenoughlevel"},
      {"too few dollars", 30, row(id).giamuausd - 1, 1000, true, "Notenoughmoney"},
      {"too few coins", 30, 100000, row(id).giamuacoin - 1, false, "Notenoughcoin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player().mmmItemSet(Items::Level, c.level);
    player().mmmItemSet(Items::Usd, c.usd);
    player().mmmItemSet(Items::Coin, c.coin);
    notices.clear();
    buy(id, c.withUsd);
    EXPECT_EQ(find("trangtri50"), nullptr);
    EXPECT_EQ(lastNotice(), QVRLanguage::mmmTranslation(c.notice));
    g.click("DialogShop/Panel/btnClose");
  }
}

TEST_F(Decorations, CancellingAPurchaseLeavesNoTraceAndConfirmingPaysCountsAndReports) {
  player().mmmItemSet(Items::Usd, 1000);
  buy(2);
  ASSERT_NE(deco("trangtri20"), nullptr);
  EXPECT_TRUE(deco("trangtri20")->checkDiChuyen);
  g.click("DialogDiChuyen/btnNo");
  g.frames(1);
  EXPECT_EQ(find("trangtri20"), nullptr);
  EXPECT_EQ(prefs().getInt("sltrangtri2"), 0);
  EXPECT_EQ(amount(Items::Usd), 1000);

  // Listening starts after the cancelled purchase, and the list of reports is compared whole, so
  // the confirmed purchase must send exactly one report.
  ReportListener listener(g.scene());
  // A high ceiling keeps the earned experience from reaching the next level, so the gain can be
  // checked as a plain difference.
  player().mmmItemSet(Items::KinhNghiemMax, 100000);
  int exp = amount(Items::KinhNghiem);
  // The cancelled purchase left the counter at 0, so this one is number 0 again and its keys end
  // in trangtri20.
  buy(2);
  g.click("DialogDiChuyen/btnYes");
  EXPECT_EQ(prefs().getInt("sltrangtri2"), 1);
  EXPECT_EQ(amount(Items::Usd), 1000 - row(2).giamuausd);
  EXPECT_EQ(amount(Items::Coin), 50);
  EXPECT_EQ(prefs().getInt("quaytrangtri20"), 1);
  EXPECT_TRUE(prefs().hasKey("xtrangtri20"));
  EXPECT_FALSE(prefs().hasKey("lvtrangtri20")) << "decorations keep no level";
  std::vector<HeardReport> built = {{names::kDialogMission, report::kBuilt, {2, report::kTrangTri, 1}}};
  EXPECT_EQ(listener.heard(), built);
  g.wait(8);  // the flying experience lands
  EXPECT_EQ(amount(Items::KinhNghiem) - exp, row(2).exp);
  EXPECT_TRUE(deco("trangtri20")->checkXayDung) << "under construction";

  buy(2, false);
  g.click("DialogDiChuyen/btnYes");
  EXPECT_NE(deco("trangtri21"), nullptr) << "the next one takes the next number";
  EXPECT_EQ(amount(Items::Coin), 50 - row(2).giamuacoin);
}

TEST_F(Decorations, APlacedDecorationComesBackCompleteWhereItWasPutAndAsItWasTurned) {
  buy(7);
  g.click("DialogDiChuyen/btnRotate");
  g.click("DialogDiChuyen/btnYes");
  ASSERT_TRUE(deco("trangtri70")->checkXayDung);
  // The position is copied now because the restart replaces the scene and this node with it. For
  // the same reason the component is looked up again by name afterwards.
  eng::Vec3 at = find("trangtri70")->position();
  g.restart(1);
  untilFarm(g);
  g.frames(2);
  VatTrangTri* again = deco("trangtri70");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->checkXayDung) << "construction is not saved: it comes back complete";
  EXPECT_LT(again->node()->localScale().x, 0) << "still mirrored";
  EXPECT_FLOAT_EQ(again->node()->position().x, at.x);
  EXPECT_FLOAT_EQ(again->node()->position().y, at.y);
  EXPECT_TRUE(g.visible("trangtri70/Picture"));
}

TEST_F(Decorations, DemolitionGivesBackTheDollarPriceLessTenEvenWhenBoughtWithCoins) {
  for (int id : {0, 5}) {
    SCOPED_TRACE(id);
    std::string name = "trangtri" + std::to_string(id) + "0";
    buy(id, false);
    g.click("DialogDiChuyen/btnYes");
    // xaynhanh ends the building time early, and the tap then reveals the finished piece. The
    // waits let both steps play out before the hold that starts the demolition.
    find(name)->send("xaynhanh");
    g.wait(1.1);
    g.run("tap " + name);
    g.wait(2.5);
    // Balances are read after the purchase and the reveal, so the differences below show the
    // demolition alone.
    int usd = amount(Items::Usd), coin = amount(Items::Coin);
    ASSERT_TRUE(g.run("hold " + name + " 1.2")) << g.takeErrors();
    ASSERT_TRUE(DialogMove::isOpen);
    g.click("DialogDiChuyen/btnDelete");
    ASSERT_TRUE(DialogPhaHuy::instance->isShown());
    int refund = std::max(0, row(id).giamuausd - 10);
    EXPECT_EQ(g.query("text DialogPhaHuy/Panel/Money/Value"), DialogPhaHuy::signedText(refund));
    g.click("DialogPhaHuy/Panel/btnYes");
    g.frames(1);
    EXPECT_EQ(amount(Items::Usd) - usd, refund);
    EXPECT_EQ(amount(Items::Coin), coin);
    EXPECT_EQ(find(name), nullptr);
    // The saved position goes with the object, so the restart below finds nothing to rebuild it
    // from.
    EXPECT_FALSE(prefs().hasKey("x" + name));
    EXPECT_EQ(prefs().getInt("sltrangtri" + std::to_string(id)), 1) << "the counter is never lowered";
  }
  g.restart(1);
  untilFarm(g);
  g.frames(2);
  EXPECT_EQ(find("trangtri00"), nullptr) << "not rebuilt at the next start";
  EXPECT_EQ(find("trangtri50"), nullptr);
}

TEST_F(Decorations, ATapOpensTheDetailAndSelectsItForTheInfoTable) {
  buy(4);
  g.click("DialogDiChuyen/btnYes");
  find("trangtri40")->send("xaynhanh");
  g.wait(1.1);
  g.run("tap trangtri40");  // the reveal
  g.wait(2.5);
  ASSERT_FALSE(deco("trangtri40")->checkXayDung);
  // The first tap was used up by the reveal, so it takes this second one to open the detail.
  ASSERT_TRUE(g.run("tap trangtri40")) << g.takeErrors();
  g.frames(1);
  EXPECT_TRUE(Detail::instance->isShown());
  EXPECT_EQ(Detail::instance->txtName->text(), QVRLanguage::mmmTranslation(row(4).name));
  EXPECT_EQ(DialogInfo::instance->tenOB, "trangtri40");
  EXPECT_EQ(DialogInfo::instance->loai, DialogInfo::Loai::trangtri);
  EXPECT_EQ(DialogInfo::instance->id, 4);
}

// Every picture of a decoration sorts by its own height, so a piece in front covers one behind.
TEST_F(Decorations, EachPieceSortsByItsOwnHeight) {
  buy(5);
  g.click("DialogDiChuyen/btnYes");
  eng::Node* picture = find("trangtri50")->child(placeable_child::kPicture);
  // With a single piece, the loop below could not tell sorting by piece from sorting by the whole
  // decoration.
  ASSERT_GT(picture->childCount(), 1u);
  for (const auto& piece : picture->children()) {
    auto* sprite = piece->getComponent<eng::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sortingLayer(), eng::SortingLayer::Default);
    EXPECT_EQ(sprite->sortingOrder(), drawOrder(piece->position().y)) << piece->name();
  }
}

// The flower bed's flowers twitch now and then, one at a time; the castle stands still.
TEST_F(Decorations, LivingPiecesTwitchAndStonesDoNot) {
  // These two checks guard the choice of rows: if the catalogue changed them, the test would stop
  // here and not fail later for an unclear reason.
  ASSERT_TRUE(row(0).trangtri.twitch);
  ASSERT_FALSE(row(9).trangtri.twitch);
  player().mmmItemSet(Items::Usd, 100000);
  for (int id : {0, 9}) {
    // The view moves to free ground before each purchase, so the second decoration is not put down
    // on the first.
    lookAtFreeGround();
    buy(id);
    g.click("DialogDiChuyen/btnYes");
    ASSERT_TRUE(prefs().hasKey("xtrangtri" + std::to_string(id) + "0")) << id;
  }
  g.restart(1);  // both come back complete
  untilFarm(g);
  g.frames(2);
  g.run("send UIDaily mmmClose");
  for (int id : {0, 9}) ASSERT_NE(find("trangtri" + std::to_string(id) + "0"), nullptr) << id;
  int twitches = 0;
  for (int t = 0; t < 60 * 8; ++t) {
    g.frames(1);
    for (int id : {0, 9}) {
      eng::Node* picture = find("trangtri" + std::to_string(id) + "0")->child(placeable_child::kPicture);
      int playing = 0;
      for (const auto& piece : picture->children())
        if (auto* player = piece->getComponent<eng::Animator>();
            player && player->isPlaying(RandomAnim::kClip))
          ++playing;
      ASSERT_LE(playing, id == 0 ? 1 : 0) << id;
      // This adds up playing pieces over the frames, not separate twitches: a clip that runs for
      // 10 frames adds 10. The total is therefore only tested for being above 0 after the 480
      // frames.
      twitches += playing;
    }
  }
  EXPECT_GT(twitches, 0);
}

}  // namespace
}  // namespace game::test
