// What the engine needs from the machine: events, a drawing backend, an audio backend, the clock
// and the device. The SDL backend (sdl/) and the headless backend (headless/) implement it.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math.h"

namespace eng {

class RenderBackend;
class AudioBackend;

namespace ev {
struct PointerDown {
  int id;
  Vec2 screen;
};
struct PointerMove {
  int id;
  Vec2 screen;
};
struct PointerUp {
  int id;
  Vec2 screen;
};
struct Wheel {
  float delta;
  Vec2 screen;
};               // positive = zoom in
struct Back {};  // Escape / the phone's back button
struct Focus {
  bool gained;
};
struct Pause {
  bool paused;
};
struct Resize {
  int width, height;
};
struct Quit {};
struct Expose {};  // the window's picture was lost and must be drawn again
}  // namespace ev

using PlatformEvent = std::variant<ev::PointerDown, ev::PointerMove, ev::PointerUp, ev::Wheel, ev::Back,
                                   ev::Focus, ev::Pause, ev::Resize, ev::Quit, ev::Expose>;

class Platform {
 public:
  virtual ~Platform() = default;
  // Appends the events that arrived since the last call.
  virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;
  // Null when nothing can be drawn.
  virtual RenderBackend* renderer() = 0;
  // Null when there is no sound device.
  virtual AudioBackend* audio() = 0;
  virtual Clock& clock() = 0;
  virtual Device& device() = 0;
  // Window size in pixels.
  virtual Vec2 windowSize() const = 0;
  // Waits so that frames come at a steady rate (no-op headless); returns the seconds since the last call.
  virtual double paceFrame() = 0;
  // A resting loop's sleep: returns when an event arrives or after `seconds` (no-op headless).
  virtual void waitForEvent(double /*seconds*/) {}
  // Whether every frame should be drawn (a window) or only on request (headless).
  virtual bool drawsEveryFrame() const = 0;
  // The folder for the saved game and the log.
  virtual const std::string& dataDir() const = 0;
};

}  // namespace eng
