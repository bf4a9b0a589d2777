// The tutorial's orders: a new player who only follows the hand fills the first order and sends the
// truck; collecting the truck's payment ends the tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/orders/ControlXe.h"
#include "game/orders/DialogDonHang.h"
#include "game/orders/XeVang.h"
#include "game/world/tutorial_steps.h"

namespace game::test {
namespace {

constexpr int kOrderHouseStep = 13, kShopStep = 16;

TEST_F(TutorialGame, TheHandLeadsThroughTheFirstOrderAndTheTruckEndsTheTutorial) {
  ASSERT_TRUE(followUntil(kOrderHouseStep)) << "stuck at step " << tutorialStep();
  // Taken before the order is filled, for comparison with the end. If the barn holds 40 units and
  // the order needs 6 of a good with 4 in stock, adding 2 and removing 6 leaves 36, within the
  // limit; adding all 6 would leave 40 plus whatever else was added.
  int used = g.prefs().getInt("succhua");
  ASSERT_TRUE(followUntil(kShopStep)) << "stuck at step " << tutorialStep() << ", hand " << g.query("hand");
  std::vector<std::string> hands = handsInOrder();
  // Guards the next step, which would reach before the start of a shorter list.
  ASSERT_GE(hands.size(), 3u);
  std::vector<std::string> orderHands(hands.end() - 3, hands.end());
  eng::Node* house = g.scene().find("NhaCho");
  // The first target is computed from the house in the scene, so moving the building does not
  // break the test; the other two are named buttons.
  std::vector<std::string> expected = {worldHand(house->child(1)->position()), "ui:Oder1", "ui:btnShipping"};
  EXPECT_EQ(orderHands, expected);
  EXPECT_EQ(g.query("hand"), "ui:btnShop");
  EXPECT_EQ(g.query("truck"), "road");
  EXPECT_FALSE(DialogDonHang::instance->isOpen()) << "the truck's departure closes the board at step 16";
  EXPECT_LE(g.prefs().getInt("succhua"), used)
      << "the order's goods left the barn; only the shortfall was added";
  EXPECT_GE(g.prefs().getInt("succhua"), 0);

  // Two seconds beyond the trip length put the truck safely past its arrival.
  g.wait(ControlXe::instance->tripLength() + 2);
  ASSERT_EQ(g.query("truck"), "waiting");
  int usd = GameData::mPlayer()->mmmItemGetAmount(Items::Usd);
  ASSERT_TRUE(g.run("tap XeVang")) << g.takeErrors();
  EXPECT_GT(GameData::mPlayer()->mmmItemGetAmount(Items::Usd), usd);
  // The tutorial ends a moment after the collection, so its step and the hand are read only after
  // a pause.
  g.wait(1.5);
  EXPECT_EQ(tutorialStep(), 0);
  EXPECT_EQ(g.query("hand"), "");
}

}  // namespace
}  // namespace game::test
