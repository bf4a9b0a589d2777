// The engine instance: owns the scene, the settings store, input, the interface, rendering and audio
// for one run of the game over a Platform, and steps the main loop one frame at a time. Nothing of
// one run outlives its engine, so a restart in the same process starts clean.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/platform/platform.h"
#include "engine/scene/time.h"

namespace eng {

class Scene;
class Prefs;
class StoreLock;
class Input;
class Renderer;
class Camera;
class Audio;
class AnimLibrary;
class UiSystem;
class FrameRecorder;

struct EngineConfig {
  std::string assetDir;                  // the data/ folder: catalogues, scenes, language files
  std::string prefsFile = "isofarm.db";  // inside the platform's data dir; empty = in memory
  // Seeds the game's random draws; 0 takes a fresh seed from the system. Tests and repeatable
  // runs pass their own.
  uint32_t randomSeed = 0;
};

class Engine {
 public:
  Engine(Platform& platform, EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Platform& platform() { return platform_; }
  Scene& scene() { return *scene_; }
  Prefs& prefs() { return *prefs_; }
  Input& input() { return *input_; }
  // The canvases that are up and the interface side of pointer routing.
  UiSystem& ui() { return *ui_; }
  Renderer& renderer() { return *renderer_; }
  Audio& audio() { return *audio_; }
  // Effects, clips and rigs of the data folder (empty when they could not be read).
  const AnimLibrary& anim() const { return *anim_; }
  const Assets& assets() const { return assets_; }
  Clock& clock() { return platform_.clock(); }
  Device& device() { return platform_.device(); }
  const Time& time() const { return time_; }
  // The one generator behind every random draw of the game (orders, cargo, scatter, walks).
  std::mt19937& random() { return random_; }

  // The camera the world is drawn through (the "Main Camera" of the loaded scene); may be null.
  Camera* mainCamera() const { return mainCamera_; }
  void setMainCamera(Camera* camera) { mainCamera_ = camera; }

  // One frame of dt seconds: events, input, update, routines, tweens, end-of-frame hooks, the
  // settings commit, then drawing when the platform draws every frame.
  void frame(float dt);
  // Draws the current state (headless screenshots call this on demand).
  void draw();
  // Runs frames until quit() with the platform's pacing; while the picture stays the same it
  // sleeps until an event or the next timed routine, a tenth of a second at most. When only
  // ambient nodes move, it presents them about 15 times a second and sleeps between; a frame
  // presented between those turns for anything else holds the ambient sprites as last drawn.
  void run();
  // Frames the window was drawn and presented (a frame equal to the last one shown is not).
  uint64_t framesPresented() const { return framesPresented_; }
  // The last frame drew nothing new: the loop may sleep.
  bool resting() const { return resting_; }
  // How long a resting loop sleeps now.
  double restSeconds() const;

  // Bad authored data: the run ends before it starts, and the reason (file and problem) is kept
  // for the program to report.
  void refuseToStart(const std::string& why);
  const std::string& startError() const { return startError_; }
  // Another copy of the game holds the store: the run was refused before reading it.
  bool storeTaken() const { return storeTaken_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Tells every behaviour the application quits and commits the settings (also called by ~Engine).
  void shutdown();
  // Focus and pause as the platform reports them; tells every behaviour, commits on focus loss.
  void setFocus(bool focused);
  void setPaused(bool paused);

  // Runs fn at the end of every frame, before the settings commit (the profile saves itself here).
  void addEndOfFrame(std::function<void()> fn);
  void setTimeScale(float scale);
  // Queries the automation driver answers besides its own ("item KIND", "hand"): args are the words
  // after the query name; the result is printed as name=result, or reported as an error when it
  // starts with "error: ".
  using Query = std::function<std::string(const std::vector<std::string>& args)>;
  void addQuery(std::string name, Query query) { queries_.emplace_back(std::move(name), std::move(query)); }
  const std::vector<std::pair<std::string, Query>>& queries() const { return queries_; }

  // Called for the Back event (Escape); the game decides what it means.
  void setBackHandler(std::function<void()> fn) { back_ = std::move(fn); }

 private:
  void handleEvents();
  // Draws the frame aside, and draws and presents it only when it differs from the last one shown.
  void present();

  Platform& platform_;
  EngineConfig config_;
  Assets assets_;
  std::unique_ptr<StoreLock> lock_;  // before prefs_: released after the last commit
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UiSystem> ui_;  // after input_: it leaves the input before the input goes
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<AnimLibrary> anim_;
  Camera* mainCamera_ = nullptr;
  std::vector<std::function<void()>> endOfFrame_;
  std::function<void()> back_;
  std::vector<std::pair<std::string, Query>> queries_;
  std::vector<PlatformEvent> events_;
  Time time_{};
  std::mt19937 random_;
  std::string startError_;
  bool quitRequested_ = false;
  bool storeTaken_ = false;
  bool shutDown_ = false;
  std::unique_ptr<FrameRecorder> recorder_;
  RenderBackend* recordedFor_ = nullptr;
  uint64_t shownDigest_ = 0;
  uint64_t shownAmbientDigest_ = 0;
  bool shown_ = false;  // shownDigest_ is what the window holds
  bool resting_ = false;
  bool ambientPending_ = false;   // ambience moved since it was last presented
  double ambientShownAt_ = -1e9;  // unscaled time of the last frame presented for ambience alone
  uint64_t framesPresented_ = 0;
};

}  // namespace eng
