/*
 * Exercises the dialog that asks before a placed object is removed: how refunds are written, which
 * rows appear for which kind of object, and that answering no leaves things as they were. The
 * dialog is reached in two ways, directly through its instance and through the delete button of
 * the move dialog while an object is being moved.
 */
#include <gtest/gtest.h>

#include "game/world/DialogPhaHuy.h"
#include "game/world/placeable_steps.h"

namespace game::test {
namespace {

TEST(DialogPhaHuyText, RefundsReadWithTheirSign) {
  EXPECT_EQ(DialogPhaHuy::signedText(4), "+4");
  EXPECT_EQ(DialogPhaHuy::signedText(0), "+0");
  EXPECT_EQ(DialogPhaHuy::signedText(-6), "-6");
}

using DialogPhaHuyTest = PlaceableFarm;

TEST_F(DialogPhaHuyTest, WorkersAreShownForBuildingsOnly) {
  using Loai = DialogPhaHuy::Loai;
  struct Case {
    Loai loai;
    int usd, workers;
    const char* money;
    const char* workersShown;  // empty: the row is hidden
  } cases[] = {{Loai::congtrinh, 90, 4, "+90", "+4"},
               {Loai::congtrinh, 40, -6, "+40", "-6"},
               {Loai::chuong, 140, 3, "+140", ""},
               {Loai::caylaunam, 20, 1, "+20", ""},
               {Loai::trangtri, 5, 0, "+5", ""}};
  for (const Case& c : cases) {
    // The kind alone decides whether the workers row appears: the chuong case brings 3 workers and
    // still hides it.
    DialogPhaHuy::instance->HienThongTin({c.loai, "emoji:🏭", c.usd, c.workers}, "congtrinh90");
    EXPECT_TRUE(DialogPhaHuy::instance->isShown());
    EXPECT_EQ(g.query("text DialogPhaHuy/Panel/Money/Value"), c.money);
    bool shown = *c.workersShown != '\0';
    EXPECT_EQ(g.query("visible DialogPhaHuy/Panel/Workers"), shown ? "1" : "0") << c.money;
    if (shown) {
      EXPECT_EQ(g.query("text DialogPhaHuy/Panel/Workers/Value"), c.workersShown);
    }
    EXPECT_EQ(DialogPhaHuy::instance->tendoiTuong, "congtrinh90");
    g.click("DialogPhaHuy/Panel/btnNo");
    EXPECT_FALSE(DialogPhaHuy::instance->isShown());
  }
}

TEST_F(DialogPhaHuyTest, CancellingKeepsTheObject) {
  built("congtrinh90", 8, 3);
  pickUp(*find("congtrinh90"));
  release(pictureOf(*find("congtrinh90")));
  // Read after the pick-up, so the later comparison covers just the delete click and the refusal.
  int usd = amount(Items::Usd);
  g.click("DialogDiChuyen/btnDelete");
  g.click("DialogPhaHuy/Panel/btnNo");
  g.frames(1);
  EXPECT_NE(scene().find("congtrinh90"), nullptr);
  // The position key must survive as well as the scene object, since placed objects are rebuilt
  // from their keys.
  EXPECT_TRUE(prefs().hasKey("xcongtrinh90"));
  EXPECT_EQ(amount(Items::Usd), usd);
  EXPECT_TRUE(DialogMove::isOpen) << "the move goes on";
}

}  // namespace
}  // namespace game::test
