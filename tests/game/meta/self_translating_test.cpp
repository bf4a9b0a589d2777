/*
 * Checks the two components that tie language to the screen: a label that translates itself and a
 * picker that marks the chosen language. Both need a running game, because they work through the
 * shared language object and the player's profile. A language change reaches a visible label at
 * once and a hidden one when it is next shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/meta/UILanguage.h"

namespace game {
namespace {

TEST(QVRUILanguage, TakesItsOwnTextAsKeyAndFollowsTheLanguageWhileVisible) {
  GameHarness g("US");
  g.frames(1);
  eng::Node* label = g.scene().createNode("Label");
  auto* text = label->addComponent<eng::Text>("Usd");
  // Added after the text component, whose "Usd" it takes as the key. The text is replaced straight
  // away, so the key has to be kept in `mKey` for later changes.
  auto* translating = label->addComponent<QVRUILanguage>();
  EXPECT_EQ(translating->mKey, "Usd");
  std::string english = text->text();
  EXPECT_NE(english, "Usd");

  QVRLanguage::mIns->mmmLanguageChange("vn");
  std::string vietnamese = text->text();
  EXPECT_NE(vietnamese, english);

  // The label misses the change to German while hidden and still holds the Vietnamese text, which
  // is what makes the catching up below visible.
  label->setActive(false);
  QVRLanguage::mIns->mmmLanguageChange("de");
  EXPECT_EQ(text->text(), vietnamese) << "a hidden text does not listen";
  label->setActive(true);
  EXPECT_EQ(text->text(), QVRLanguage::mmmTranslation("Usd")) << "it catches up when shown";
  EXPECT_NE(text->text(), vietnamese);
}

TEST(QVRUILanguage, GivenKeyWinsOverTheText) {
  GameHarness g("US");
  g.frames(1);
  eng::Node* label = g.scene().createNode("Label");
  auto* text = label->addComponent<eng::Text>("whatever");
  label->addComponent<QVRUILanguage>("Coin");
  EXPECT_EQ(text->text(), QVRLanguage::mmmTranslation("Coin"));
}

// A picker with three buttons in a game that starts in English. The codes cover one in use, one in
// upper case and one that no language file has.
class PickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.frames(1);
    eng::Node* node = g.scene().createNode("Picker");
    // Hidden while it is set up, so that the picker first becomes active with its sprites and
    // buttons in place.
    node->setActive(false);
    picker = node->addComponent<UILanguage>();
    picker->mSpr_On = "shape:button_green";
    picker->mSpr_Off = "shape:button_grey";
    for (const char* code : {"en", "VN", "xx"}) {
      // The two arrays run in parallel: index i is both the code and the picture of button i, and
      // the number given to `mmmBtn`.
      picker->arrLanguegeCode.push_back(code);
      picker->arrSpriLanguage.push_back(node->createChild(code)->addComponent<eng::Image>());
    }
    node->setActive(true);
  }
  std::string sprite(size_t i) const { return picker->arrSpriLanguage[i]->sprite(); }

  GameHarness g{"US"};
  UILanguage* picker = nullptr;
};

TEST_F(PickerTest, MarksTheCurrentLanguageIgnoringCase) {
  EXPECT_EQ(sprite(0), "shape:button_green");
  EXPECT_EQ(sprite(1), "shape:button_grey");
  picker->mmmBtn(1);
  EXPECT_EQ(GameData::mPlayer()->mLanguage, "VN");
  EXPECT_EQ(sprite(0), "shape:button_grey");
  EXPECT_EQ(sprite(1), "shape:button_green");
}

TEST_F(PickerTest, CodeWithoutAFileLeavesTheTexts) {
  std::string before = QVRLanguage::mmmTranslation("Usd");
  // The choice is stored and marked although no texts can be loaded for it, so the profile and the
  // shown language differ here.
  picker->mmmBtn(2);
  EXPECT_EQ(GameData::mPlayer()->mLanguage, "xx");
  EXPECT_EQ(QVRLanguage::mmmTranslation("Usd"), before);
  EXPECT_EQ(sprite(2), "shape:button_green");
  // An index past the three entries must leave the stored language as it was.
  picker->mmmBtn(7);  // no such button
  EXPECT_EQ(GameData::mPlayer()->mLanguage, "xx");
}

}  // namespace
}  // namespace game
