// Every part of the farm built headless: every registered object template with the children the
// machinery addresses, every dialog closed at start, every object and dialog the game addresses by
// name present, and every path the tutorial and the game address resolved. A renamed child or
// object fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/MoThemODat.h"
#include "game/core/Names.h"
#include "game/core/harness_steps.h"
#include "game/meta/SettingsDialog.h"
#include "game/ui/Dialog.h"
#include "game/world/Placeable.h"
#include "game/world/PlaceableTemplate.h"
#include "game/world/Templates.h"
#include "game/world/Tutorial.h"
#include "support/game_harness.h"

namespace game::test {
namespace {

// A GameHarness member gives each test a freshly started game, so what one test builds or destroys
// cannot reach the next.
class FarmPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first run has to reach the farm before the restart, and the restarted game has to reach
    // it again, since the objects the tests look up belong to the farm.
    untilFarm(g);
    g.restart(1);
    untilFarm(g);  // a returning player's farm: the tutorial's first run is over
  }
  GameHarness g;
};

// Walks the registry of templates and builds each kind once. A kind without a Placeable has to
// build and nothing more; a Placeable must also have the children that code addresses by fixed
// index.
TEST_F(FarmPartsTest, EveryTemplateBuildsWithTheChildrenItsMachineryAddresses) {
  std::vector<std::string> kinds = templateKinds();
  // Keeps the loop below from passing on an empty or nearly empty registry.
  ASSERT_GT(kinds.size(), 5u);
  eng::Node* holder = g.scene().createNode("TemplateHolder");
  // Must come before the first instantiate: children built under an active holder would wake and
  // join the running farm.
  holder->setActive(false);  // built, not woken: no object joins the farm
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    eng::Node* made = instantiate(kind, g.scene(), holder, "made_" + kind);
    // A family registers a template per possible row; rows the authored catalogue lacks build nothing.
    if (!made && !kind.empty() && std::isdigit(static_cast<unsigned char>(kind.back()))) continue;
    // A null gets here only for an empty kind or one whose name does not end in a digit; such a
    // kind has no row that the catalogue could lack, so building nothing is a failure.
    ASSERT_NE(made, nullptr);
    if (auto* placeable = made->getComponent<Placeable>()) {
      for (size_t c : {placeable_child::kFootprint, placeable_child::kPicture})
        EXPECT_NE(made->child(c), nullptr) << c;
      // The idle sign is optional and its index comes from the object's own traits; kNone means
      // the object has none, so there is no child to look for.
      size_t idle = placeable->traits().idleSign;
      if (idle != placeable_child::kNone) {
        EXPECT_NE(made->child(idle), nullptr) << "the idle sign " << idle;
      }
    }
  }
  g.scene().destroyNow(holder);
}

TEST_F(FarmPartsTest, EveryDialogStartsClosed) {
  int dialogs = 0;
  g.scene().visit(
      [&dialogs](eng::Node& node) {
        // The pointer doubles as a flag: the climb through the parents clears it on meeting an
        // outer dialog, which also ends the loop, so a nested panel is neither counted nor
        // checked.
        auto* dialog = node.getComponent<DialogBase>();
        // A panel inside a dialog (the shop's building panel) shows and hides with it.
        for (eng::Node* up = node.parent(); dialog && up; up = up->parent())
          if (up->getComponent<DialogBase>()) dialog = nullptr;
        if (dialog) {
          ++dialogs;
          EXPECT_FALSE(dialog->isShown()) << node.name();
        }
      },
      false);
  // A floor on the count, because with no dialog found the visit would check nothing and still
  // pass; a new dialog needs no change here, while removing some may.
  EXPECT_GE(dialogs, 14);
}

TEST_F(FarmPartsTest, EveryObjectAndDialogAddressedByNameIsThere) {
  // Names come from the shared constants, so a renamed object whose constant was left behind shows
  // up here. EXPECT carries on after a failure, so one run lists all the absent names.
  for (const char* name : {names::kDialogDonHang,
                           names::kDialogMission,
                           names::kDialogUpgrade,
                           names::kDialogKho,
                           names::kDialogShop,
                           names::kDialogTrongNongSan,
                           names::kDialogTrongCayLauNam,
                           names::kDialogChoVatNuoiAn,
                           names::kDialogNhaMay,
                           names::kDialogXemTime,
                           names::kDialogHienTime,
                           names::kDialogInfo,
                           names::kDialogDungVang,
                           names::kDialogTimeXay,
                           names::kDialogPhaHuy,
                           names::kDialogMoROng,
                           names::kDialogDiChuyen,
                           names::kDialogXemVideo,
                           names::kDialogLenLV,
                           names::kDialogSetting,
                           names::kDialogThoat,
                           names::kDetail,
                           names::kShopBuild,
                           names::kUIDaily,
                           names::kUIOnline,
                           names::kUIReward,
                           names::kManager,
                           names::kHud,
                           names::kNhaKho,
                           names::kNhaCho,
                           names::kControlXe,
                           names::kBtnSetting,
                           names::kBtnShop,
                           names::kBtnMission,
                           names::kTutorialTalk,
                           names::kQVRSystem,
                           names::kQVRLanguage,
                           names::kQVRFireBase,
                           names::kQVRAdsManager})
    EXPECT_NE(g.scene().find(name), nullptr) << name;
}

TEST_F(FarmPartsTest, EveryPathTheTutorialAndTheGameAddressResolves) {
  // Unlike the plain names above, these are looked up with findPath, and many join parent and
  // child with slashes, so moving a node breaks them as surely as renaming it. The ones written
  // out here have to be kept equal to the scene by hand, odd spellings such as btnMisssion
  // included.
  for (const char* path : {Tutorial::kShopList,
                           MoThemODat::kBuyButtonPath,
                           settings_ui::kMusicSwitch,
                           settings_ui::kSoundSwitch,
                           settings_ui::kClose,
                           settings_ui::kQuit,
                           settings_ui::kLanguages,
                           settings_ui::kYes,
                           settings_ui::kNo,
                           "DialogDiChuyen/btnYes",
                           "DialogDiChuyen/btnNo",
                           "DialogDiChuyen/btnRotate",
                           "DialogDiChuyen/btnDelete",
                           "DialogTrongNongSan/Detail/btnTrong",
                           "DialogXemTime/bg/bg/Actions/btnDungVang",
                           "DialogKho/Window/Panel/Capacity/btnUpgrade",
                           "DialogLenLV/btnOk",
                           "DialogMoROng/dialog/btnClose",
                           "HUD/Coin",
                           "HUD/Usd",
                           "HUD/btnOnline",
                           "QVRTutorialTalk/Talk/Bubble/btnSkip",
                           "QVRTutorialTalk/Talk/Bubble/Text",
                           "btnMisssion",
                           "btnMisssion/iconnew",
                           "btnMisssion/iconComplete",
                           "DialogMission/dialog/Panel/btnClose",
                           "Detail/Card/btnUpgrade",
                           "DialogUpgrade/dialog/btnUsd",
                           "DialogUpgrade/dialog/btnCoin",
                           "DialogUpgrade/dialog/available",
                           "UpgradeHangRao/dialog/btnVang",
                           "UpgradeHangRao/dialog/btnTien",
                           "NangCapHangRao"})
    EXPECT_NE(g.scene().findPath(path), nullptr) << path;
}

}  // namespace
}  // namespace game::test
