/*
 * Runs the farm's HUD in a started game and compares what it shows with the player's stored
 * amounts. Tests write items to the store first and then call the manager's mmmUIText, which
 * brings buttons, counters and the experience bar up to date. Text and visibility are read back
 * through queries by node name, while label geometry is measured with the real renderer and text
 * layout. Timed notices and effects are checked just before and just after their lifetime, and
 * button clicks are followed by name to the object and operation they reach.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/font_set.h"
#include "engine/platform/sdl/text_layout.h"
#include "engine/platform/sdl/utf8.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/core/Names.h"
#include "game/world/Manager.h"
#include "game/world/world_steps.h"
#include "support/game_harness.h"

namespace game {
namespace {

using test::WorldGame;

std::vector<eng::Node*> named(WorldGame& g, const std::string& name) {
  std::vector<eng::Node*> found;
  g.scene().visit(
      [&](eng::Node& n) {
        // A node waiting to be destroyed can still be in the tree; skipping it makes the count
        // drop as soon as its removal is asked for.
        if (n.name() == name && !n.destroyPending()) found.push_back(&n);
      },
      false);
  return found;
}

TEST(Hud, ButtonsShowByLevel) {
  WorldGame g;
  test::untilReturningFarm(g);
  struct Case {
    int level;
    const char* kho;
    const char* daily;
  } cases[] = {{1, "0", "0"}, {2, "1", "0"}, {3, "1", "1"}, {12, "1", "1"}};
  for (const Case& c : cases) {
    // The store alone changes nothing on screen, so each case refreshes after setting the level.
    // The storage button appears from level 2, the daily and online ones from level 3.
    g.player().mmmItemSet(Items::Level, c.level);
    g.manager().mmmUIText();
    EXPECT_EQ(g.query("visible btnKho"), c.kho) << c.level;
    EXPECT_EQ(g.query("visible btnDaily"), c.daily) << c.level;
    EXPECT_EQ(g.query("visible btnOnline"), c.daily) << c.level;
    EXPECT_EQ(g.query("visible btnShop"), "1") << c.level;
  }
}

// Where a line may end inside a label: at a space or after a hyphen, and in Chinese and Japanese
// where the script changes (katakana, kanji, hiragana); not inside a word ("オンラインギ|フト") nor
// inside a run of kanji ("報|酬").
int script(char32_t cp) {
  // The kana ranges must be tested before the wide one below, which would otherwise swallow them,
  // since they also lie above 0x2E80. The long-vowel mark 0x30FC counts as katakana, so a word
  // containing it has no script change inside.
  if (cp >= 0x3041 && cp <= 0x309F) return 1;                    // hiragana
  if ((cp >= 0x30A1 && cp <= 0x30FA) || cp == 0x30FC) return 2;  // katakana
  if (cp >= 0x2E80) return 3;                                    // kanji and the rest
  return 0;                                                      // Latin
}

// Each line break of the label as it is laid out, as the code points before and after it.
std::vector<std::pair<char32_t, char32_t>> breaks(const std::string& text, const char* language, float size,
                                                  float width) {
  eng::FontSet fonts;
  fonts.setLanguage(language);
  eng::TextLayout layout = eng::layoutText(text, fonts, int(std::lround(size)), true, width);
  std::vector<eng::CodePoint> cps = eng::decodeUtf8(text);
  std::vector<std::pair<char32_t, char32_t>> out;
  size_t at = 0;
  // The last line ends the label and is no break, so the loop stops one line short of it.
  for (size_t n = 0; n + 1 < layout.lines.size(); ++n) {
    std::string line;
    for (const eng::TextRun& run : layout.lines[n].runs) line += run.text;
    while (at < cps.size() && cps[at].value == ' ') ++at;
    // Line lengths are compared as byte offsets, not as counts of code points, because one
    // character may take several bytes. For "ab cd" laid out as "ab" and "cd", the first line
    // stops at offset 2 and yields the pair b, space; the skip above then starts the second line
    // at c.
    size_t end = at;
    while (end < cps.size() && cps[end].offset - cps[at].offset < line.size()) ++end;
    if (end == 0 || end >= cps.size()) break;
    out.push_back({cps[end - 1].value, cps[end].value});
    at = end;
  }
  return out;
}

bool mayBreak(char32_t before, char32_t after) {
  // A hyphen counts only when it stands before the break: in "ab-cd" the pair -, c passes, but b,
  // - does not, as both are script 0.
  if (before == ' ' || after == ' ' || before == '-') return true;
  int a = script(before), b = script(after);
  return a != b;
}

// In every language the buttons' labels have the one size and stay on the screen (a long Russian
// label once ran off the left edge).
TEST(Hud, ButtonLabelsHaveOneSizeAndStayOnScreen) {
  for (const char* region : {"US", "RU", "JP", "DE", "ID", "FR", "VN", "ES", "IT", "BR", "SE", "CN"}) {
    SCOPED_TRACE(region);
    const char* language = std::string(region) == "JP" ? "jp" : std::string(region) == "CN" ? "zh" : "en";
    GameHarness g(region);
    test::untilFarm(g);
    g.restart(1);
    test::untilFarm(g);
    // Level 3 is the lowest at which the storage, daily and online buttons are all visible, so
    // their labels get measured too.
    GameData::mPlayer()->mmmItemSet(Items::Level, 3);
    Manager::instance->mmmUIText();
    g.frames(2);
    eng::Vec2 window = g.engine().platform().windowSize();
    eng::RenderBackend* backend = g.engine().platform().renderer();
    ASSERT_NE(backend, nullptr);
    // The scale comes from the height alone, so a wider window gives the labels no larger text.
    float pixelsPerUnit = window.y / eng::Canvas::kReferenceSize.y;
    std::vector<float> sizes;
    std::vector<eng::Rect> boxes;
    g.scene().visit(
        [&](eng::Node& n) {
          if (n.name() != "Label" || !n.activeInHierarchy() || !eng::Canvas::of(n) ||
              eng::Canvas::of(n)->node()->name() != names::kHud)
            return;
          auto* text = n.getComponentInChildren<eng::Text>(true);
          // ASSERT inside the lambda returns from the lambda only: this label is given up, and the
          // walk goes on with the next node.
          ASSERT_NE(text, nullptr);
          std::optional<eng::Rect> box = n.getComponent<eng::UiRect>()->screenRect(window);
          ASSERT_TRUE(box.has_value());
          // As drawn: the size after any shrinking to fit, and the width of its widest line.
          eng::TextStyle style;
          style.size = text->fittedPixelSize(*backend, *box, pixelsPerUnit);
          style.bold = true;
          sizes.push_back(style.size);
          eng::Vec2 drawn = backend->measureText(text->text(), style, text->wrap() ? box->w : 0);
          EXPECT_LE(drawn.x, box->w + 1) << text->text() << " runs out of its box";
          for (auto [before, after] : breaks(text->text(), language, style.size, box->w))
            EXPECT_TRUE(mayBreak(before, after)) << text->text() << " breaks in the middle of a word";
          EXPECT_GE(box->x, 0) << text->text();
          // Compares with the boxes met earlier, so each pair is tested once and a box never meets
          // itself, as it is added afterwards. The strict comparisons let boxes touch at an edge.
          for (const eng::Rect& other : boxes)
            EXPECT_FALSE(box->x < other.x + other.w && other.x < box->x + box->w &&
                         box->y < other.y + other.h && other.y < box->y + box->h)
                << text->text() << " runs into a neighbour's label";
          boxes.push_back(*box);
          EXPECT_LE(box->x + box->w, window.x) << text->text();
          EXPECT_LE(box->y + box->h, window.y) << text->text();
        },
        false);
    // Without this minimum the size comparison below would pass on an empty list, for instance if
    // the label nodes were renamed.
    ASSERT_GE(sizes.size(), 6u) << "the labelled buttons";
    for (float size : sizes) EXPECT_NEAR(size, sizes.front(), 0.01f);
  }
}

TEST(Hud, CountersAndTheExperienceBar) {
  WorldGame g;
  test::untilReturningFarm(g);
  g.player().mmmItemSet(Items::Level, 2);
  g.player().mmmItemSet(Items::KinhNghiem, 15);
  g.player().mmmItemSet(Items::KinhNghiemMax, 45);
  g.manager().mmmUIText();
  EXPECT_FLOAT_EQ(g.manager().hud.imgExp->fillAmount(), 1.f / 3.f);
  EXPECT_EQ(g.query("text ExpBar"), "15/45");
  EXPECT_EQ(g.query("text ImgExp"), "2");
  EXPECT_EQ(g.query("text Coin"), "50");
  EXPECT_EQ(g.query("text Usd"), "1000");
  EXPECT_EQ(g.query("text CongNhan"), "10");
}

// The bar's text and fill against the requirement the store holds after the refresh.
void expectExperienceBar(WorldGame& g, bool full) {
  // The requirement is read after the refresh because a level gained on the way changes it. Here
  // full false means an empty bar, "0/max", not merely one that is partly filled.
  int max = g.player().mmmItemGetAmount(Items::KinhNghiemMax);
  EXPECT_EQ(g.query("text ExpBar"), std::to_string(full ? max : 0) + "/" + std::to_string(max));
  EXPECT_FLOAT_EQ(g.manager().hud.imgExp->fillAmount(), full ? 1.f : 0.f);
}

// A gain raises one level at most and keeps the surplus for the next gain; the bar shows it full,
// never more than full.
TEST(Hud, TheExperienceBarNeverReadsPastFull) {
  struct Case {
    const char* what;
    int level, exp, expMax, gain;
    bool full;
  };
  // The first case leaves 100000 - 30 = 99970, still above the next requirement, so the bar stays
  // full. The second leaves 30 - 30 = 0 and an empty bar. The third adds nothing: a refresh alone
  // must cap the stored 500 instead of printing it.
  const Case cases[] = {
      {"a huge gain at level 1", 1, 0, 30, 100000, true},
      {"a gain of exactly the requirement", 1, 0, 30, 30, false},
      {"a surplus stored from an earlier gain", 4, 500, 80, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldGame g;
    test::untilReturningFarm(g);
    g.player().mmmItemSet(Items::Level, c.level);
    g.player().mmmItemSet(Items::KinhNghiem, c.exp);
    g.player().mmmItemSet(Items::KinhNghiemMax, c.expMax);
    if (c.gain > 0)
      g.manager().TangKinhNghiem(c.gain);
    else
      g.manager().mmmUIText();
    expectExperienceBar(g, c.full);
  }
}

TEST(Hud, AHugeGainKeepsItsSurplusForTheNextLevels) {
  WorldGame g;
  test::untilReturningFarm(g);
  g.player().mmmItemSet(Items::Level, 1);
  g.player().mmmItemSet(Items::KinhNghiem, 0);
  g.player().mmmItemSet(Items::KinhNghiemMax, 30);
  g.manager().TangKinhNghiem(100000);
  EXPECT_EQ(g.player().mmmItemGetAmount(Items::Level), 2);
  EXPECT_EQ(g.player().mmmItemGetAmount(Items::KinhNghiem), 100000 - 30) << "the surplus is kept";
  // One point is enough for level 3, because the 99970 kept from before already exceeds the
  // requirement; that surplus is only used when another gain arrives.
  g.manager().TangKinhNghiem(1);
  EXPECT_EQ(g.player().mmmItemGetAmount(Items::Level), 3);
  expectExperienceBar(g, true);
}

TEST(Hud, NoticesLiveOnePointOneSecondsEach) {
  WorldGame g;
  test::untilReturningFarm(g);
  g.manager().ThongBaoCanvas("first");
  // Six frames of 1/60 s put 0.1 s between the first notice and the other two, so that their ends
  // can be told apart.
  g.frames(6);
  g.manager().ThongBaoCanvas("second");
  g.manager().ThongBao("here", 3, 12);
  std::vector<eng::Node*> notices = named(g, "thongBao");
  ASSERT_EQ(notices.size(), 3u);
  eng::Vec3 camera = g.engine().mainCamera()->node()->position();
  // A canvas notice is centred on the camera and sorted at 101, above the order 10 of a notice
  // placed at a point in the world.
  EXPECT_EQ(notices[0]->position(), (eng::Vec3{camera.x, camera.y, 0}));
  EXPECT_EQ(notices[0]->getComponent<eng::Canvas>()->sortingOrder(), 101);
  EXPECT_EQ(eng::ui::textOf(*notices[1]), "second");
  EXPECT_EQ(notices[2]->position(), (eng::Vec3{3, 12, 0}));
  EXPECT_EQ(notices[2]->getComponent<eng::Canvas>()->sortingOrder(), 10);
  g.wait(1.05);  // the first is 1.15 s old, the others 1.05 s
  EXPECT_EQ(named(g, "thongBao").size(), 2u);
  // The later two are now 1.15 s old, past their 1.1 s.
  g.wait(0.1);
  EXPECT_EQ(named(g, "thongBao").size(), 0u);
}

TEST(Hud, EffectsRemoveThemselves) {
  WorldGame g;
  test::untilReturningFarm(g);
  struct Case {
    const char* name;
    double seconds;
  } cases[] = {{"animnongsan", 0.4}, {"animThuNho", 0.8}, {"Buff", 2.0}};  // by lifetime
  g.manager().SinhAnimThuNho("emoji:🌽", 1, 12);
  g.manager().SinhAnimNongSan("emoji:🥕", 2, 12);
  g.manager().buff(3, 12, 0);
  EXPECT_EQ(g.scene().find("animThuNho")->child(0)->getComponent<eng::SpriteRenderer>()->sprite(), "emoji:🌽");
  for (const Case& c : cases) ASSERT_EQ(named(g, c.name).size(), 1u) << c.name;
  double elapsed = 0;
  for (const Case& c : cases) {
    g.wait(c.seconds - elapsed - 0.05);
    EXPECT_EQ(named(g, c.name).size(), 1u) << c.name << " before its time";
    g.wait(0.1);
    EXPECT_EQ(named(g, c.name).size(), 0u) << c.name << " after its time";
    elapsed = c.seconds + 0.05;
  }
}

TEST(Hud, HiddenButtonsComeBack) {
  WorldGame g;
  test::untilReturningFarm(g);
  g.manager().tatButton();
  EXPECT_EQ(g.query("visible btnShop"), "0");
  EXPECT_EQ(g.query("visible btnMisssion"), "0");
  EXPECT_EQ(g.query("visible btnSettingOpen"), "0");
  g.manager().batButton();
  EXPECT_EQ(g.query("visible btnShop"), "1");
  EXPECT_EQ(g.query("visible btnHome"), "1");
  eng::Node* list = g.scene().createNode("list");
  // The bare node takes the place of the scrolled list, so the paging buttons can be tested by its
  // x alone: two steps forward and one back end at 20.
  g.manager().hud.scrol = list;
  g.manager().btnNext();
  g.manager().btnNext();
  g.manager().btnPre();
  EXPECT_EQ(list->localPosition().x, 20.f);
}

TEST(Hud, ButtonsCallTheirDialogsByName) {
  WorldGame g;
  test::untilReturningFarm(g);
  // Above level 3, so the buttons that depend on the level are shown before they are clicked.
  g.player().mmmItemSet(Items::Level, 5);
  g.manager().mmmUIText();
  struct Case {
    const char* button;
    const char* object;
    const char* op;
  } cases[] = {
      {"btnShop", "DialogShop", "Open"},        {"btnMisssion", "DialogMission", "Open"},
      {"btnKho", "DialogKho", "OpenDialogKho"}, {"btnSettingOpen", "btnSetting", "mmmOpen"},
      {"btnDaily", "UIDaily", "Open"},          {"btnOnline", "UIOnline", "Open"},
  };
  for (const Case& c : cases) {
    // The probe has to be in place before the click. It counts calls to one operation on one named
    // object, so renaming either side of a button's link makes the count stay 0.
    test::OpProbe* reached = test::probe(g, c.object, c.op);
    g.scene().find(c.button)->getComponent<eng::Button>()->click();
    EXPECT_EQ(reached->calls, 1) << c.button;
  }
}

}  // namespace
}  // namespace game
