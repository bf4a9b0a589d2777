/*
 * Checks the dialog that a tap on a hungry pen opens: the feed it selects, the stock and yields it
 * shows, and which feeds it lets through. Choosing a feed and giving it are separate steps, so a
 * locked feed is stopped at the choice and a feed of another kind only at the feeding button. The
 * last test follows the same tap into the info table, which takes its subject from the pen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/factories/DialogInfo.h"
#include "game/livestock/DialogChoVatNuoiAn.h"
#include "game/livestock/pen_steps.h"

namespace game::test {
namespace {

constexpr const char* kDialog = "DialogChoVatNuoiAn/bg";
// Ends in a slash because the tests append the name of the row they read.
constexpr const char* kMeal = "DialogChoVatNuoiAn/bg/bg/Meal/";

// Adds short access to the dialog's single instance, which must exist before either helper is
// called, since the pointer is not checked.
class FeedingDialog : public PenFarm {
 protected:
  DialogChoVatNuoiAn& dialog() { return *DialogChoVatNuoiAn::instance; }
  std::string feedIcon(int k) { return dialog().mangIcon[size_t(k)]->sprite(); }
};

TEST_F(FeedingDialog, AHungryPensTapShowsItsOwnFeedAndWhatAMealGivesAtItsLevel) {
  // Level 3 adds 2 to the product and the manure, while the feed needed and the experience stay
  // the same at every level.
  int level = 3;
  savedPen("doi", level);
  stockFeed(7);
  tap();
  ASSERT_TRUE(g.visible(kDialog));
  EXPECT_EQ(dialog().idthucan, kCow);
  EXPECT_EQ(g.text("DialogChoVatNuoiAn/bg/bg/txtName"),
            QVRLanguage::mmmTranslation(cow().nameThucan) + " ( 7/" +
                std::to_string(prefs().getInt("succhuamax")) + " )")
      << "the stock is shown against the barn, not against the 5 a meal needs";
  EXPECT_EQ(g.text(std::string(kMeal) + "ThucAn/Value"), "5");
  EXPECT_EQ(g.text(std::string(kMeal) + "SanPham/Value"), std::to_string(cow().sanluong + 2));
  EXPECT_EQ(g.text(std::string(kMeal) + "Phan/Value"), std::to_string(cow().sanluongphan + 2));
  EXPECT_EQ(g.text(std::string(kMeal) + "Exp/Value"), std::to_string(cow().exp));
}

// A locked feed is refused with its unlock level; another kind's feed is refused at the button.
TEST_F(FeedingDialog, OnlyThePensOwnUnlockedFeedFeedsIt) {
  savedPen();
  stockFeed(5);
  const std::vector<VatNuoi>& kinds = DataVatNuoi::mmmGet()->data;
  int lockedKind = 5;
  // One level below what this feed needs, the nearest value at which it is still locked. Feeds
  // with a lower or equal requirement remain open, which the loop checks by icon.
  player().mmmItemSet(Items::Level, kinds[size_t(lockedKind)].capmo - 1);
  tap();
  for (int k = 0; k < DialogChoVatNuoiAn::kFeeds; ++k) {
    SCOPED_TRACE(k);
    bool locked = kinds[size_t(k)].capmo > amount(Items::Level);
    EXPECT_EQ(feedIcon(k), locked ? kinds[size_t(k)].iconThucanLock : kinds[size_t(k)].iconThucAn);
  }
  g.click("DialogChoVatNuoiAn/Feeds/ThucAn/btnThucAn" + std::to_string(lockedKind));
  EXPECT_EQ(dialog().idthucan, kCow) << "the choice stays";
  EXPECT_EQ(textShownCount(QVRLanguage::mmmTranslation(kinds[size_t(lockedKind)].nameThucan) + " " +
                           QVRLanguage::mmmTranslation("unlockwhenrealevel") + " " +
                           std::to_string(kinds[size_t(lockedKind)].capmo)),
            1);
  g.click("DialogChoVatNuoiAn/bg/bg/btnChoAn");
  EXPECT_EQ(state(), "an") << "the pen's own feed still feeds it";

  // Makes the pen hungry again for the second half, where the feed is unlocked but belongs to
  // another kind.
  prefs().setString("trangthaichuong00", "doi");
  stockFeed(5);
  g.wait(3.5);
  tap();
  g.click("DialogChoVatNuoiAn/Feeds/ThucAn/btnThucAn1");
  ASSERT_EQ(dialog().idthucan, 1);
  // The right feed is in stock and the pen is hungry, so the wrong choice is the only ground for
  // refusal; stock and state must both stay as they are.
  int before = noticeCount("petscannoteatthisfood");
  g.click("DialogChoVatNuoiAn/bg/bg/btnChoAn");
  EXPECT_GT(noticeCount("petscannoteatthisfood"), before);
  EXPECT_EQ(feed(), 5);
  EXPECT_EQ(state(), "doi");
}

TEST_F(FeedingDialog, WhileTheTutorialRunsOnlyDongCloses) {
  savedPen();
  tap();
  ASSERT_TRUE(g.visible(kDialog));
  // Set only after the dialog is open, so that the tutorial step affects the closing and not the
  // tap.
  player().mmmItemSet(Items::HuongDan, 31);
  // Close gives way to the tutorial and leaves the dialog up; dong closes it regardless.
  dialog().Close();
  EXPECT_TRUE(g.visible(kDialog));
  dialog().dong();
  EXPECT_FALSE(g.visible(kDialog));
}

TEST_F(FeedingDialog, ThePensInfoTableShowsItsMealAndYieldsByLevel) {
  savedPen("doi", 2);
  tap();
  ASSERT_EQ(DialogInfo::instance->loai, DialogInfo::Loai::chuongvatnuoi);
  DialogInfo::instance->Open();
  eng::Node* panel = DialogInfo::instance->infochuong;
  ASSERT_TRUE(panel->activeInHierarchy());
  // The table lists every level, not just the pen's own 2. Product and manure grow by one a level,
  // so row 3 shows the catalogue's yield plus 2, while the feed stays at 5.
  for (int L = 1; L <= DialogInfo::kLevels; ++L) {
    SCOPED_TRACE(L);
    EXPECT_EQ(DialogInfo::rowText(panel, L, 1)->text(), "-5");
    EXPECT_EQ(DialogInfo::rowText(panel, L, 3)->text(), "+" + std::to_string(cow().sanluong + L - 1));
    EXPECT_EQ(DialogInfo::rowText(panel, L, 4)->text(), "+" + std::to_string(cow().sanluongphan + L - 1));
    EXPECT_EQ(DialogInfo::rowText(panel, L, 5)->text(), "+" + std::to_string(cow().exp));
  }
}

}  // namespace
}  // namespace game::test
