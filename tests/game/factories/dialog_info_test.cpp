/*
 * Checks the information dialog, which shows a table for each kind of object with rows by level,
 * against the catalogues the game uses. A test selects an object by name, kind and id, opens the
 * dialog, and reads texts and tints back from the panel of that kind. The object's saved level
 * decides which row is tinted, so it is set before opening. Browsing changes the crop or recipe on
 * show but not the object, so the tint stays where it was. Later tests reach the dialog through
 * the info buttons of other dialogs and fill a table through a registered panel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/touch_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build/DataCongTrinh.h"
#include "game/factories/DialogInfo.h"
#include "game/factories/dialog_steps.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/Detail.h"
#include "game/ui/TimeTexts.h"
#include "game/world/DialogTimeXay.h"

namespace game::test {
namespace {

using Loai = DialogInfo::Loai;

class DialogInfoTest : public PlotFarm {
 protected:
  DialogInfo& info() { return *DialogInfo::instance; }
  void open(const std::string& name, Loai kind, int id) {
    // The selection has to come first: Open takes no arguments and shows whatever object was
    // selected last.
    info().SelectOB(name, int(kind), id);
    ASSERT_TRUE(g.run("send DialogInfo Open")) << g.takeErrors();
    g.frames(1);
  }
  eng::Node* panel(Loai kind) { return info().panelOf(kind); }
  // The texts of the row of level L, from text 1 on.
  std::vector<std::string> row(Loai kind, int level) {
    std::vector<std::string> texts;
    // Stops at the first index without a text, so comparing the result with an expected list also
    // checks how many texts the row has.
    for (int t = 1; eng::Text* text = DialogInfo::rowText(panel(kind), level, t); ++t)
      texts.push_back(text->text());
    return texts;
  }
  eng::Color rowTint(Loai kind, int level) {
    // The level serves directly as the child index. Child 0 is not the row of a level, which is
    // why loops over the rows start at 1.
    return panel(kind)->child(size_t(level))->getComponent<eng::Image>()->color();
  }
  // The levels whose rows are tinted as the object's own.
  std::vector<int> tinted(Loai kind) {
    // Collects all tinted rows instead of the first, so a tint left over from another object shows
    // up as a second entry.
    std::vector<int> levels;
    for (int L = 1; L < int(panel(kind)->childCount()); ++L)
      if (rowTint(kind, L) == DialogInfo::kCurrentLevel) levels.push_back(L);
    return levels;
  }
  // Only the yield depends on the level: a crop yielding 2 shows "+4" at level 3, while price,
  // time and experience repeat in all rows.
  std::vector<std::string> cropRow(int crop, int level) {
    const NongSan& c = DataNongSan::mmmGet()->data[size_t(crop)];
    return {"-" + std::to_string(c.giamua), timeText(c.time), "+" + std::to_string(c.sanluong + level - 1),
            "+" + std::to_string(c.exp)};
  }
  bool panelShown(Loai kind) { return panel(kind)->activeSelf(); }
};

TEST_F(DialogInfoTest, APlotShowsItsCropByLevelWithItsOwnLevelTinted) {
  plant(3);
  g.prefs().setInt(std::string("lv") + kPlot, 2);
  open(kPlot, Loai::odat, 3);
  ASSERT_TRUE(info().isShown());
  EXPECT_TRUE(panelShown(Loai::odat));
  EXPECT_FALSE(panelShown(Loai::nhamay));
  const NongSan& crop = DataNongSan::mmmGet()->data[3];
  EXPECT_EQ(info().txtName->text(), QVRLanguage::mmmTranslation(crop.name));
  EXPECT_EQ(info().icon1->sprite(), crop.iconShop);
  EXPECT_EQ(info().icon2->sprite(), crop.iconShop);
  for (int L = 1; L <= DialogInfo::kLevels; ++L)
    EXPECT_EQ(row(Loai::odat, L), cropRow(3, L)) << "level " << L;
  EXPECT_EQ(tinted(Loai::odat), (std::vector<int>{2}));
  // The map must not move under an open dialog. Closing has to release the lock again, which a
  // later test checks.
  EXPECT_TRUE(g.engine().mainCamera()->node()->getComponent<eng::TouchCamera>()->locked());
}

TEST_F(DialogInfoTest, NextAndPrevBrowseTheCropsWithinTheCatalogueAndKeepThePlotsLevel) {
  g.prefs().setInt(std::string("lv") + kPlot, 4);
  open(kPlot, Loai::odat, 3);
  ASSERT_TRUE(g.run("click DialogInfo/Window/btnNext")) << g.takeErrors();
  g.frames(1);
  EXPECT_EQ(info().id, 4);
  EXPECT_EQ(row(Loai::odat, 1), cropRow(4, 1));
  // The crop has moved on from 3 to 4, but the tint follows the plot's saved level, which browsing
  // does not touch.
  EXPECT_EQ(tinted(Loai::odat), (std::vector<int>{4}));

  // Both ends of the catalogue are tried: Next on the last crop and Prev on crop 0 must stay put,
  // not wrap round or leave the range.
  int last = Catalogues::mmmRowCount(CatalogueKind::NongSan) - 1;
  open(kPlot, Loai::odat, last);
  info().Next();
  EXPECT_EQ(info().id, last);
  open(kPlot, Loai::odat, 0);
  info().Prev();
  EXPECT_EQ(info().id, 0);
  EXPECT_EQ(row(Loai::odat, 5), cropRow(0, 5));
}

TEST_F(DialogInfoTest, ASmallHouseGivesEightToTwentyFourWorkers) {
  g.prefs().setInt("lvcongtrinh10", 1);
  open("congtrinh10", Loai::nhadan, 0);
  EXPECT_TRUE(panelShown(Loai::nhadan));
  std::vector<std::string> workers;
  for (int L = 1; L <= DialogInfo::kLevels; ++L) workers.push_back(row(Loai::nhadan, L).at(0));
  // Each level adds 4 workers to the first 8, so level 5 gives 8 + 4 * 4 = 24.
  EXPECT_EQ(workers, (std::vector<std::string>{"8", "12", "16", "20", "24"}));
  const DataCongTrinh::CongTrinh& house = DataCongTrinh::mmmGet()->data[DataCongTrinh::kSmallHouse];
  EXPECT_EQ(info().txtName->text(), QVRLanguage::mmmTranslation(house.name));
  EXPECT_EQ(tinted(Loai::nhadan), (std::vector<int>{1}));
}

TEST_F(DialogInfoTest, AFactoryOpensOnItsFirstRecipeAndBrowsesToItsLast) {
  const int mill = DataCongTrinh::kFirstFactory;
  const auto& recipes = DataCongTrinh::mmmGet()->data[mill].vp;
  // With a single recipe the first would also be the last, and browsing could not be seen.
  ASSERT_GE(recipes.size(), 2u);
  // Leaves an index behind as if another recipe had been browsed to, so the check after opening
  // shows that it is reset.
  info().idspNhaMay = 1;
  open("congtrinh20", Loai::nhamay, mill);
  EXPECT_EQ(info().idspNhaMay, 0) << "opening starts at the first recipe";
  // Each level above the first takes 10 s off the production time, so level 5 is 40 s faster;
  // yield and experience stay the same. Captures by reference, so it reads the dialog as it stands
  // at each call.
  auto expectRecipe = [&](size_t r) {
    EXPECT_EQ(info().txtName->text(), QVRLanguage::mmmTranslation(recipes[r].namevp));
    EXPECT_EQ(DialogInfo::headerImage(panel(Loai::nhamay), 2)->sprite(), recipes[r].iconOpen);
    for (int L = 1; L <= DialogInfo::kLevels; ++L)
      EXPECT_EQ(row(Loai::nhamay, L),
                (std::vector<std::string>{timeText(recipes[r].timesanxuat - 10 * (L - 1)),
                                          "+" + std::to_string(recipes[r].sanluong),
                                          "+" + std::to_string(recipes[r].exp)}))
          << "recipe " << r << " level " << L;
  };
  expectRecipe(0);
  info().Prev();
  EXPECT_EQ(info().idspNhaMay, 0);
  // One step fewer than there are recipes, because the dialog already shows the first; this ends
  // exactly on the last.
  for (size_t r = 1; r < recipes.size(); ++r) info().Next();
  expectRecipe(recipes.size() - 1);
  // One step past the end must leave the last recipe selected.
  info().Next();
  EXPECT_EQ(info().idspNhaMay, int(recipes.size()) - 1);
}

TEST_F(DialogInfoTest, TheBarnAndKindsNotBuiltYetShowNoOtherKindsPanelAndCloseHidesEverything) {
  open("NhaKho", Loai::nhakho, 0);
  EXPECT_TRUE(info().isShown());
  // The barn's own panel is left out of the list, since only the panels of the other kinds have to
  // be hidden.
  for (Loai other :
       {Loai::odat, Loai::nhadan, Loai::nhamay, Loai::chuongvatnuoi, Loai::caylaunam, Loai::trangtri})
    EXPECT_FALSE(panelShown(other)) << " the barn shows " << int(other);
  // A decoration shows its own table and no other.
  open("trangtri00", Loai::trangtri, 0);
  for (Loai other :
       {Loai::odat, Loai::nhadan, Loai::nhamay, Loai::chuongvatnuoi, Loai::caylaunam, Loai::trangtri})
    EXPECT_EQ(panelShown(other), other == Loai::trangtri) << " a decoration shows " << int(other);
  // Opens a plot first, so that closing has a visible panel and a locked camera to undo.
  open(kPlot, Loai::odat, 0);
  ASSERT_TRUE(g.run("click DialogInfo/Window/btnClose")) << g.takeErrors();
  g.frames(1);
  EXPECT_FALSE(info().isShown());
  EXPECT_FALSE(panelShown(Loai::odat));
  EXPECT_FALSE(g.engine().mainCamera()->node()->getComponent<eng::TouchCamera>()->locked());
}

// Every dialog about an object has an info button that opens the table of that object.
TEST_F(DialogInfoTest, TheInfoButtonsOpenTheTableOfTheObjectOnShow) {
  // Two minutes of growth keep the crop unripe while the case runs, so tapping the plot opens the
  // remaining-time dialog.
  int crop = cropGrowing(120);
  ASSERT_GE(crop, 0);
  // The cases share one farm and their order matters: the planting dialog comes while the plot is
  // still empty, and the next case then plants on it. The expected id is the crop selected or
  // growing there, and 0 for the barn.
  struct Case {
    const char* what;
    std::function<void()> openSource;
    const char* button;
    Loai kind;
    const char* name;
    int id;
  } cases[] = {
      {"planting dialog",
       [&] { ASSERT_TRUE(g.run(std::string("send DialogTrongNongSan HienDialogTrongNongSan ") + kPlot)); },
       "DialogTrongNongSan/Detail/btnInfo", Loai::odat, kPlot, 0},
      {"remaining-time dialog",
       [&] {
         plant(crop);
         ASSERT_TRUE(g.run(std::string("tap ") + kPlot));
         g.wait(0.6);
       },
       "DialogXemTime/bg/bg/btnInfo", Loai::odat, kPlot, crop},
      {"warehouse",
       [&] {
         ASSERT_TRUE(g.run("tap NhaKho"));
         g.wait(0.6);
       },
       "DialogKho/Window/Panel/btnInfo", Loai::nhakho, "NhaKho", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.openSource();
    g.frames(1);
    ASSERT_TRUE(g.run(std::string("click ") + c.button)) << g.takeErrors();
    g.frames(1);
    EXPECT_TRUE(info().isShown());
    EXPECT_EQ(int(info().loai), int(c.kind));
    EXPECT_EQ(info().tenOB, c.name);
    EXPECT_EQ(info().id, c.id);
    EXPECT_TRUE(panelShown(c.kind)) << "the table is on show";
    // The table is closed before the next case, which has to reach another dialog on the same
    // screen.
    ASSERT_TRUE(g.run("click DialogInfo/Window/btnClose")) << g.takeErrors();
    g.frames(1);
  }
  // The warehouse was the last case, so its table is still filled and can be read although the
  // dialog is closed.
  EXPECT_EQ(row(Loai::nhakho, 5), (std::vector<std::string>{"1000"})) << "the barn's capacity by level";
  EXPECT_EQ(tinted(Loai::nhakho), (std::vector<int>{1}));
}

TEST_F(DialogInfoTest, TheHousePopupOffersInfoOnlyForAnObjectWithATable) {
  Detail& popup = *Detail::instance;
  // The popup is given only the object's name, so kind and id are selected in the info dialog
  // beforehand.
  info().SelectOB("congtrinh10", int(Loai::nhadan), 0);
  struct Case {
    const char* object;
    // A named object without a table and an empty name must both hide the button.
    bool offered;
  } cases[] = {{"congtrinh10", true}, {"MainHouse", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    popup.Open("house", false, 1, c.object);
    g.frames(1);
    EXPECT_EQ(g.query("visible Detail/Card/btnInfo") == "1", c.offered);
    popup.Close();
  }
  popup.Open("house", false, 1, "congtrinh10");
  ASSERT_TRUE(g.run("click Detail/Card/btnInfo")) << g.takeErrors();
  g.frames(1);
  EXPECT_TRUE(info().isShown());
  EXPECT_TRUE(panelShown(Loai::nhadan));
  // Going on to the table also closes the popup, so the two are not open together.
  EXPECT_FALSE(popup.isShown());
}

TEST_F(DialogInfoTest, ARegisteredPanelFillsItsKindsTable) {
  // The callback receives the dialog and the panel of its kind, and writes the header through the
  // one and the row texts through the other.
  DialogInfo::registerPanel(Loai::trangtri, {[](DialogInfo& dialog, eng::Node* panel) {
                                               dialog.txtName->setText("bench");
                                               DialogInfo::rowText(panel, 1, 1)->setText("+7");
                                             },
                                             {}});
  g.prefs().setInt("lvtrangtri00", 1);
  open("trangtri00", Loai::trangtri, 0);
  EXPECT_TRUE(panelShown(Loai::trangtri));
  EXPECT_EQ(row(Loai::trangtri, 1), (std::vector<std::string>{"+7"}));
  // Asking for a row that is not there gives null, the same answer that ends the loop in row().
  EXPECT_EQ(DialogInfo::rowText(panel(Loai::trangtri), 2, 1), nullptr) << "a decoration has one row";
  EXPECT_EQ(tinted(Loai::trangtri), (std::vector<int>{1}));
  // The registration belongs to the class, not to this dialog, so an empty panel replaces the
  // callback before the test ends; otherwise a decoration opened later could still be filled with
  // the bench.
  DialogInfo::registerPanel(Loai::trangtri, {});
}

}  // namespace
}  // namespace game::test
