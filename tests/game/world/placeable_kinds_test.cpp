// What a kind sets through its traits and hooks instead of code of its own: the tap rule, the
// upgrade steps and the mission kind the upgrade is reported as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/core/report_listener.h"
#include "game/world/placeable_steps.h"

namespace game::test {
namespace {

namespace child = placeable_child;

// A 2 x 2 building made with the traits a test chooses; notes its upgrade hooks and taps.
class KindBox final : public Placeable {
 public:
  static constexpr const char* kKind = "KindBox";
  // Templates build the component without arguments, so the traits travel through this static. It
  // must be set before the object is made, and it outlives a test unless it is reset.
  static inline Traits nextTraits{};

  KindBox() : Placeable(nextTraits) {
    // Borrows the catalogue row number of TestBox; the mission report of an upgrade carries it.
    idcongtrinh = TestBox::kRow;
    // Lets the test start an upgrade by sending the operation's name to the node.
    registerOperation("nangCap", &Placeable::nangCap);
  }

  int taps = 0;
  std::vector<std::string> journal;

  static eng::Node* make(eng::Scene& scene, eng::Node* parent, const std::string& name) {
    PlaceableLook look;
    look.sizeX = look.sizeZ = 2;
    look.art = "emoji:🏭";
    look.artSize = {2.6f, 2.4f};
    return makePlaceable<KindBox>(scene, parent, name, look)->node();
  }

 protected:
  CatalogueRow row() const override { return {TestBox::kBuildSeconds, 100, 7, 2, "emoji:🏭"}; }
  void onTap() override { ++taps; }
  void beforeUpgrade() override { note("before"); }
  void onUpgradeStarted() override { note("started"); }

 private:
  // Records the state at the moment of the call, not just the order: the level, and whether
  // construction is running. That shows on which side of the level change each hook runs.
  void note(const char* what) {
    journal.push_back(std::string(what) + " lv" + std::to_string(level()) +
                      (checkXayDung ? " building" : ""));
  }
};

class PlaceableKinds : public PlaceableFarm {
 protected:
  void SetUp() override {
    registerTemplate(KindBox::kKind, KindBox::make);
    PlaceableFarm::SetUp();
  }
  // Puts the default traits back, so a later test does not inherit the last case's choice.
  void TearDown() override { KindBox::nextTraits = {}; }

  // Bought, confirmed, built at once and revealed, as PlaceableFarm::built does for TestBox.
  KindBox* builtWith(const Placeable::Traits& traits, const std::string& name) {
    KindBox::nextTraits = traits;
    eng::Node* made =
        instantiateAt(KindBox::kKind, scene(), nullptr, name, cornerOf(8, 3) + eng::Vec3{0, 0, -4});
    made->send("BeginMove");
    made->send("checkTrung");
    made->send("checkUsd", true);
    g.frames(1);
    g.click("DialogDiChuyen/btnYes");
    // Each step relies on the state left by the one before: the purchase is confirmed in the
    // dialog before the building can be finished at once, and only a finished one can be revealed
    // by a tap. That revealing tap does not reach onTap, so taps is still 0 when the box is
    // returned.
    made->send("xaynhanh");
    g.wait(1.1);
    EXPECT_TRUE(g.run("tap " + name)) << g.takeErrors();
    g.wait(Placeable::kRevealSeconds + 0.2);
    return made->getComponent<KindBox>();
  }
};

TEST_F(PlaceableKinds, TheKindsTapRuleDecidesWhichReleasesAreTaps) {
  using TapRule = Placeable::TapRule;
  // The huge limits take distance and time out of the decision, leaving only whether the release
  // is over the object. A shift of 0.6 stays on the picture, while 3.5 is more than its whole
  // width of 2.6.
  const TapRule anywhereOver{.distance = 1e9f, .seconds = 1e9f, .overObject = true};
  struct Case {
    const char* what;
    TapRule rule;
    int frames;    // between press and release, 1/60 s each
    float offset;  // of the release from the press, in world units
    bool tap;
  } cases[] = {
      {"the usual rule, still and quick", {}, 8, 0, true},
      {"the usual rule, too far", {}, 8, 0.3f, false},
      {"a wider rule", {.distance = 0.5f}, 8, 0.3f, true},
      {"a slower rule", {.seconds = 0.6f}, 29, 0, true},
      {"over the object, long and far", anywhereOver, 50, 0.6f, true},
      {"over the object, released beside it", anywhereOver, 8, 3.5f, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each case keeps apart the saved values, whose keys contain the name.
    KindBox* box = builtWith({.tap = c.rule}, "congtrinh9" + std::to_string(n++));
    eng::Vec3 at = pictureOf(*box);
    press(at);
    g.frames(c.frames);
    release(at + eng::Vec3{c.offset, 0, 0});
    EXPECT_EQ(box->taps, c.tap ? 1 : 0);
    // A long press must not have picked the building up for moving either.
    EXPECT_FALSE(box->checkDiChuyen);
    box->node()->send("DestroyOb");
    // Every case builds on cell (8, 3), so the old box has to be gone before the next is placed.
    g.wait(1.2);
  }
}

TEST_F(PlaceableKinds, AnUpgradeRaisesTheKeysRebuildsAndReportsWithTheKindsHooksInOrder) {
  struct Case {
    const char* what;
    Placeable::Traits traits;
    int lvupgrade;
    const char* missionKind;
  } cases[] = {
      {"a building", {}, 6, "congtrinh"},
      {"a kind of its own", {.missionKind = report::kVatNuoi, .upgradeLevelStep = 3}, 4, "vatnuoi"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = "congtrinh9" + std::to_string(n++);
    KindBox* box = builtWith(c.traits, name);
    // Created only after the purchase, so that the reports of buying and building are not heard
    // and the upgrade's must be the only one.
    ReportListener listener(g.scene());
    box->node()->send("nangCap");
    EXPECT_EQ(prefs().getInt("lv" + name), 2);
    EXPECT_EQ(prefs().getInt("lvupgrade" + name), c.lvupgrade);
    // Between the two hooks the level goes from 1 to 2 and construction starts.
    EXPECT_EQ(box->journal, (std::vector<std::string>{"before lv1", "started lv2 building"}));
    std::vector<HeardReport> expected = {
        {names::kDialogMission, "checknvnangcap", {TestBox::kRow, c.missionKind, 1}}};
    EXPECT_EQ(listener.heard(), expected);
    // An upgrade builds again from the start: scaffold shown, picture hidden and the full building
    // time on the clock.
    EXPECT_TRUE(box->node()->child(child::kScaffold)->activeSelf());
    EXPECT_FALSE(box->node()->child(child::kPicture)->activeSelf());
    EXPECT_EQ(box->timeXayDung, TestBox::kBuildSeconds);
    box->node()->send("DestroyOb");
    g.wait(0.1);
    // Clears the listener's dialog objects, so the next case starts without them and hears only
    // its own report.
    for (const std::string& object : {std::string(names::kDialogDonHang), std::string(names::kDialogMission)})
      if (eng::Node* fake = g.scene().find(object)) fake->destroy();
    g.frames(1);
  }
}

}  // namespace
}  // namespace game::test
