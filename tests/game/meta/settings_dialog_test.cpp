/*
 * Drives the settings dialog inside a whole farm: a test clicks scene paths through the harness,
 * then compares the stored preference, the mute state of the audio players and the texts the
 * controller shows. SetUp waits for the farm, and open() ends the tutorial before it shows the
 * dialog. Tests that restart the game look at the same state again afterwards, to show that the
 * choice came back from storage.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/render/touch_camera.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/SettingsDialog.h"
#include "game/meta/SettingsInstall.h"
#include "game/meta/UILanguage.h"
#include "game/meta/btnSetting.h"
#include "game/world/world_steps.h"

namespace game {
namespace {

namespace ui = settings_ui;

void installWithSettings(eng::Engine& engine) {
  test::installWithWorld(engine);
  installSettings(engine);
}

// The farm with its settings controller; the tutorial is over unless kept.
class SettingsDialog : public ::testing::Test {
 protected:
  // The controller is looked for only once the farm is reached; the tests then use
  // btnSetting::instance without checking it again.
  void SetUp() override {
    test::untilFarm(g);
    ASSERT_NE(btnSetting::instance, nullptr);
  }

  // The tutorial counts as over when the player holds zero of this item, and as running while the
  // amount is above zero.
  void endTutorial() { GameData::mPlayer()->mmmItemSet(Items::HuongDan, 0); }
  // Sends the message straight to the controller instead of clicking the HUD button, so only the
  // HUD test depends on that button. A failed ASSERT leaves this helper, not the test that called
  // it.
  void open() {
    endTutorial();
    ASSERT_TRUE(g.run("send btnSetting mmmOpen"));
    g.frames(1);
    ASSERT_EQ(g.query("visible DialogSetting"), "1");
  }
  void click(const std::string& path) {
    ASSERT_TRUE(g.run("click " + path)) << g.takeErrors();
    g.frames(1);
  }
  void restart() {
    g.restart(5);
    test::untilFarm(g);
    g.frames(1);
    ASSERT_NE(btnSetting::instance, nullptr);
  }
  // Asked of the harness at each call, so no reference is held across a restart.
  eng::Audio& audio() { return g.engine().audio(); }
  std::string text(const std::string& path) { return g.query("text " + path); }

  GameHarness g{installWithSettings, "US"};
};

// One switch governs two of the three players: music and ambient go silent together while effects
// keep sounding.
TEST_F(SettingsDialog, MusicSwitchMutesMusicAndAmbientAndStaysOffAfterARestart) {
  open();
  click(ui::kMusicSwitch);
  EXPECT_EQ(g.prefs().getInt("music"), 0);
  EXPECT_TRUE(audio().music().mute());
  EXPECT_TRUE(audio().ambient().mute());
  EXPECT_FALSE(audio().effects().mute());
  EXPECT_EQ(audio().effects().lastPlayed(), "click") << "the music switch clicks";
  EXPECT_EQ(btnSetting::instance->txtMusic->text(), QVRLanguage::mmmTranslation("Off"));

  restart();
  // The loop is still set while muted: the switch silences the music and does not stop it.
  EXPECT_EQ(audio().music().looping(), "music.main");
  EXPECT_TRUE(audio().music().mute());
  EXPECT_TRUE(audio().ambient().mute());
  EXPECT_FALSE(btnSetting::instance->btnMusic->isOn());
  EXPECT_EQ(btnSetting::instance->txtMusic->text(), QVRLanguage::mmmTranslation("Off"));

  open();
  // This click starts from the restored off state, so it must store 1. Had the restart lost the
  // choice, the same click would store 0.
  click(ui::kMusicSwitch);
  EXPECT_EQ(g.prefs().getInt("music"), 1);
  EXPECT_FALSE(audio().music().mute());
  EXPECT_FALSE(audio().ambient().mute());
  EXPECT_TRUE(btnSetting::instance->btnMusic->isOn());
}

TEST_F(SettingsDialog, SoundSwitchIsSilentMutesEveryEffectAndStaysOffAfterARestart) {
  open();
  // Counted after the dialog is open, so the comparison covers nothing but the click on the sound
  // switch.
  int clicks = audio().effects().playCount();
  click(ui::kSoundSwitch);
  EXPECT_EQ(g.prefs().getInt("sound"), 0);
  EXPECT_TRUE(audio().effects().mute());
  EXPECT_FALSE(audio().music().mute());
  EXPECT_EQ(audio().effects().playCount(), clicks) << "the sound switch plays no click";
  EXPECT_EQ(btnSetting::instance->txtSound->text(), QVRLanguage::mmmTranslation("Off"));

  click(ui::kMusicSwitch);
  // A muted player still records what it was asked to play, so lastPlayed() alone does not show
  // that a clip was heard; the mute flag is checked beside it.
  EXPECT_EQ(audio().effects().lastPlayed(), "click");
  EXPECT_TRUE(audio().effects().mute()) << "the music switch's click is muted too";

  restart();
  EXPECT_TRUE(audio().effects().mute());
  EXPECT_FALSE(btnSetting::instance->btnSound->isOn());
  EXPECT_EQ(btnSetting::instance->txtSound->text(), QVRLanguage::mmmTranslation("Off"));
}

TEST_F(SettingsDialog, PickedLanguageRedrawsTheDialogKeepsMusicSilentAndSurvivesARestart) {
  open();
  click(ui::kMusicSwitch);
  // The English texts are kept before the change. Differing from them proves a redraw, and
  // matching the current translation proves the right language.
  std::string englishTitle = text("DialogSetting/Panel/Ribbon/Title");
  std::string englishOff = btnSetting::instance->txtMusic->text();
  // Button 1 goes with the language path "vn" and with entry 1 of arrSpriLanguage.
  click(std::string(ui::kLanguages) + "/btnLanguage1");
  EXPECT_EQ(QVRLanguage::mLanguagePath(), "vn");
  std::string title = text("DialogSetting/Panel/Ribbon/Title");
  EXPECT_NE(title, englishTitle);
  EXPECT_EQ(title, QVRLanguage::mmmTranslation("settings"));
  EXPECT_NE(btnSetting::instance->txtMusic->text(), englishOff);
  EXPECT_EQ(btnSetting::instance->txtMusic->text(), QVRLanguage::mmmTranslation("Off"));
  EXPECT_TRUE(audio().music().mute()) << "a language change keeps the music silent";

  auto* picker = g.scene().findPath(ui::kLanguages)->getComponent<UILanguage>();
  EXPECT_EQ(picker->arrSpriLanguage[1]->sprite(), picker->mSpr_On);
  EXPECT_EQ(picker->arrSpriLanguage[0]->sprite(), picker->mSpr_Off);

  restart();
  EXPECT_EQ(QVRLanguage::mLanguagePath(), "vn");
  open();
  EXPECT_EQ(text("DialogSetting/Panel/Ribbon/Title"), title);
  // Looked up again because the earlier pointer was taken from the scene before the restart.
  picker = g.scene().findPath(ui::kLanguages)->getComponent<UILanguage>();
  EXPECT_EQ(picker->arrSpriLanguage[1]->sprite(), picker->mSpr_On);
}

TEST_F(SettingsDialog, QuitConfirmationQuitsOnlyOnYesAfterTheFarewell) {
  open();
  click(ui::kQuit);
  EXPECT_EQ(g.query("visible dialogthoatgame"), "1");
  click(ui::kNo);
  EXPECT_EQ(g.query("visible dialogthoatgame"), "0");
  // Three seconds is longer than the farewell, so a quit wrongly started by No would have happened
  // by now.
  g.wait(3);
  EXPECT_FALSE(g.engine().quitRequested());

  click(ui::kQuit);
  click(ui::kYes);
  EXPECT_EQ(g.query("visible dialogthoatgame/Farewell"), "1");
  // The two waits bracket the 1.5 s farewell: 1.2 s falls short of it, and 1.2 + 0.4 = 1.6 s is
  // past it.
  g.wait(1.2);
  EXPECT_FALSE(g.engine().quitRequested()) << "the farewell shows for 1.5 s";
  g.wait(0.4);
  EXPECT_TRUE(g.engine().quitRequested());
}

TEST_F(SettingsDialog, HudButtonOpensItOnlyAfterTheTutorialAndItsButtonClosesIt) {
  // Without this the first click would prove nothing, since the dialog stays hidden only while the
  // tutorial item is held.
  ASSERT_GT(GameData::mPlayer()->mmmItemGetAmount(Items::HuongDan), 0) << "a new farm starts the tutorial";
  click("btnSettingOpen");
  EXPECT_EQ(g.query("visible DialogSetting"), "0");
  EXPECT_EQ(text("thongBao"), QVRLanguage::mmmTranslation("tutorial1")) << "a notice says why";

  endTutorial();
  click("btnSettingOpen");
  EXPECT_EQ(g.query("visible DialogSetting"), "1");
  auto* touch = g.scene().find("Main Camera")->getComponent<eng::TouchCamera>();
  EXPECT_TRUE(touch->locked()) << "the farm stays still under the dialog";
  click(ui::kClose);
  EXPECT_EQ(g.query("visible DialogSetting"), "0");
  EXPECT_FALSE(touch->locked());
  EXPECT_EQ(audio().effects().lastPlayed(), "click");
}

}  // namespace
}  // namespace game
