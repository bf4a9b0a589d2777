/*
 * Runs the whole engine on a headless platform, each test in its own temporary folder, and checks
 * its start, its frames and its end. Covered are the refusal of broken data, when preferences
 * reach the database file, how often behaviours hear of focus loss and quitting, and a main camera
 * destroyed while in use.
 */
#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(EngineTest, BadAuthoredDataRefusesToStartNamingTheFile) {
  TempDir dir;
  // The parent folder has to exist first, as the recursive copy does not create missing parents.
  fs::create_directories(fs::path(dir.path()) / "assets");
  fs::copy(fs::path(ISOFARM_DATA_DIR) / "anim", fs::path(dir.path()) / "assets" / "anim",
           fs::copy_options::recursive);
  // Only this file is cut off in mid-object; the rest is a copy of the real data. The temporary
  // stream closes at the end of the statement, so the text is on disk before the engine starts.
  std::ofstream(fs::path(dir.path()) / "assets" / "anim" / "clips.json") << "{ \"ClickOb\": ";
  HeadlessPlatform platform(dir.path());
  Engine engine(platform, EngineConfig{dir.path() + "/assets", ""});
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_NE(engine.startError().find("clips.json"), std::string::npos) << engine.startError();
}

TEST(EngineTest, WritesOfAFrameAreCommittedAtItsEnd) {
  TempDir dir;
  HeadlessPlatform platform(dir.path());
  {
    Engine engine(platform, EngineConfig{ISOFARM_DATA_DIR});
    // Writes in every frame, so the value in the file tells which frame's commit has arrived.
    engine.addEndOfFrame([&] { engine.prefs().setInt("frames", int(engine.time().frameCount)); });
    const std::string path = dir.path() + "/isofarm.db";
    for (int frame = 1; frame <= 3; ++frame) {
      engine.frame(1.f / 60);
      EXPECT_EQ(engine.prefs().dirtyCount(), 0u);
      // The frame's own commit may still be on its way to the file; the one before it is there.
      EXPECT_GE(Prefs(path).getInt("frames"), frame - 1);
    }
    engine.setFocus(false);
    EXPECT_EQ(Prefs(path).getInt("frames"), 3) << "focus loss waits for the file";
  }
}

TEST(EngineTest, QuitTellsBehavioursOnceAndFocusLossCommits) {
  struct Listener : Behaviour {
    int quits = 0, focusLost = 0;
    void onApplicationQuit() override { ++quits; }
    void onApplicationFocus(bool focused) override { focusLost += focused ? 0 : 1; }
  };
  TempDir dir;
  HeadlessPlatform platform(dir.path());
  Engine engine(platform, EngineConfig{ISOFARM_DATA_DIR});
  auto* l = engine.scene().createNode("l")->addComponent<Listener>();
  platform.push(ev::Focus{false});
  engine.frame(1.f / 60);
  engine.prefs().setInt("k", 1);
  engine.setFocus(false);
  EXPECT_EQ(engine.prefs().dirtyCount(), 0u);
  // One loss came as a platform event through frame(), the other from the direct setFocus call.
  EXPECT_EQ(l->focusLost, 2);
  engine.shutdown();
  // The second call must not tell the listener again.
  engine.shutdown();
  EXPECT_EQ(l->quits, 1);
}

TEST(EngineTest, DestroyingTheMainCameraLeavesNoCameraToDrawThrough) {
  TempDir dir;
  HeadlessPlatform platform(dir.path());
  Engine engine(platform, EngineConfig{ISOFARM_DATA_DIR});
  Node* holder = engine.scene().createNode("Main Camera");
  engine.setMainCamera(holder->addComponent<Camera>());
  holder->destroy();
  engine.frame(1.f / 60);
  EXPECT_EQ(engine.mainCamera(), nullptr);
  engine.draw();  // only the overlays, no read of the destroyed camera
  // A press with no camera to map it through; getting through the frame is the check.
  platform.push(ev::PointerDown{0, {10, 10}});
  engine.frame(1.f / 60);
}

}  // namespace
}  // namespace eng
