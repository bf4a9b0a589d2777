#include "engine/runtime/engine.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "engine/anim/anim_library.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/store_lock.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
// Beyond this a frame is a hitch (a breakpoint, a suspended laptop): game time must not leap.
constexpr float kMaxFrameSeconds = 0.25f;
// The longest sleep of a resting loop: well inside kMaxFrameSeconds, so game time keeps pace, and
// short enough that what polls the clock (growth, timers on tweens) shows within a tenth of a second.
constexpr double kMaxRestSeconds = 0.1;
// Ambient motion alone (a passer-by, a flower's twitch) is presented this often, not every frame.
constexpr double kAmbientSeconds = 1.0 / 15;
}  // namespace

Engine::Engine(Platform& platform, EngineConfig config)
    : platform_(platform),
      config_(std::move(config)),
      assets_(config_.assetDir),
      random_(config_.randomSeed ? config_.randomSeed : std::random_device{}()) {
  std::string prefsPath = config_.prefsFile.empty() ? "" : platform_.dataDir() + "/" + config_.prefsFile;
  if (!prefsPath.empty()) {
    lock_ = std::make_unique<StoreLock>(prefsPath);
    storeTaken_ = lock_->takenElsewhere();
  }
  // A second copy must not read a store the first one is still writing, nor write to it.
  prefs_ = std::make_unique<Prefs>(storeTaken_ ? std::string() : prefsPath);
  input_ = std::make_unique<Input>(*this);
  ui_ = std::make_unique<UiSystem>(*this);
  renderer_ = std::make_unique<Renderer>();
  audio_ = std::make_unique<Audio>(platform_.audio());
  scene_ = std::make_unique<Scene>(this);
  DataError error;
  if (storeTaken_)
    refuseToStart("the farm in " + platform_.dataDir() + " is already open in another copy of the game");
  anim_ = AnimLibrary::load(assets_, error);
  if (!anim_) {
    anim_ = std::make_unique<AnimLibrary>();
    refuseToStart(error.message());
  }
}

void Engine::refuseToStart(const std::string& why) {
  log::error("cannot start: " + why);
  if (startError_.empty()) startError_ = why;
  quit();
}

Engine::~Engine() {
  shutdown();
  scene_.reset();  // behaviours may still write settings while they leave
  prefs_->flush();
}

void Engine::frame(float dt) {
  handleEvents();
  if (shutDown_) return;
  dt = std::min(dt, kMaxFrameSeconds);
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  // With no frame drawn since the last one (a game just restored, a run without a window) the view
  // is judged from the camera, so what lies off it rests as after a drawn frame.
  if (mainCamera_ && !scene_->viewFreshFor(time_.frameCount))
    if (RenderBackend* backend = platform_.renderer()) renderer_->judgeView(*scene_, *mainCamera_, *backend);
  scene_->frame(time_);
  for (auto& fn : endOfFrame_) fn();
  prefs_->commit();
  if (platform_.drawsEveryFrame()) present();
}

void Engine::present() {
  RenderBackend* backend = platform_.renderer();
  if (!backend) return;
  if (recordedFor_ != backend) {
    recorder_ = std::make_unique<FrameRecorder>(*backend);
    recordedFor_ = backend;
    shown_ = false;
  }
  // Ambient sprites step on the ambient turns alone; between them a frame holds them as last shown.
  const double now = time_.unscaledTime;
  const bool ambientTurn = now >= ambientShownAt_ + kAmbientSeconds - 1e-6;
  renderer_->holdAmbient(!ambientTurn);
  renderer_->drawFrame(*scene_, mainCamera_, *recorder_);
  renderer_->holdAmbient(false);
  const uint64_t main = recorder_->mainDigest(), ambient = recorder_->ambientDigest();
  const bool mainChanged = !shown_ || main != shownDigest_;
  const bool ambientChanged = ambient != shownAmbientDigest_;
  ambientPending_ = !mainChanged && ambientChanged;
  if (!mainChanged && (!ambientChanged || !ambientTurn)) {
    resting_ = true;
    return;
  }
  // The target still holds the frame shown last unless something else drew on it since.
  recorder_->replayChanges(shown_);
  renderer_->keepHandles();
  // Only ambience moved: present it, then sleep till its next turn.
  resting_ = !mainChanged;
  ambientPending_ = false;
  if (ambientChanged && ambientTurn) ambientShownAt_ = now;
  shownDigest_ = main;
  shownAmbientDigest_ = ambient;
  shown_ = true;
  ++framesPresented_;
}

double Engine::restSeconds() const {
  double seconds = scene_->routines().secondsToNextWake(time_, kMaxRestSeconds);
  // Ambience keeps moving whether or not the last frame showed it: wake for its next turn.
  if (ambientPending_ || ambientShownAt_ + kAmbientSeconds > time_.unscaledTime)
    seconds = std::min(seconds, std::max(0.0, ambientShownAt_ + kAmbientSeconds - time_.unscaledTime));
  return seconds;
}

void Engine::handleEvents() {
  events_.clear();
  platform_.pollEvents(events_);
  for (const PlatformEvent& event : events_) {
    std::visit(
        [this](const auto& e) {
          using T = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<T, ev::PointerDown>)
            input_->pointerDown(e.id, e.screen);
          else if constexpr (std::is_same_v<T, ev::PointerMove>)
            input_->pointerMove(e.id, e.screen);
          else if constexpr (std::is_same_v<T, ev::PointerUp>)
            input_->pointerUp(e.id, e.screen);
          else if constexpr (std::is_same_v<T, ev::Wheel>)
            input_->wheel(e.delta, e.screen);
          else if constexpr (std::is_same_v<T, ev::Back>) {
            if (back_) back_();
          } else if constexpr (std::is_same_v<T, ev::Focus>)
            setFocus(e.gained);
          else if constexpr (std::is_same_v<T, ev::Pause>)
            setPaused(e.paused);
          else if constexpr (std::is_same_v<T, ev::Quit>)
            quit();
          else if constexpr (std::is_same_v<T, ev::Expose> || std::is_same_v<T, ev::Resize>)
            shown_ = false;
        },
        event);
  }
}

void Engine::draw() {
  if (RenderBackend* backend = platform_.renderer()) renderer_->drawFrame(*scene_, mainCamera_, *backend);
  shown_ = false;  // the window now holds this picture, not the last one presented
}

void Engine::run() {
  platform_.paceFrame();
  while (!quitRequested_) {
    frame(float(platform_.paceFrame()));
    if (resting_ && !quitRequested_) platform_.waitForEvent(restSeconds());
  }
  shutdown();
}

void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  scene_->forEachBehaviour([](Behaviour& b) { b.onApplicationQuit(); });
  for (auto& fn : endOfFrame_) fn();
  prefs_->flush();
}

void Engine::setFocus(bool focused) {
  if (!focused) input_->cancelAll();
  scene_->forEachBehaviour([focused](Behaviour& b) { b.onApplicationFocus(focused); });
  if (!focused) prefs_->flush();  // a phone may end a game in the background without a word
}

void Engine::setPaused(bool paused) {
  scene_->forEachBehaviour([paused](Behaviour& b) { b.onApplicationPause(paused); });
  if (paused) prefs_->flush();
}

void Engine::addEndOfFrame(std::function<void()> fn) {
  endOfFrame_.push_back(std::move(fn));
}

void Engine::setTimeScale(float scale) {
  time_.timeScale = scale;
}

}  // namespace eng
