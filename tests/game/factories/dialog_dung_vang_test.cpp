/*
 * Opens the yes/no question with a text, binds a counter to its yes button, and checks that yes
 * runs the bound action but leaves the dialog open, while no closes it without running anything.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/factories/DialogDungVang.h"
#include "game/storage/barn_steps.h"

namespace game::test {
namespace {

class DialogDungVangTest : public ::testing::Test {
 protected:
  void SetUp() override { untilSettledFarm(g); }

  bool shown() { return g.query("visible DialogDungVang/Panel") == "1"; }
  void click(const char* path) {
    ASSERT_TRUE(g.run(std::string("click ") + path)) << g.takeErrors();
    g.frames(1);
  }

  StorageGame g;
};

TEST_F(DialogDungVangTest, YesRunsWhatTheCallerBoundAndNoOnlyCloses) {
  EXPECT_FALSE(shown());
  int confirmed = 0;
  DialogDungVang& dialog = *DialogDungVang::instance;
  dialog.Open("Use 10 coins?");
  // Listeners add up on a button, so a caller clears the earlier ones before binding its own;
  // otherwise one yes would also run what was bound before.
  dialog.btnCo->removeAllListeners();
  dialog.btnCo->addListener([&confirmed] { ++confirmed; });
  g.frames(1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(g.text("DialogDungVang/Panel/txtThongBao"), "Use 10 coins?");
  EXPECT_EQ(g.engine().audio().effects().lastPlayed(), "click");

  click("DialogDungVang/Panel/btnCo");
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(shown()) << "the caller decides when the question is answered";

  click("DialogDungVang/Panel/btnKhong");
  EXPECT_FALSE(shown());
  // Still 1, so closing with no did not count as a yes.
  EXPECT_EQ(confirmed, 1);
}

}  // namespace
}  // namespace game::test
