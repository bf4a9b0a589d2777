#include "engine/platform/sdl/sdl_platform.h"

#include <algorithm>
#ifdef ISOFARM_SANITIZE
#include <dlfcn.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_audio.h"

namespace eng {

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
// Shorter waits than this are left to vsync or skipped: SDL_Delay is only millisecond-precise.
constexpr double kMinimumSleep = 0.002;

double counterSeconds(Uint64 ticks) {
  return double(ticks) / double(SDL_GetPerformanceFrequency());
}

void setHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The software renderer draws into the window's surface. Left to itself SDL shows that surface
  // through an OpenGL texture, which on a CPU rasteriser costs more than the drawing; the plain
  // surface is put on screen as it is, and in parts when only parts changed.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The OpenGL renderer string of the renderer's context, or empty when it is not OpenGL.
std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0)
    return {};
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

RendererPtr makeRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  RendererPtr renderer(SDL_CreateRenderer(window, -1, flags));
  if (!renderer) {
    log::warn(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  } else if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    // A renderer asked for by name (SDL_RENDER_DRIVER) is kept as it is.
    std::string gl = glRendererName(renderer.get());
    if (isCpuRasteriser(gl)) {
      renderer.reset();
      renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
      if (renderer) {
        log::info("OpenGL draws on the CPU (" + gl + "): drawing with the software renderer");
      } else {
        renderer.reset(SDL_CreateRenderer(window, -1, flags));
      }
    }
  }
  if (renderer) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer.get(), &info);
    log::info(std::string("renderer ") + info.name +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : ""));
  }
  return renderer;
}

}  // namespace

bool isCpuRasteriser(std::string_view glRenderer) {
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (glRenderer.find(cpu) != std::string_view::npos) return true;
  return false;
}

void SdlDevice::keepScreenOn(bool on) {
  DesktopDevice::keepScreenOn(on);
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

// The sanitizer build reports leaks at exit. The GL and EGL libraries SDL opens keep allocations
// for the life of the process and are unloaded before the report, which then cannot name them;
// kept loaded, the suppressions file can name them by library.
static void keepDisplayLibrariesLoaded() {
#ifdef ISOFARM_SANITIZE
  for (const char* library :
       {"libEGL.so.1", "libGL.so.1", "libGLX.so.0", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libX11.so.6", "libX11-xcb.so.1"})
    dlopen(library, RTLD_LAZY | RTLD_NODELETE);
#endif
}

std::unique_ptr<SdlPlatform> SdlPlatform::create(const std::string& dataDir,
                                                 const SdlWindowOptions& options) {
  keepDisplayLibrariesLoaded();
  setHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    log::error(std::string("SDL video: ") + SDL_GetError());
    return nullptr;
  }
  WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  RendererPtr renderer = window ? makeRenderer(window.get(), options.vsync) : nullptr;
  if (!renderer) {
    log::error(std::string("cannot open the window: ") + SDL_GetError());
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return nullptr;
  }
  return std::make_unique<SdlPlatform>(dataDir, std::move(window), std::move(renderer));
}

SdlPlatform::SdlPlatform(const std::string& dataDir, WindowPtr window, RendererPtr renderer)
    : dataDir_(dataDir),
      window_(std::move(window)),
      sdlRenderer_(std::move(renderer)),
      backend_(std::make_unique<SdlRenderBackend>(sdlRenderer_.get())),
      audio_(makeSdlAudioBackend()),
      clock_(makeSystemClock()),
      device_(dataDir) {}

SdlPlatform::~SdlPlatform() {
  audio_.reset();
  backend_.reset();
  sdlRenderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

Vec2 SdlPlatform::windowSize() const {
  return backend_->outputSize();
}

Vec2 SdlPlatform::toPixels(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  Vec2 pixels = windowSize();
  if (w <= 0 || h <= 0) return {x, y};
  return {x * pixels.x / float(w), y * pixels.y / float(h)};
}

double SdlPlatform::paceFrame() {
  Uint64 now = SDL_GetPerformanceCounter();
  if (lastFrame_ == 0) {
    lastFrame_ = now;
    return kFramePeriod;
  }
  double remaining = kFramePeriod - counterSeconds(now - lastFrame_);
  if (remaining > kMinimumSleep) {
    SDL_Delay(Uint32((remaining - 0.001) * 1000));
    now = SDL_GetPerformanceCounter();
  }
  double dt = counterSeconds(now - lastFrame_);
  lastFrame_ = now;
  return dt;
}

void SdlPlatform::waitForEvent(double seconds) {
  if (seconds * 1000 < 1) return;
  SDL_WaitEventTimeout(nullptr, int(seconds * 1000));  // leaves the event queued for pollEvents
}

void SdlPlatform::pollEvents(std::vector<PlatformEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) translate(e, out);
}

void SdlPlatform::translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      translateMouse(e, out);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      translateFinger(e.tfinger, out);
      return;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        out.push_back(ev::Back{});
      return;
    case SDL_WINDOWEVENT:
      translateWindow(e.window, out);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      out.push_back(ev::Pause{true});
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back(ev::Pause{false});
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Some renderers lose what their targets held: the layers are drawn again.
      if (backend_) backend_->forgetLayers();
      return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back(ev::Quit{});
      return;
    default:
      return;
  }
}

// The mouse is pointer 0; the mouse events SDL makes up from touches are dropped (fingers come as such).
void SdlPlatform::translateMouse(const SDL_Event& e, std::vector<PlatformEvent>& out) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which != SDL_TOUCH_MOUSEID)
      out.push_back(ev::PointerMove{0, toPixels(float(e.motion.x), float(e.motion.y))});
  } else if (e.type == SDL_MOUSEWHEEL) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    float delta = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
    if (delta != 0) out.push_back(ev::Wheel{delta, toPixels(float(x), float(y))});
  } else if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
    Vec2 at = toPixels(float(e.button.x), float(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN)
      out.push_back(ev::PointerDown{0, at});
    else
      out.push_back(ev::PointerUp{0, at});
  }
}

void SdlPlatform::translateWindow(const SDL_WindowEvent& e, std::vector<PlatformEvent>& out) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back(ev::Focus{true});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.push_back(ev::Focus{false});
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      out.push_back(ev::Expose{});
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      Vec2 size = windowSize();
      out.push_back(ev::Resize{int(size.x), int(size.y)});
      break;
    }
    default:
      break;
  }
}

// Fingers carry normalised window coordinates.
void SdlPlatform::translateFinger(const SDL_TouchFingerEvent& e, std::vector<PlatformEvent>& out) {
  int id = fingerPointer(e.fingerId, e.type == SDL_FINGERDOWN);
  if (id == 0) return;
  Vec2 size = windowSize();
  Vec2 at{e.x * size.x, e.y * size.y};
  if (e.type == SDL_FINGERDOWN) {
    out.push_back(ev::PointerDown{id, at});
  } else if (e.type == SDL_FINGERMOTION) {
    out.push_back(ev::PointerMove{id, at});
  } else {
    out.push_back(ev::PointerUp{id, at});
    fingers_.erase(e.fingerId);
  }
}

// The pointer id of a finger: the lowest free id from 1 on a press, 0 for a finger never pressed.
int SdlPlatform::fingerPointer(SDL_FingerID finger, bool press) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!press) return 0;
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

}  // namespace eng
