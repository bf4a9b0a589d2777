// The include direction inside game/ (README, "Layout"): a folder includes its own files and those
// of the folders before it; from a later folder only a hub (a dialog reached by its instance, a
// catalogue or the loaded data, the inventory, the farm manager, translation and sounds, the advert
// manager). Install files wire everything and may include anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kOrder = {"core",     "meta",      "ui",        "world",   "crops",
                                         "orchards", "livestock", "factories", "storage", "orders",
                                         "missions", "build",     "rewards",   "ads",     "services"};

const std::regex kHub(
    R"(^(Dialog[A-Za-z]*|Data[A-Za-z]*|[A-Za-z]*Data|UI[A-Za-z]*|Detail|ShopBuild|Inventory|GoodsCatalogue|)"
    R"(QVRAdsManager|QVRLanguage|QVRUILanguage|btnSetting|Manager|[A-Za-z]*Install)\.h$)");

// Known crossings that are to go through a hub.
const std::vector<std::string> kKnown = {"game/missions/ItemNhiemVu.cpp -> game/build/MoThemODat.h"};

int rank(const std::string& folder) {
  auto at = std::find(kOrder.begin(), kOrder.end(), folder);
  return at == kOrder.end() ? -1 : int(at - kOrder.begin());
}

std::vector<std::string> crossings() {
  const fs::path root = fs::path(ISOFARM_SOURCE_DIR) / "game";
  const std::regex include(R"(#include "game/([a-z]+)/([^"]+)\")");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    std::string folder = path.parent_path().filename().string();
    std::string file = path.filename().string();
    if (path.parent_path() == root || file.find("Install.") != std::string::npos) continue;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    for (std::sregex_iterator m(source.begin(), source.end(), include), end; m != end; ++m) {
      std::string target = (*m)[1], header = (*m)[2];
      if (target == folder || rank(target) <= rank(folder) || std::regex_match(header, kHub)) continue;
      found.push_back("game/" + folder + "/" + file + " -> game/" + target + "/" + header);
    }
  }
  return found;
}

TEST(LayoutTest, EveryFolderIsInTheOrder) {
  for (const auto& entry : fs::directory_iterator(fs::path(ISOFARM_SOURCE_DIR) / "game"))
    if (entry.is_directory()) {
      EXPECT_GE(rank(entry.path().filename().string()), 0) << entry.path();
    }
}

TEST(LayoutTest, NoFolderIncludesALaterOneExceptThroughItsHubs) {
  std::vector<std::string> unexpected;
  for (const std::string& c : crossings())
    if (std::find(kKnown.begin(), kKnown.end(), c) == kKnown.end()) unexpected.push_back(c);
  std::string list;
  for (const std::string& c : unexpected) list += "\n  " + c;
  EXPECT_TRUE(unexpected.empty()) << "includes against the direction:" << list;
}

TEST(LayoutTest, SharedPartsComeFromTheirOwnFoldersNotFromBuild) {
  const std::regex moved(
      R"(#include "game/(build/(DialogParts|Effects|DialogMove|DialogTimeXay|DialogPhaHuy|)"
      R"(DialogShopTutorial)|factories/TapTarget)\.h")");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(ISOFARM_SOURCE_DIR) / "game")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    EXPECT_FALSE(std::regex_search(source, moved)) << entry.path();
  }
}

// The engine's internal layers (the store's database, the SDL and headless platforms) are the engine's
// and the app's: the game reaches them only through their interfaces (prefs.h, platform.h).
TEST(LayoutTest, TheGameIncludesNoInternalEngineHeader) {
  const std::regex internal(
      R"(#include "engine/(prefs/prefs_database|platform/sdl/|platform/headless/)[^"]*")");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(ISOFARM_SOURCE_DIR) / "game")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    EXPECT_FALSE(std::regex_search(source, internal)) << entry.path();
  }
}

}  // namespace
