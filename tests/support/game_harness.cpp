/*
 * Builds the game on a headless platform in a temporary folder and reads the driver's two string
 * streams to turn its printed text into results. The platform comes first because the driver is
 * constructed on it.
 */
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include "game/game.h"

GameHarness::GameHarness(std::string region, uint32_t seed)
    : GameHarness(game::install, std::move(region), ISOFARM_DATA_DIR, seed) {}

GameHarness::GameHarness(eng::Driver::Install install, std::string region, std::string assetDir,
                         uint32_t seed) {
  platform_ = std::make_unique<eng::HeadlessPlatform>(dir_.path());
  platform_->headlessDevice().setRegion(std::move(region));
  eng::EngineConfig config{std::move(assetDir)};
  config.randomSeed = seed;
  driver_ = std::make_unique<eng::Driver>(*platform_, std::move(config), std::move(install), out_, err_);
}

GameHarness::~GameHarness() = default;

bool GameHarness::run(const std::string& command) {
  // Only text written after this mark is searched, so an error still waiting for takeErrors does
  // not fail a later command.
  size_t before = err_.str().size();
  driver_->execute(command);
  return err_.str().find("error:", before) == std::string::npos;
}

void GameHarness::click(const std::string& path) {
  ASSERT_TRUE(run("click " + path)) << takeErrors();
  frames(1);
}

std::string GameHarness::query(const std::string& command) {
  // Earlier output is dropped so that the first "=" found belongs to this command's answer.
  out_.str("");
  driver_->execute(command);
  std::string line = out_.str();
  size_t eq = line.find('=');
  if (eq == std::string::npos) return "";
  std::string value = line.substr(eq + 1);
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

std::string GameHarness::takeErrors() {
  std::string e = err_.str();
  err_.str("");
  return e;
}
