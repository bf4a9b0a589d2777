// A returning player's farm with the whole game, and the steps the small-house, upgrade and mission
// tests share: placing houses as the shop does, finishing a construction, upgrading through the
// info popup and the upgrade dialog, and the notices the player was shown.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/build/DialogUpgrade.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/SmallHouse.h"
#include "game/world/placeable_steps.h"

namespace game::test {

class HouseFarm : public PlaceableFarm {
 protected:
  void SetUp() override {
    PlaceableFarm::SetUp();
    std::function<void(const std::string&)> shown = GameData::mIns->mNoticeCanvas;
    GameData::mIns->mNoticeCanvas = [this, shown](const std::string& text) {
      notices.push_back(text);
      if (shown) shown(text);
    };
  }

  // Bought as the build shop buys, at cell (i, j), and confirmed.
  SmallHouse* placeHouse(const std::string& name, int i, int j, bool usd = true) {
    SmallHouse* house = buyHouse(name, i, j, usd);
    g.click("DialogDiChuyen/btnYes");
    g.frames(1);
    return house;
  }
  SmallHouse* buyHouse(const std::string& name, int i, int j, bool usd = true) {
    eng::Node* made =
        instantiateAt(SmallHouse::kKind, scene(), nullptr, name, cornerOf(i, j) + eng::Vec3{0, 0, -4});
    made->send("BeginMove");
    made->send("checkTrung");
    made->send("checkUsd", usd);
    g.frames(1);
    return made->getComponent<SmallHouse>();
  }
  // The construction finished at once and revealed by a tap.
  void finishBuilding(Placeable& object) {
    object.node()->send("xaynhanh");
    g.wait(1.1);
    ASSERT_TRUE(g.run("tap " + object.node()->name())) << g.takeErrors();
    g.wait(Placeable::kRevealSeconds + 0.2);
  }
  SmallHouse* builtHouse(const std::string& name, int i, int j) {
    SmallHouse* house = placeHouse(name, i, j);
    finishBuilding(*house);
    return house;
  }
  // A tap on the house, its info popup's upgrade button, then the dialog's dollar button.
  void upgradeHouse(SmallHouse& house) {
    ASSERT_TRUE(g.run("tap " + house.node()->name())) << g.takeErrors();
    g.click("Detail/Card/btnUpgrade");
    ASSERT_TRUE(upgradeShown());
    g.click("DialogUpgrade/dialog/btnUsd");
    g.frames(1);
  }
  bool upgradeShown() { return DialogUpgrade::instance && DialogUpgrade::instance->isShown(); }
  int pref(const std::string& key) { return prefs().getInt(key); }
  bool noticed(const std::string& key) {
    std::string text = QVRLanguage::mmmTranslation(key);
    for (const std::string& n : notices)
      if (n == text) return true;
    return false;
  }

  std::vector<std::string> notices;
};

}  // namespace game::test
