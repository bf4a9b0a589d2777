/*
 * Drives a horizontal pager of four 400-wide pages with finger drags and page calls, and checks
 * which page it ends on and at what offset it rests. The fitted layout on the content makes it
 * 1600 units long, so page n rests at 400 * n. The page index changes at once on a page call while
 * the offset glides after it, so tests call settle() before comparing resting offsets.
 */
#include "engine/ui/paged_scroll_view.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/horizontal_layout.h"
#include "ui_world.h"

using namespace eng;

namespace {

// A 400x300 pager in the window's top-left corner with four pages side by side.
class PagedTest : public ::testing::Test {
 protected:
  PagedTest() {
    pager = makePagedScrollView(world.root(), "Pages", RectSpec::at(anchor::kTopLeft, {400, 300}));
    pager->content()->addComponent<HorizontalLayout>()->setFitContent(true);
    for (int i = 0; i < 4; ++i)
      pages.push_back(
          makePanel(pager->content(), "Page" + std::to_string(i), RectSpec::centered({400, 300}))->node());
  }
  // Two seconds at 60 frames a second, for the glide to finish.
  void settle() { world.frames(120); }

  UiWorld world;
  PagedScrollView* pager = nullptr;
  std::vector<Node*> pages;
};

}  // namespace

TEST_F(PagedTest, CountsPagesFromTheContent) {
  EXPECT_EQ(pager->pageCount(), 4);
  EXPECT_EQ(pager->pageIndex(), 0);
}

TEST_F(PagedTest, SlowReleaseSnapsToTheNearestPage) {
  struct Case {
    float dragLeft;
    int page;
  } cases[] = {{150, 0}, {250, 1}, {-100, 0}};
  for (const Case& c : cases) {
    // Each case starts from page 0, since the one before may have ended on page 1.
    pager->setPage(0, true);
    // Half a page is 200: a drag of 150 falls back to page 0, 250 goes on to page 1, and -100
    // pulls against the start.
    world.drag({380, 150}, {380 - c.dragLeft, 150}, 50);  // a few pixels a frame: no flick
    settle();
    EXPECT_EQ(pager->pageIndex(), c.page) << c.dragLeft;
    EXPECT_NEAR(pager->offset(), 400.f * float(c.page), 0.01) << c.dragLeft;
  }
}

TEST_F(PagedTest, QuickFlickTurnsThePageEvenWhenShort) {
  // 50 pixels a frame over a quarter of a page; released slowly, that distance would snap back.
  world.drag({300, 150}, {200, 150}, 2);
  settle();
  EXPECT_EQ(pager->pageIndex(), 1);
  EXPECT_NEAR(pager->offset(), 400, 0.01);
  world.drag({200, 150}, {300, 150}, 2);
  settle();
  EXPECT_EQ(pager->pageIndex(), 0);
}

TEST_F(PagedTest, NextAndPreviousTurnOnePageWithinTheEnds) {
  pager->previousPage();
  EXPECT_EQ(pager->pageIndex(), 0);
  // Two more calls than there are pages to turn: the index must stop at 3.
  for (int i = 0; i < 5; ++i) pager->nextPage();
  EXPECT_EQ(pager->pageIndex(), 3);
  settle();
  EXPECT_NEAR(pager->offset(), 1200, 0.01);
  pager->previousPage();
  world.frames(2);
  EXPECT_GT(pager->offset(), 800);  // gliding there, not jumping
  settle();
  EXPECT_EQ(pager->pageIndex(), 2);
  EXPECT_NEAR(pager->offset(), 800, 0.01);
}

TEST_F(PagedTest, PartialLastPageRestsAtTheEndOfTheContent) {
  UiRect::on(*pages[3]).setSize({200, 300});  // content 1400: the last page shows the last 400
  EXPECT_EQ(pager->pageCount(), 4);
  // Page 3 begins at 1200, but the offset can go no further than 1400 - 400 = 1000.
  pager->setPage(3);
  settle();
  EXPECT_NEAR(pager->offset(), 1000, 0.01);
}

TEST_F(PagedTest, DragAlongAnInnerListScrollsTheListAndAcrossTurnsThePage) {
  ScrollView* list = makeScrollView(pages[0], "List", RectSpec::fill(), ScrollView::Axis::Vertical);
  // 900 tall in a 300-tall page leaves the list 600 units to scroll.
  UiRect::on(*list->content()).setSize({0, 900});
  world.drag({200, 250}, {200, 150}, 10);
  EXPECT_GT(list->offset(), 50);
  EXPECT_NEAR(pager->offset(), 0, 0.01);
  world.drag({300, 150}, {200, 150}, 2);
  settle();
  EXPECT_EQ(pager->pageIndex(), 1);
}
