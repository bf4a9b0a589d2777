/*
 * Exercises the daily calendar from opening through claiming to the start of a new week, and the
 * reader of its file. Two saved counters carry the state: the last day claimed and the last day
 * made available; the days between them are due. A claim pays all due days at once and then shows
 * the popup, whose button only dismisses it. Tests move the clock by restarting the game, and take
 * expected amounts from the loaded calendar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rewards/DailyCalendar.h"
#include "game/rewards/UIDaily.h"
#include "game/rewards/UIReward.h"
#include "game/rewards/rewards_steps.h"

namespace game::test {
namespace {

constexpr const char* kCalendar = "UIDaily/Main";
constexpr const char* kClaim = "UIDaily/Main/Panel/btnClaim";
constexpr const char* kPopup = "UIReward/Main";

class DailyTest : public RewardsFarm {
 protected:
  const DailyData& daily() { return player().mDailyData; }
  bool cellShows(int day, const char* marker) {
    return g.visible(std::string("UIDaily/Main/Panel/Day") + std::to_string(day) + "/" + marker);
  }
  // Reads the gift from the calendar in use, so the tests survive a change of amounts. A day
  // without that kind gives 0, which lets callers add up days freely.
  int dayAmount(int day, Items kind) {
    for (const UIDailyReward& d : DailyCalendar::current()->days)
      if (d.mDay == day)
        for (const PlayerItem& item : d.arrItems)
          if (item.mItems == kind) return item.mAmount;
    return 0;
  }
};

TEST_F(DailyTest, EachNewDayOpensTheCalendarWithOneMoreDayToClaim) {
  EXPECT_TRUE(g.visible(kCalendar)) << "the first day has a reward";
  // Nothing is claimed between the days, so the due days pile up: on day 3 the cells 1, 2 and 3
  // offer a claim and the rest do not.
  for (int day = 2; day <= 3; ++day) {
    SCOPED_TRACE(day);
    click("UIDaily/Main/Panel/btnClose");
    nextDay();
    EXPECT_TRUE(g.visible(kCalendar));
    EXPECT_EQ(daily().mDayActive, day);
    for (int d = 1; d <= DailyCalendar::kDays; ++d) {
      EXPECT_EQ(cellShows(d, "Claim"), d <= day) << "day " << d;
      EXPECT_FALSE(cellShows(d, "Claimed")) << "day " << d;
    }
  }
}

TEST_F(DailyTest, ThreeMissedDaysAreClaimedTogetherAndEachCellKeepsItsOwnGift) {
  nextDay();
  nextDay();
  int usd = amount(Items::Usd), coin = amount(Items::Coin);
  // Gifts of the same kind are merged: days giving 10, 20 and 30 dollars make one entry of 60. The
  // comparison is of whole vectors, so dollars must also come before coins.
  std::vector<PlayerItem> expected = {
      PlayerItem(Items::Usd, dayAmount(1, Items::Usd) + dayAmount(2, Items::Usd) + dayAmount(3, Items::Usd)),
      PlayerItem(Items::Coin,
                 dayAmount(1, Items::Coin) + dayAmount(2, Items::Coin) + dayAmount(3, Items::Coin))};
  click(kClaim);
  EXPECT_FALSE(g.visible(kCalendar));
  EXPECT_TRUE(g.visible(kPopup));
  EXPECT_EQ(UIReward::mIns->arrPlayerItems, expected) << "one entry per kind";
  // The balance is checked while the popup is still open, which proves that the claim itself pays.
  EXPECT_EQ(amount(Items::Usd), usd + expected[0].mAmount);
  EXPECT_EQ(amount(Items::Coin), coin + expected[1].mAmount);
  EXPECT_EQ(daily().mDayGet, 3);

  click("UIReward/Main/Panel/btnCollect");
  EXPECT_FALSE(g.visible(kPopup));
  EXPECT_EQ(amount(Items::Usd), usd + expected[0].mAmount) << "dismissing gives nothing more";
  ASSERT_TRUE(g.run("send UIDaily mmmOpen"));
  g.frames(2);
  for (int d = 1; d <= 3; ++d) EXPECT_TRUE(cellShows(d, "Claimed")) << d;
  // The cell must show day 3's own dollars, not the merged total the popup showed.
  EXPECT_EQ(g.query("text UIDaily/Main/Panel/Day3/Items/0/Text"), std::to_string(dayAmount(3, Items::Usd)));
  EXPECT_FALSE(g.visible(kClaim)) << "nothing left to claim today";
}

TEST_F(DailyTest, ASecondTapOrAnEmptyClaimGivesNothing) {
  int usd = amount(Items::Usd);
  ASSERT_TRUE(g.run("send UIDaily mmmClaim"));
  // The second message arrives before any frame has run, as a quick double tap would, and must
  // find day 1 already marked as claimed.
  ASSERT_TRUE(g.run("send UIDaily mmmClaim"));
  g.frames(2);
  EXPECT_EQ(amount(Items::Usd), usd + dayAmount(1, Items::Usd));
  click("UIReward/Main/Panel/btnCollect");
  ASSERT_TRUE(g.run("send UIDaily mmmOpen"));
  // Here the popup has been dismissed and no day is due, so this covers the empty claim as
  // distinct from the repeated one.
  ASSERT_TRUE(g.run("send UIDaily mmmClaim"));
  g.frames(2);
  EXPECT_FALSE(g.visible(kPopup));
  EXPECT_FALSE(g.visible(kCalendar)) << "an empty claim only closes";
  EXPECT_EQ(amount(Items::Usd), usd + dayAmount(1, Items::Usd));
}

TEST_F(DailyTest, AQuitWithThePopupOpenKeepsTheItems) {
  int usd = amount(Items::Usd);
  click(kClaim);
  ASSERT_TRUE(g.visible(kPopup));
  // Ten seconds later it is still the same day, so the calendar must stay closed, and the items
  // must come from the save.
  g.restart(10);
  ready();
  EXPECT_EQ(amount(Items::Usd), usd + dayAmount(1, Items::Usd));
  EXPECT_EQ(daily().mDayGet, 1);
  EXPECT_FALSE(g.visible(kCalendar)) << "the same day: nothing to claim";
}

TEST_F(DailyTest, TheSeventhDayWrapsToANewCycle) {
  // Six days claimed and seven available leave only the seventh due, without playing through a
  // week.
  player().mDailyData.mDayGet = 6;
  player().mDailyData.mDayActive = 7;
  int coin = amount(Items::Coin);
  ASSERT_TRUE(g.run("send UIDaily mmmOpen"));
  click(kClaim);
  EXPECT_EQ(amount(Items::Coin), coin + dayAmount(7, Items::Coin));
  click("UIReward/Main/Panel/btnCollect");
  // Both counters go back to 0, so the next day becomes day 1. Had they stayed at 7, the next day
  // would lie beyond the last cell.
  EXPECT_EQ(daily().mDayGet, 0) << "the claimed week is over";
  EXPECT_EQ(daily().mDayActive, 0);
  nextDay();
  EXPECT_EQ(daily().mDayActive, 1);
  EXPECT_TRUE(g.visible(kCalendar));
  EXPECT_TRUE(cellShows(1, "Claim"));
  EXPECT_FALSE(cellShows(2, "Claim"));
  EXPECT_FALSE(cellShows(7, "Claimed"));
}

TEST_F(DailyTest, TheSameDayOfTheNextMonthIsANewDay) {
  click("UIDaily/Main/Panel/btnClose");
  // The day of the month is 1 both times, so comparing that number alone would miss the change.
  // The long absence adds one day, not 31: the available day goes from 1 to 2.
  g.restart(31 * 86400);  // 1 January to 1 February
  ready();
  EXPECT_EQ(daily().mDayActive, 2);
  EXPECT_TRUE(g.visible(kCalendar));
}

TEST(DailyAfterTheTutorial, TheCalendarOpensOneSecondAfterTheTutorialEnds) {
  GameHarness g;
  untilFarm(g);
  g.wait(1);
  ASSERT_EQ(g.query("visible UIDaily/Main"), "0") << "a new player in the tutorial is not shown it";
  ASSERT_TRUE(g.run("send Manager XongHuongDan"));
  // The checks at 0.8 and 1.2 seconds enclose the one-second delay.
  g.wait(0.8);
  EXPECT_EQ(g.query("visible UIDaily/Main"), "0");
  g.wait(0.4);
  EXPECT_EQ(g.query("visible UIDaily/Main"), "1");
  EXPECT_EQ(g.query("visible UIDaily/Main/Panel/Day1/Claim"), "1");
}

TEST(DailyCalendarFile, BadCalendarsAreRefusedWithTheirField) {
  auto day = [](int d, const std::string& items) {
    return R"({"mDay": )" + std::to_string(d) + R"(, "arrItems": )" + items + "}";
  };
  // Builds six valid days and appends the given seventh, so a fault can only lie in that last
  // entry. Passing day 6 again gives a duplicate, and day 8 a number outside the week.
  auto week = [&](const std::string& seventh) {
    std::string days;
    for (int d = 1; d <= 6; ++d) days += day(d, R"([{"kind": "Usd", "amount": 10}])") + ",";
    return R"({"days": [)" + days + seventh + "]}";
  };
  struct Case {
    std::string text;
    const char* problem;  // empty: accepted
  } cases[] = {
      {week(day(7, R"([{"kind": "Coin", "amount": 20}])")), ""},
      {week(day(6, R"([{"kind": "Coin", "amount": 20}])")), "twice"},
      {week(day(8, R"([{"kind": "Coin", "amount": 20}])")), "mDay"},
      {week(day(7, R"([{"kind": "Level", "amount": 1}])")), "kind"},
      {week(day(7, R"([{"kind": "Coin", "amount": 0}])")), "amount"},
      {week(day(7, R"([{"kind": "Coin", "amount": 100001}])")), "amount"},
      {week(day(7, "[]")), "arrItems"},
      {R"({"days": []})", "7 days"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DailyCalendar calendar;
    auto error = DailyCalendar::parse("daily.json", c.text, calendar);
    // An empty problem marks the one valid calendar, which must also arrive with its seven days
    // filled in.
    if (std::string(c.problem).empty()) {
      EXPECT_FALSE(error) << error->message();
      EXPECT_EQ(calendar.days.size(), 7u);
    } else {
      ASSERT_TRUE(error);
      // The message must name the file as well as the field, so that a broken calendar can be
      // found from the message alone.
      EXPECT_NE(error->message().find("daily.json"), std::string::npos) << error->message();
      EXPECT_NE(error->message().find(c.problem), std::string::npos) << error->message();
    }
  }
}

}  // namespace
}  // namespace game::test
