// The automation driver: runs a script of commands, one a line, against the game on the headless
// platform. Each query prints one line KEY=VALUE; problems print "error: ..." to the error stream
// and make the exit code 2. Output is flushed after every line so a program can drive it live.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/runtime/engine.h"

namespace eng {

class HeadlessPlatform;
class Node;

class Driver {
 public:
  // install sets up the game in a new engine (scene builders, queries); it runs at start and after
  // every restart, before scene 0 is loaded.
  using Install = std::function<void(Engine&)>;

  Driver(HeadlessPlatform& platform, EngineConfig config, Install install, std::ostream& out,
         std::ostream& err);
  ~Driver();

  // Runs commands until the end of the stream or "quit"; returns the exit code.
  int run(std::istream& script);
  // Runs one command line; returns false after "quit".
  bool execute(const std::string& line);
  int exitCode() const { return failed_ ? 2 : 0; }
  Engine& engine() { return *engine_; }

  void frames(int count);
  void restart(double seconds);

 private:
  using Args = std::vector<std::string>;
  struct Command {
    const char* name;
    size_t minArgs;
    void (Driver::*run)(const Args&);
  };
  static const std::vector<Command>& commands();

  void startGame();
  void error(const std::string& message);
  void warn(const std::string& message);
  void print(const std::string& key, const std::string& value);
  Node* findNode(const std::string& path);
  bool worldPointOf(Node* node, Vec3& world);
  Vec2 toScreen(Vec3 world);
  void pressAt(Vec2 screen, int holdFrames, Vec2 dragTo, int dragFrames);

  void cmdWait(const Args& a);
  void cmdFrames(const Args& a);
  void cmdClock(const Args& a);
  void cmdRestart(const Args& a);
  void cmdTap(const Args& a);
  void cmdTapAt(const Args& a);
  void cmdHold(const Args& a);
  void cmdDrag(const Args& a);
  void cmdClick(const Args& a);
  void cmdSend(const Args& a);
  void cmdPref(const Args& a);
  void cmdText(const Args& a);
  void cmdVisible(const Args& a);
  void cmdScreenshot(const Args& a);

  HeadlessPlatform& platform_;
  EngineConfig config_;
  Install install_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Engine> engine_;
  bool failed_ = false;
};

}  // namespace eng
