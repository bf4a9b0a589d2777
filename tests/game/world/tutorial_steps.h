// The steps the tutorial's tests share: a new game with every subsystem the tutorial passes
// through, and a player who does exactly what the hand shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/touch_camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/LandInstall.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/crops/CropsInstall.h"
#include "game/game.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/StorageInstall.h"
#include "game/world/QVRTutorialTalk.h"
#include "game/world/TutorialInstall.h"
#include "support/game_harness.h"

namespace game::test {

inline constexpr const char* kSkipButton = "QVRTutorialTalk/Talk/Bubble/btnSkip";
inline constexpr const char* kTalk = "QVRTutorialTalk/Talk";
inline constexpr const char* kTalkText = "QVRTutorialTalk/Talk/Bubble/Text";

// The game with the subsystems the tutorial's first steps pass through. Installing a part that the
// game's install already has registers the same things again, so this stays right once it has all.
inline void installTutorialGame(eng::Engine& engine) {
  install(engine);
  installStorage(engine);
  installCrops(engine);
  installLand(engine);
  installTutorial(engine);
}

inline int tutorialStep() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::HuongDan) : -1;
}

inline void setTutorialStep(int step) {
  GameData::mPlayer()->mmmItemSet(Items::HuongDan, step);
}

inline bool cameraLocked(GameHarness& g) {
  eng::Camera* camera = g.engine().mainCamera();
  auto* touch = camera ? camera->node()->getComponent<eng::TouchCamera>() : nullptr;
  return touch && touch->locked();
}

inline std::string tr(const std::string& key) {
  return QVRLanguage::mmmTranslation(key);
}

// "world:X,Y" as the numbers the driver's tapat takes.
inline std::string worldHand(eng::Vec3 at) {
  char text[64];
  std::snprintf(text, sizeof text, "world:%.3f,%.3f", double(at.x), double(at.y));
  return text;
}

// What the player does when the hand says `hand`: clicks the element or taps the point it shows, or
// drags what the dragging hand is on a little way.
// False when the driver refused or warned (an element not on the screen, or covered).
inline bool followHand(GameHarness& g, const std::string& hand) {
  bool done = false;
  if (hand.rfind("ui:", 0) == 0) done = g.run("click " + hand.substr(3));
  if (hand.rfind("world:", 0) == 0) {
    std::string at = hand.substr(6);
    std::replace(at.begin(), at.end(), ',', ' ');
    done = g.run("tapat " + at);
  }
  if (hand.rfind("drag:", 0) == 0) done = g.run("drag " + hand.substr(5) + " 0.5 0.25");
  return done && g.takeErrors().empty();
}

// A new farm, its tutorial at step 2 with the hand on the shop button and the bubble up.
class TutorialGame : public ::testing::Test {
 protected:
  explicit TutorialGame(eng::Driver::Install install = installTutorialGame) : g(std::move(install), "US") {}

  void SetUp() override {
    untilFarm(g);
    g.wait(QVRTutorialTalk::kCheckSeconds + 0.1);
  }

  // Plays along with the hand, waiting a second whenever there is none, until the tutorial is at
  // `step`; false when it never got there. Every hand followed is kept in `followed`.
  bool followUntil(int step, int patience = 80) {
    for (int turn = 0; turn < patience && tutorialStep() > 0; ++turn) {
      if (tutorialStep() >= step) return true;
      std::string hand = g.query("hand");
      if (hand.empty()) {
        g.run("wait 1");
        continue;
      }
      followed.push_back(hand);
      if (!followHand(g, hand)) return false;
      g.run("wait 0.5");
    }
    return tutorialStep() >= step;
  }

  // The hands followed, each once where the same hand was followed several times in a row.
  std::vector<std::string> handsInOrder() const {
    std::vector<std::string> hands = followed;
    hands.erase(std::unique(hands.begin(), hands.end()), hands.end());
    return hands;
  }

  void send(const std::string& op, const std::string& arg = {}) {
    ASSERT_TRUE(g.run("send Manager " + op + (arg.empty() ? "" : " " + arg))) << g.takeErrors();
  }

  GameHarness g;
  std::vector<std::string> followed;
};

}  // namespace game::test
