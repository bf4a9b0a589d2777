// A scripted game through buying, building, planting, harvest, sale, land, upgrade and a restart,
// with the clock under the script's control: its final store must hash the same on every run, and to
// the value recorded here. A change of a rule or of a saved key changes the hash; record the new one
// only when the change is meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/core/GameData.h"
#include "support/game_harness.h"

namespace {

// The commands a finger and the clock give; nothing here draws a random order template.
const std::vector<std::string> kScript = {
    "clock set 2026-03-02T10:00:00",
    "wait 5",
    "restart 1",
    "wait 5",  // past the first run's tutorial
    "click btnShop",
    "click odat",
    "click btnBuyUsd",
    "click DialogDiChuyen/btnYes",
    "wait 12",
    "tap congtrinh00",
    "wait 3",  // construction over: reveal
    "tap congtrinh00",
    "click DialogTrongNongSan/Detail/btnTrong",
    "wait 31",
    "tap congtrinh00",
    "wait 3",  // ripe: harvest
    "tap NhaKho",
    "wait 1",
    "click btnBan",
    "wait 1",
    "send DialogKho CloseDialogKho",
    "wait 1",
    "send DialogMoROng Open modat2_1",
    "wait 1",
    "click DialogMoROng/dialog/btnUSD",
    "wait 62",  // the land opens
    "send congtrinh00 nangCap",
    "wait 65",
    "tap congtrinh00",
    "wait 3",  // the plot's upgrade
    "restart 120",
    "wait 5",
};

// FNV-1a over every farm key of the store with its value read as each type, in key order, then the
// profile's amounts. The profile record itself is left out: it carries the device's random id.
uint64_t storeHash(const eng::Prefs& prefs) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
  };
  const std::string profile = prefs.getString("mus");
  std::vector<std::string> keys = prefs.keysWithPrefix("");
  std::sort(keys.begin(), keys.end());
  for (const std::string& key : keys) {
    if (key == "mus" || (!profile.empty() && key.rfind(profile, 0) == 0)) continue;
    mix(key);
    mix(std::to_string(prefs.getInt(key)));
    mix(std::to_string(prefs.getFloat(key)));
    mix(prefs.getString(key));
  }
  const game::PlayerInfo* player = game::GameData::mPlayer();
  for (game::Items kind : {game::Items::Level, game::Items::Usd, game::Items::Coin, game::Items::Congnhan,
                           game::Items::KinhNghiem, game::Items::KinhNghiemMax, game::Items::HuongDan})
    mix(std::to_string(player ? player->mmmItemGetAmount(kind) : -1));
  return h;
}

uint64_t play(std::string& errors) {
  GameHarness g;
  for (const std::string& command : kScript)
    if (!g.run(command)) errors += command + ": " + g.takeErrors();
  // The script went where it means to: the plot upgraded, the crop sold, the land opened.
  EXPECT_EQ(g.prefs().getInt("lvcongtrinh00"), 2);
  EXPECT_EQ(g.prefs().getInt("slnongsan0"), 0);
  EXPECT_EQ(g.prefs().getInt("damoodatmodat2_1"), 1);
  if (const char* dump = std::getenv("GOLDEN_DUMP"))
    for (const std::string& key : g.prefs().keysWithPrefix(""))
      std::fprintf(stderr, "%s %s=%d|%g|%s\n", dump, key.c_str(), g.prefs().getInt(key),
                   g.prefs().getFloat(key), g.prefs().getString(key).c_str());
  return storeHash(g.prefs());
}

TEST(GoldenPlayTest, TheScriptedGameEndsInTheSameStoreEveryTime) {
  std::string errors;
  uint64_t first = play(errors);
  uint64_t second = play(errors);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(first, second) << "the same script left different stores";
  EXPECT_EQ(first, 11984213014925458055ull)
      << "the recorded end of the scripted game (GOLDEN_DUMP=x prints its store)";
}

}  // namespace
