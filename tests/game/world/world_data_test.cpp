/*
 * Checks that the authored farm and level data load, and that bad data is refused with a message
 * saying where the problem lies. For the farm, authoredFarm supplies the good JSON, a case spoils
 * one thing in it, and FarmData::parse gets the result as text. The last test follows a failed
 * load through installWorld to the engine's start error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/anim_library.h"
#include "engine/core/assets.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/runtime/engine.h"
#include "game/world/FarmData.h"
#include "game/world/LevelUnlocks.h"
#include "game/world/WorldData.h"
#include "game/world/WorldInstall.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Gives a null Json when the file cannot be read.
Json authoredFarm() {
  std::optional<std::string> text = eng::Assets(ISOFARM_DATA_DIR).readText(FarmData::kFile);
  return text ? Json::parse(*text) : Json();
}

TEST(WorldData, TheAuthoredFilesLoad) {
  eng::Assets assets(ISOFARM_DATA_DIR);
  eng::DataError animationProblem;
  // The animations come first because WorldData::load takes them as an argument.
  std::unique_ptr<eng::AnimLibrary> animations = eng::AnimLibrary::load(assets, animationProblem);
  ASSERT_TRUE(animations) << animationProblem.message();
  // The loaders return a problem or nothing, so an empty result means success, and only then is
  // WorldData::current() looked at.
  auto problem = WorldData::load(assets, *animations);
  ASSERT_FALSE(problem) << problem->message();
  const WorldData* data = WorldData::current();
  ASSERT_NE(data, nullptr);
  EXPECT_GE(data->farm.grid.sizeX, 60);
  EXPECT_GE(data->farm.grid.sizeZ, 60);
  ASSERT_FALSE(data->farm.objects.empty());
  EXPECT_EQ(data->farm.objects[0].name, "MainHouse");
  // Levels 2 to 31 must each have a list; of gives null for a level without one.
  for (int level = 2; level < 32; ++level) {
    const mangLenLevel* list = data->levels.of(level);
    ASSERT_NE(list, nullptr) << level;
  }
}

TEST(WorldData, ABadFarmFileNamesTheFileAndThePlace) {
  // Each case makes a single change, so the message can only come from that. The indices into life
  // and objects rely on the order in the authored farm.json: life[1] has to be a marker and
  // life[5] a walker, for example. Reordering that file means adjusting the cases.
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    // Only a part of the expected message, starting with the path of the field.
    const char* problem;
  } cases[] = {
      {"no grid", [](Json& f) { f.erase("grid"); }, "grid: missing"},
      {"small grid", [](Json& f) { f["grid"]["sizeX"] = 40; }, "grid: the grid needs at least 60 x 60 cells"},
      {"huge grid", [](Json& f) { f["grid"]["sizeZ"] = 100000; }, "grid.sizeZ: must be at most 200"},
      {"grid beyond 32 bits", [](Json& f) { f["grid"]["sizeX"] = 5000000000LL; },
       "grid.sizeX: is beyond the 32-bit range"},
      {"huge cells", [](Json& f) { f["grid"]["cellSize"] = 1000000; }, "grid.cellSize: must be at most 1000"},
      {"bad sprite", [](Json& f) { f["ground"]["grass"][0]["sprite"] = "grass0"; },
       "ground.grass[0].sprite: a sprite is"},
      {"misspelt field", [](Json& f) { f["camera"]["zoomm"] = 2; }, "camera.zoomm: unknown field"},
      {"reversed patch",
       [](Json& f) {
         // The cells are two corners, and here the first, (5, 5), lies above the second, (1, 1).
         f["ground"]["patches"][0]["cells"] = {5, 5, 1, 1};
       },
       "ground.patches[0].cells: the first corner must be the lower one"},
      {"cell and position",
       [](Json& f) {
         // The object keeps its cell, so it now has both.
         f["objects"][0]["position"] = {1, 2};
       },
       "objects[0]: give either a position or a cell"},
      {"start view outside zoom", [](Json& f) { f["camera"]["size"] = 20; },
       "camera.size: must lie within zoom"},
      {"forest wider than margin", [](Json& f) { f["ground"]["forest"]["rows"] = 40; },
       "ground.forest.rows: the forest cannot be wider"},
      {"yard short of workers", [](Json& f) { f["life"][0]["pieces"].erase(15); },
       "life[0].pieces: a yard has 16 pieces"},
      {"unknown life", [](Json& f) { f["life"][0]["kind"] = "zeppelin"; }, "life[0].kind: must be yard"},
      {"walker going nowhere", [](Json& f) { f["life"][5].erase("to"); }, "life[5]: a walker needs a cell"},
      {"marker that travels",
       [](Json& f) {
         f["life"][1]["to"] = {1, 1};
       },
       "life[1].to: only vehicles and walkers"},
      {"life off the ground",
       [](Json& f) {
         f["life"][2]["cell"] = {-500, 3};
       },
       "life[2].cell: must lie on the drawn ground"},
      {"endless trip", [](Json& f) { f["life"][4]["seconds"] = 100000; },
       "life[4].seconds: must be from 1 to 600"},
      {"standing trip", [](Json& f) { f["life"][4]["seconds"] = 0; },
       "life[4].seconds: must be from 1 to 600"},
      {"giant piece",
       [](Json& f) {
         // 9 is beyond the largest size of 4.
         f["life"][7]["pieces"][0]["size"] = {9, 9};
       },
       "life[7].pieces[0].size: must be from 0.05 to 4"},
      {"piece far away",
       [](Json& f) {
         // -8 is further than 3 from the middle, though the other coordinate is 0.
         f["life"][7]["pieces"][0]["at"] = {0, -8};
       },
       "life[7].pieces[0].at: must be within 3"},
      {"two-picture marker", [](Json& f) { f["life"][1]["pieces"].push_back(f["life"][1]["pieces"][0]); },
       "life[1].pieces: a marker is one picture"},
  };
  for (const Case& c : cases) {
    // Read again for each case, so that one case's damage does not reach the next.
    Json farm = authoredFarm();
    c.spoil(farm);
    FarmData out;
    // The JSON is turned back into text so that the parser goes the same way as with a real file.
    // The file name is only passed in, and must come back in the problem.
    auto problem = FarmData::parse("data/scenes/farm.json", farm.dump(), out);
    ASSERT_TRUE(problem) << c.what;
    EXPECT_EQ(problem->file, "data/scenes/farm.json") << c.what;
    EXPECT_NE(problem->problem.find(c.problem), std::string::npos) << c.what << ": " << problem->problem;
  }
}

TEST(WorldData, TextThatIsNotJsonGivesItsLine) {
  // The stray comma after the inner brace stands on the second line of this text, and that is the
  // line the message must name.
  FarmData out;
  auto problem = FarmData::parse("farm.json", "{\n  \"grid\": {,\n}", out);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->problem.find("line 2"), std::string::npos) << problem->problem;
}

TEST(WorldData, ABadLevelListIsRefused) {
  // The first two lists have items with an amount of 0 or -1, the third has an unknown field in
  // place of items. The check below asks only that the message names the entry, mangLVNew[0], and
  // not which field was refused.
  const char* texts[] = {
      R"({"mangLVNew": [{"items": [{"icon": "corn", "soluong": 0}]}]})",
      R"({"mangLVNew": [{"items": [{"icon": "emoji:🌽", "soluong": -1}]}]})",
      R"({"mangLVNew": [{"things": []}]})",
  };
  for (const char* text : texts) {
    LevelUnlocks out;
    auto problem = LevelUnlocks::parse("levels.json", text, out);
    ASSERT_TRUE(problem) << text;
    EXPECT_NE(problem->problem.find("mangLVNew[0]"), std::string::npos) << problem->problem;
  }
}

// A data folder holding the animations and the farm but no level lists: the run ends at install.
TEST(WorldData, TheGameRefusesToStartWithoutItsData) {
  namespace fs = std::filesystem;
  TempDir data, home;
  // The animations and a good farm have to be there, or the load would stop at one of them before
  // reaching the level lists.
  fs::copy(fs::path(ISOFARM_DATA_DIR) / "anim", fs::path(data.path()) / "anim");
  fs::create_directories(fs::path(data.path()) / "scenes");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine reads it.
  std::ofstream(fs::path(data.path()) / "scenes" / "farm.json") << authoredFarm().dump();
  eng::HeadlessPlatform platform(home.path());
  eng::Engine engine(platform, eng::EngineConfig{data.path(), ""});
  // The engine itself starts without an error, so the one found below comes from installWorld.
  ASSERT_EQ(engine.startError(), "");
  installWorld(engine);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(engine.startError(), data.path() + "/catalogues/levels.json: missing or unreadable");
  // The failed load must not leave partly loaded data as the current one.
  EXPECT_EQ(WorldData::current(), nullptr);
}

}  // namespace
}  // namespace game
