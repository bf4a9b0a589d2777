// The settings controller and its dialogs alone in an engine on the headless platform, with the
// stored switches given, for the tests that need no farm around them.
#pragma once

#include "engine/audio/audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/meta/SettingsDialog.h"
#include "game/meta/btnSetting.h"
#include "support/temp_dir.h"

namespace game::test {

class SettingsWorld {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  explicit SettingsWorld(int music = 1, int sound = 1)
      : platform_(dir_.path()), engine_(platform_, eng::EngineConfig{ISOFARM_DATA_DIR, ""}) {
    engine_.prefs().setInt("music", music);
    engine_.prefs().setInt("sound", sound);
    controller = buildSettings(engine_.scene());
  }

  eng::Engine& engine() { return engine_; }
  eng::Audio& audio() { return engine_.audio(); }
  void seconds(float s) {
    for (int n = int(s / kFrame + 0.5f); n > 0; --n) engine_.frame(kFrame);
  }

  btnSetting* controller = nullptr;

 private:
  TempDir dir_;
  eng::HeadlessPlatform platform_;
  eng::Engine engine_;
};

}  // namespace game::test
