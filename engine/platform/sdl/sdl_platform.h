// The platform on a real window: SDL video, events, the drawing backend on the window's renderer,
// the SDL_mixer sound device, steady 60 fps pacing, the system clock and the desktop device.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/core/desktop_device.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sdl_render_backend.h"

namespace eng {

struct SdlWindowOptions {
  std::string title = "Isofarm";
  int width = 1280, height = 720;
  bool vsync = true;
};

// An OpenGL renderer string naming a rasteriser that runs on the CPU (Mesa's llvmpipe, softpipe,
// swrast): there SDL's own software renderer draws the same frame for less.
bool isCpuRasteriser(std::string_view glRenderer);

// Keeps the screen awake through SDL's screen saver switch.
class SdlDevice final : public DesktopDevice {
 public:
  using DesktopDevice::DesktopDevice;
  void keepScreenOn(bool on) override;
};

class SdlPlatform final : public Platform {
 public:
  // Null, with a log line, when no window can be opened.
  static std::unique_ptr<SdlPlatform> create(const std::string& dataDir,
                                             const SdlWindowOptions& options = {});
  SdlPlatform(const std::string& dataDir, WindowPtr window, RendererPtr renderer);
  ~SdlPlatform() override;

  void pollEvents(std::vector<PlatformEvent>& out) override;
  RenderBackend* renderer() override { return backend_.get(); }
  AudioBackend* audio() override { return audio_.get(); }
  Clock& clock() override { return *clock_; }
  Device& device() override { return device_; }
  Vec2 windowSize() const override;
  double paceFrame() override;
  void waitForEvent(double seconds) override;
  bool drawsEveryFrame() const override { return true; }
  const std::string& dataDir() const override { return dataDir_; }

 private:
  void translate(const SDL_Event& e, std::vector<PlatformEvent>& out);
  void translateMouse(const SDL_Event& e, std::vector<PlatformEvent>& out);
  void translateWindow(const SDL_WindowEvent& e, std::vector<PlatformEvent>& out);
  void translateFinger(const SDL_TouchFingerEvent& e, std::vector<PlatformEvent>& out);
  // Window coordinates (points) to renderer pixels.
  Vec2 toPixels(float x, float y) const;
  int fingerPointer(SDL_FingerID finger, bool press);

  std::string dataDir_;
  WindowPtr window_;
  RendererPtr sdlRenderer_;
  std::unique_ptr<SdlRenderBackend> backend_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<Clock> clock_;
  SdlDevice device_;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> pointer id 1, 2, ...
  Uint64 lastFrame_ = 0;
};

}  // namespace eng
