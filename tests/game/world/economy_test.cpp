/*
 * Tests the farm's economy in a running game: experience and level-ups with their gifts, the
 * dialog that presents them, the boat's first cargo at level 10, and the currency counters with
 * their HUD texts. Most level tests set the stored progress, call TangKinhNghiem and read the
 * result back from the player's items, the preference keys and the dialog. A level-up opens the
 * dialog, which stays open until it is closed, so tests that look at several levels close it in
 * between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_rect.h"
#include "game/core/Catalogues.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/DialogLenLV.h"
#include "game/world/LevelUnlocks.h"
#include "game/world/LevelledCatalogue.h"
#include "game/world/WorldData.h"
#include "game/world/world_steps.h"

namespace game {
namespace {

using test::WorldGame;

// The three values belong together: a level-up is decided by the stored requirement and not worked
// out from the level, which lets a test pair level 40 with a requirement of 100.
void setExperience(PlayerInfo& p, int level, int exp, int max) {
  p.mmmItemSet(Items::Level, level);
  p.mmmItemSet(Items::KinhNghiem, exp);
  p.mmmItemSet(Items::KinhNghiemMax, max);
}

// A level-up subtracts the old requirement and carries the rest over, even when the rest would pay
// for another level. From 0 of 30, adding 100 gives level 2 with 70 of 45; a further call adding 0
// then gives level 3 with 70 - 45 = 25 of 60.
TEST(Economy, ExperienceRaisesOneLevelAtMostPerCall) {
  WorldGame g;
  test::untilFarm(g);
  // The growth of the requirement depends on the level being left: 15 for levels 1 to 4, 100 for 5
  // to 9, 200 for 10 to 14, 300 for 15 to 19 and 500 at 20. The rows stand on both sides of each
  // change, for example 75 to 90 when leaving level 4 and 90 to 190 when leaving level 5.
  struct Case {
    int level, exp, max, add;
    int wantLevel, wantExp, wantMax;
  } cases[] = {
      {1, 0, 30, 40, 2, 10, 45},        {1, 0, 30, 100, 2, 70, 45},        {2, 70, 45, 0, 3, 25, 60},
      {1, 10, 30, 5, 1, 15, 30},        {1, 0, 30, 30, 2, 0, 45},          {4, 70, 75, 5, 5, 0, 90},
      {5, 0, 90, 95, 6, 5, 190},        {9, 0, 490, 490, 10, 0, 590},      {10, 0, 590, 600, 11, 10, 790},
      {14, 0, 1390, 1390, 15, 0, 1590}, {15, 0, 1590, 1600, 16, 10, 1890}, {19, 0, 2790, 2790, 20, 0, 3090},
      {20, 0, 3090, 3095, 21, 5, 3590},
  };
  for (const Case& c : cases) {
    setExperience(g.player(), c.level, c.exp, c.max);
    // The totals keep growing over the cases, so the bonus is measured as a difference.
    int coins = g.amount(Items::Coin), dollars = g.amount(Items::Usd);
    g.manager().TangKinhNghiem(c.add);
    bool levelled = c.wantLevel > c.level;
    EXPECT_EQ(g.amount(Items::Level), c.wantLevel) << c.level << " +" << c.add;
    EXPECT_EQ(g.amount(Items::KinhNghiem), c.wantExp) << c.level << " +" << c.add;
    EXPECT_EQ(g.amount(Items::KinhNghiemMax), c.wantMax) << c.level << " +" << c.add;
    EXPECT_EQ(g.manager().dialogLenLV->isShown(), levelled) << c.level << " +" << c.add;
    EXPECT_EQ(g.amount(Items::Coin) - coins, levelled ? 5 : 0) << c.level;
    EXPECT_EQ(g.amount(Items::Usd) - dollars, levelled ? 200 : 0) << c.level;
    // Closed here so that isShown in the next case can only come from that case's own level-up.
    g.manager().dongDialogLenLv();
  }
}

TEST(Economy, RequirementsFromASeededFarm) {
  WorldGame g;
  test::untilFarm(g);
  std::vector<int> requirements;
  for (int n = 0; n < 8; ++n) {
    requirements.push_back(g.amount(Items::KinhNghiemMax));
    // Paying exactly the current requirement leaves no experience over, so each round gains one
    // level and eight rounds lead from level 1 to 9.
    g.manager().TangKinhNghiem(requirements.back());
  }
  EXPECT_EQ(requirements, (std::vector<int>{30, 45, 60, 75, 90, 190, 290, 390}));
  EXPECT_EQ(g.amount(Items::Level), 9);
}

TEST(Economy, LevelGiftsIgnoreTheStorageCapacity) {
  WorldGame g;
  test::untilFarm(g);
  eng::Prefs& prefs = g.prefs();
  prefs.setInt("succhuamax", 200);
  // The barn is full, 200 of 200, so a gift that respected the capacity could not raise the count
  // to 210.
  prefs.setInt("succhua", 200);
  int landMax = prefs.getInt("mothemdatmax"), landLevel = prefs.getInt("levelmodat");
  setExperience(g.player(), 2, 40, 45);
  // 40 + 5 meets the requirement of 45 exactly, which is enough for the level.
  g.manager().TangKinhNghiem(5);
  EXPECT_EQ(g.amount(Items::Level), 3);
  EXPECT_EQ(prefs.getInt("slsanphamnhamay18"), 10);
  EXPECT_EQ(prefs.getInt("succhua"), 210);
  EXPECT_EQ(prefs.getInt("mothemdatmax"), landMax + 1);
  EXPECT_EQ(prefs.getInt("levelmodat"), landLevel + 1);
  // Level 4 gives no goods.
  g.manager().TangKinhNghiem(g.amount(Items::KinhNghiemMax));
  EXPECT_EQ(g.amount(Items::Level), 4);
  EXPECT_EQ(prefs.getInt("succhua"), 210);
}

TEST(Economy, TheLevelDialogListsTheLevelsUnlocks) {
  WorldGame g;
  test::untilFarm(g);
  DialogLenLV& dialog = *g.manager().dialogLenLV;
  EXPECT_EQ(g.query("visible DialogLenLV/Bg"), "0");
  g.manager().TangKinhNghiem(30);
  EXPECT_EQ(g.query("visible DialogLenLV/Bg"), "1");
  EXPECT_EQ(dialog.txtLevel->text(), "2");
  // The count from level 2 is the reference: at level 41 the number in the title changes while the
  // list keeps this length.
  size_t listed = dialog.unlockCount();
  g.frames(1);
  // From level 32 on the list is left as it was.
  setExperience(g.player(), 40, 0, 100);
  g.manager().TangKinhNghiem(100);
  EXPECT_EQ(dialog.txtLevel->text(), "41");
  EXPECT_EQ(dialog.unlockCount(), listed);
  EXPECT_TRUE(g.run("click DialogLenLV/btnOk"));
  EXPECT_EQ(g.query("visible DialogLenLV/Bg"), "0");
}

// The entries after the fixed coin and dollar bonus, as "picture|label|name".
std::vector<std::string> listedUnlocks(const DialogLenLV& dialog) {
  std::vector<std::string> entries;
  for (size_t k = 2; k < dialog.content->childCount(); ++k) {
    eng::Node* entry = dialog.content->child(k);
    // An entry marked for destruction can still be among the children; reading it would mix an
    // earlier level's list into this one.
    if (entry->destroyPending()) continue;
    entries.push_back(entry->find("Slot/Icon")->getComponent<eng::Image>()->sprite() + "|" +
                      entry->find("Slot/Text")->getComponent<eng::Text>()->text() + "|" +
                      entry->find("Name/Text")->getComponent<eng::Text>()->text());
  }
  return entries;
}

// Each gift is shown with the picture and name of the good the barn receives, and "New" marks
// exactly the crops, orchards, pens and buildings whose unlock level this is.
TEST(Economy, TheLevelDialogShowsTheRealGiftAndWhatTheLevelUnlocks) {
  WorldGame g;
  test::untilFarm(g);
  const Catalogues& catalogues = *Catalogues::mIns;
  const auto* goods = catalogues.get<ShownCatalogue>(CatalogueKind::SanPhamNhaMay);
  ASSERT_NE(goods, nullptr);
  // Builds the wanted list from the catalogues themselves. The comparison is sensitive to order:
  // the gift first, then the kinds in the order of the loop below, each in row order.
  auto expectedAt = [&](int level, int gift) {
    std::vector<std::string> entries;
    if (gift >= 0)
      entries.push_back(goods->iconOf(gift) + "|+10|" + QVRLanguage::mmmTranslation(goods->nameOf(gift)));
    for (CatalogueKind kind : {CatalogueKind::NongSan, CatalogueKind::CayLauNam, CatalogueKind::VatNuoi,
                               CatalogueKind::CongTrinh, CatalogueKind::TrangTri}) {
      const auto* rows = catalogues.get<LevelledCatalogue>(kind);
      // A kind without a catalogue gives a null pointer and adds no entries.
      for (int row = 0; rows && row < rows->rowCount(); ++row)
        if (rows->capmo(row) == level)
          entries.push_back(rows->iconOf(row) + "|" + QVRLanguage::mmmTranslation("New") + "|" +
                            QVRLanguage::mmmTranslation(rows->nameOf(row)));
    }
    return entries;
  };
  struct Case {
    int level, gift;  // the factory good given, -1 for none
  } cases[] = {{2, 12}, {3, 18}, {4, -1}, {6, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Starts one level below with nothing gained, so adding 100 lands exactly on the level of the
    // case.
    setExperience(g.player(), c.level - 1, 0, 100);
    // For a gift of -1 the value read here is not used.
    int stock = g.prefs().getInt("slsanphamnhamay" + std::to_string(c.gift));
    g.manager().TangKinhNghiem(100);
    ASSERT_EQ(g.amount(Items::Level), c.level);
    EXPECT_EQ(listedUnlocks(*g.manager().dialogLenLV), expectedAt(c.level, c.gift));
    if (c.gift >= 0) {
      EXPECT_EQ(g.prefs().getInt("slsanphamnhamay" + std::to_string(c.gift)), stock + 10)
          << "the barn receives the good pictured";
    }
    g.manager().dongDialogLenLv();
    g.frames(1);
  }
  // Guards the test itself: with catalogues that unlock nothing, the comparisons above would pass
  // without ever checking a "New" entry.
  EXPECT_FALSE(expectedAt(3, -1).empty()) << "the catalogues unlock something at level 3";
}

// A crop catalogue with a single row open at level 10, so the randomly filled cargo has a known
// crop, row 0.
class CropsUnlocking final : public LevelledCatalogue {
 public:
  int rowCount() const override { return 3; }
  int capmo(int row) const override {
    return row == 1 ? 12 : 5 * row + 1;
  }  // 1, 12, 11: only row 0 at level 10
};

// With no rows nothing of its kind can be chosen for the cargo, whatever capmo returns.
class NothingUnlocking final : public LevelledCatalogue {
 public:
  int rowCount() const override { return 0; }
  int capmo(int) const override { return 1; }
};

// Puts the farm back to level 9 first, so the step to level 10 can be taken more than once in a
// test; 490 is the requirement at level 9.
void reachLevelTen(WorldGame& g) {
  setExperience(g.player(), 9, 0, 490);
  g.manager().TangKinhNghiem(490);
  g.manager().dongDialogLenLv();
}

// However long a level's list, every entry stands inside the panel, on the screen, none over
// another (a level with four unlocks once put its last entry below the panel, under the button).
TEST(Economy, TheLevelDialogKeepsEveryEntryInsideItsPanel) {
  WorldGame g;
  test::untilFarm(g);
  DialogLenLV& dialog = *g.manager().dialogLenLV;
  eng::Vec2 window = g.engine().platform().windowSize();
  auto screenRectOf = [window](eng::Node* node) {
    std::optional<eng::Rect> box = node->getComponent<eng::UiRect>()->screenRect(window);
    EXPECT_TRUE(box.has_value()) << node->name();
    // A missing rectangle has already been recorded as a failure; the empty one lets the remaining
    // checks run.
    return box.value_or(eng::Rect{});
  };
  auto inside = [](const eng::Rect& in, const eng::Rect& out) {
    // Half a unit of tolerance on each side absorbs rounding in the layout.
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
           in.y + in.h <= out.y + out.h + 0.5f;
  };
  for (size_t unlocks : {0u, 3u, 4u, 7u, 12u, 20u}) {
    SCOPED_TRACE(std::to_string(unlocks) + " unlocks");
    // The list is replaced before Show, which builds the entries from it, so any length can be
    // tried without a catalogue that has so many unlocks.
    dialog.setUnlocks(std::vector<ItemLv>(unlocks, ItemLv{"emoji:🌽", 0, "corn"}));
    dialog.Show(2);
    g.frames(2);
    const eng::Rect panel = screenRectOf(dialog.content->parent()), screen{0, 0, window.x, window.y};
    EXPECT_TRUE(inside(panel, screen)) << "the panel runs off the screen";
    std::vector<eng::Rect> entries;
    for (size_t k = 0; k < dialog.content->childCount(); ++k) {
      eng::Node* entry = dialog.content->child(k);
      if (entry->destroyPending() || !entry->activeInHierarchy()) continue;
      const eng::Rect box = screenRectOf(entry);
      EXPECT_TRUE(inside(box, panel)) << "entry " << k << " stands outside the panel";
      // Two entries collide only when they cross by more than half a unit on both axes, so
      // neighbours that merely touch pass.
      for (const eng::Rect& other : entries)
        EXPECT_FALSE(box.x < other.x + other.w - 0.5f && other.x < box.x + box.w - 0.5f &&
                     box.y < other.y + other.h - 0.5f && other.y < box.y + box.h - 0.5f)
            << "entry " << k << " covers another";
      entries.push_back(box);
    }
    // The coin and dollar bonuses come on top of the unlocks, so 0 gives 2 entries and 20 gives
    // 22. This also catches entries that were left out or hidden, which the loop above skips.
    EXPECT_EQ(entries.size(), unlocks + 2);
    dialog.Hide();
  }
}

TEST(Economy, LevelTenFillsTheBoatOnceAndUnlocksThePier) {
  WorldGame g;
  test::untilReturningFarm(g);
  // The catalogues must be in place before level 10 is reached, because the cargo is chosen at
  // that moment.
  Catalogues::mIns->add(CatalogueKind::NongSan, std::make_unique<CropsUnlocking>());
  Catalogues::mIns->add(CatalogueKind::CayLauNam, std::make_unique<NothingUnlocking>());
  Catalogues::mIns->add(CatalogueKind::VatNuoi, std::make_unique<NothingUnlocking>());
  ASSERT_NE(g.scene().find("BenTau"), nullptr) << "the pier stands in every farm";
  EXPECT_FALSE(g.prefs().hasKey("loaihang0"));

  test::OpProbe* pier = test::probe(g, "BenTau", "bat");
  reachLevelTen(g);
  for (int i = 0; i < 5; ++i) {
    std::string slot = std::to_string(i);
    EXPECT_EQ(g.prefs().getInt("loaihang" + slot), 0) << slot;  // only crops are in this farm's catalogues
    EXPECT_EQ(g.prefs().getInt("idhang" + slot), 0) << slot;    // the one crop unlocked at level 10
    // The amount is random, so only its range of 10 to 19 can be checked.
    EXPECT_GE(g.prefs().getInt("slhang" + slot), 10) << slot;
    EXPECT_LE(g.prefs().getInt("slhang" + slot), 19) << slot;
  }
  EXPECT_EQ(pier->calls, 1);
  // Gives the camera time to travel to the boats.
  g.wait(1.05);
  eng::Node* boats = g.scene().find("ControlThuyen");
  ASSERT_NE(boats, nullptr);
  EXPECT_NEAR(g.engine().mainCamera()->node()->position().x, boats->position().x, 1e-3);
  ASSERT_NE(g.scene().find("thongBao"), nullptr);
  EXPECT_EQ(eng::ui::textOf(*g.scene().find("thongBao")), QVRLanguage::mmmTranslation("Unlocked Pier"));

  // 99 lies outside the range of a fresh cargo, so a second filling could not go unnoticed. The
  // pier is still told a second time.
  g.prefs().setInt("slhang0", 99);
  reachLevelTen(g);
  EXPECT_EQ(g.prefs().getInt("slhang0"), 99) << "a second level 10 keeps the cargo";
  EXPECT_EQ(pier->calls, 2);
}

TEST(Economy, CurrenciesAddAndRefreshTheHud) {
  WorldGame g;
  test::untilFarm(g);
  g.manager().TangUsd(-250);
  g.manager().TangCoin(7);
  g.manager().tangCongNhan(-3);
  g.manager().tangKho(4);
  // The results follow from the new farm's 1000 dollars, 50 coins, 10 workers and 5 stored goods,
  // for example 1000 - 250 = 750.
  EXPECT_EQ(g.amount(Items::Usd), 750);
  EXPECT_EQ(g.amount(Items::Coin), 57);
  EXPECT_EQ(g.amount(Items::Congnhan), 7);
  EXPECT_EQ(g.prefs().getInt("succhua"), 9);
  EXPECT_EQ(g.query("text Usd"), "750");
  EXPECT_EQ(g.query("text Coin"), "57");
  EXPECT_EQ(g.query("text CongNhan"), "7");
}

}  // namespace
}  // namespace game
