/*
 * Plays a text script against a game on a fake clock and answers in key=value lines. run hands
 * lines to execute, which looks up the first word among commands() and then among the engine's
 * queries. Game time moves only when a command steps frames or shifts the clock, and the pointer
 * commands end in pressAt, which runs frames between its events. error marks the run as failed and
 * warn does not; neither stops the script. restart replaces the engine, so no pointer into the
 * scene may be kept across it.
 */
#include "engine/platform/headless/driver.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_query.h"

namespace eng {

namespace {

// One fixed step for both the clock and the engine, so 60 frames make a second of game time
// however fast the machine is.
constexpr float kFrame = 1.f / 60.f;
// A week of frames: more is a mistake in the script, not a test (and would pass the frame counter).
constexpr double kMostFrames = 60.0 * 60 * 60 * 24 * 7;
// Clock moves of more than a century are mistakes as well.
constexpr double kMostSeconds = 100.0 * 366 * 86400;
// Farther than any world or screen point.
constexpr double kMostDistance = 1e6;

// Splits on whitespace with no quoting, so a name with a space arrives as several words.
std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A name or path that may hold spaces ("OCayRung (12)"): every argument, joined again.
std::string joined(const std::vector<std::string>& args) {
  std::string text;
  // Runs of several spaces come back as one.
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
  return text;
}

bool parseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole text must be a number: "1.5s" stops at the 's' and fails. "inf" and "nan" do parse,
  // and isfinite turns them away.
  return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

// Seconds that run as a whole number of frames, at most kMostFrames.
bool parseFrameSeconds(const std::string& s, int& frames) {
  double seconds = 0;
  // Tested before the conversion, so the count is at most 36,288,000 and fits an int.
  if (!parseDouble(s, seconds) || seconds < 0 || seconds * 60 > kMostFrames) return false;
  // Rounds to the nearest frame: 0.02 seconds is 1.2 frames and runs 1, while 0.005 is 0.3 and
  // runs none.
  frames = int(std::lround(seconds * 60));
  return true;
}

bool parseDistance(const std::string& s, double& out) {
  return parseDouble(s, out) && std::abs(out) <= kMostDistance;
}

// An argument for an operation: numbers must be finite and within 32 bits.
bool isSoundArg(const Arg& arg) {
  const float* number = std::get_if<float>(&arg);
  // 2147483520 is the largest float below 2^31, so a number that passes can be converted to int
  // without overflow. Arguments that hold no float pass untouched.
  return !number || (std::isfinite(*number) && std::abs(*number) <= 2147483520.f);
}

}  // namespace

Driver::Driver(HeadlessPlatform& platform, EngineConfig config, Install install, std::ostream& out,
               std::ostream& err)
    : platform_(platform), config_(std::move(config)), install_(std::move(install)), out_(out), err_(err) {
  // The game is up before run reads its first line, and a failed start has already been reported.
  startGame();
}

Driver::~Driver() = default;

void Driver::startGame() {
  engine_ = std::make_unique<Engine>(platform_, config_);
  if (install_) install_(*engine_);
  // A failed start skips the load; the test after it reports an error left by any of the steps
  // above.
  if (engine_->startError().empty()) engine_->scene().loadNow(0);
  if (!engine_->startError().empty()) error("cannot start: " + engine_->startError());
}

// The number is the least count of words after the name. execute checks it, so a handler may index
// that far without a test of its own; extra words are passed on, which lets some handlers take
// names with spaces.
const std::vector<Driver::Command>& Driver::commands() {
  static const std::vector<Command> table = {
      {"wait", 1, &Driver::cmdWait},       {"frames", 1, &Driver::cmdFrames},
      {"clock", 2, &Driver::cmdClock},     {"restart", 1, &Driver::cmdRestart},
      {"tap", 1, &Driver::cmdTap},         {"tapat", 2, &Driver::cmdTapAt},
      {"hold", 2, &Driver::cmdHold},       {"drag", 3, &Driver::cmdDrag},
      {"click", 1, &Driver::cmdClick},     {"send", 2, &Driver::cmdSend},
      {"pref", 1, &Driver::cmdPref},       {"text", 1, &Driver::cmdText},
      {"visible", 1, &Driver::cmdVisible}, {"screenshot", 1, &Driver::cmdScreenshot},
  };
  return table;
}

int Driver::run(std::istream& script) {
  // Ends at the end of the script or at the first false from execute, which means quit or a failed
  // start.
  for (std::string line; std::getline(script, line);)
    if (!execute(line)) break;
  return exitCode();
}

bool Driver::execute(const std::string& line) {
  Args words = splitWords(line);
  // Blank lines and comments are skipped; a word from splitWords is never empty, so its first
  // character can be read.
  if (words.empty() || words[0][0] == '#') return true;
  std::string name = words[0];
  Args args(words.begin() + 1, words.end());
  // After a failed start there is no game to drive, so the next real line ends the run.
  if (name == "quit" || !engine_->startError().empty()) return false;
  // Commands are searched first, so they hide a query of the same name.
  for (const Command& c : commands()) {
    if (name != c.name) continue;
    if (args.size() < c.minArgs)
      error(name + " needs " + std::to_string(c.minArgs) + " argument(s)");
    else
      (this->*c.run)(args);
    return true;
  }
  for (const auto& [queryName, query] : engine_->queries()) {
    if (name != queryName) continue;
    // The answer is printed under the first argument when there is one, else under the query's own
    // name.
    std::string value = query(args);
    // A query reports failure through its text; the seven characters of the prefix are cut because
    // error writes its own.
    if (value.rfind("error: ", 0) == 0)
      error(value.substr(7));
    else
      print(args.empty() ? name : args[0], value);
    return true;
  }
  error("unknown command: " + name);
  return true;
}

void Driver::error(const std::string& message) {
  failed_ = true;
  err_ << "error: " << message << std::endl;
}

void Driver::warn(const std::string& message) {
  err_ << "warning: " << message << std::endl;
}

void Driver::print(const std::string& key, const std::string& value) {
  // endl flushes, so a program reading through a pipe gets each answer at once.
  out_ << key << "=" << value << std::endl;
}

void Driver::frames(int count) {
  // The quit request is tested before each step, so a game that quits halfway through a long wait
  // gets no more frames.
  for (int i = 0; i < count && !engine_->quitRequested(); ++i) {
    // The clock moves first, so the frame already sees the new time.
    platform_.fakeClock().advance(kFrame);
    engine_->frame(kFrame);
  }
}

void Driver::restart(double seconds) {
  // The order matters: the old game closes at the old time, then the gap passes, and the new game
  // starts at the later time.
  engine_.reset();  // saves and closes as on quit
  platform_.fakeClock().advance(seconds);
  // A seeded run stays repeatable without drawing the same sequence again after each restart.
  if (config_.randomSeed) ++config_.randomSeed;
  startGame();
}

Node* Driver::findNode(const std::string& path) {
  // Reports a missing node itself, so callers only have to stop on null.
  Node* n = engine_->scene().findPath(path);
  if (!n) error("no object or path: " + path);
  return n;
}

bool Driver::worldPointOf(Node* node, Vec3& world) {
  // Child 1, when there is one, gives the spot to press in place of the node's own position.
  Node* picture = node->child(1) ? node->child(1) : node;
  world = picture->position();
  return true;
}

Vec2 Driver::toScreen(Vec3 world) {
  const Camera* cam = engine_->mainCamera();
  // Without a camera, world x and y are taken as pixels, matching Input::screenToWorld, so a tap
  // still lands where it was aimed.
  return cam ? cam->worldToScreen(world, platform_.windowSize()) : Vec2{world.x, world.y};
}

// Presses at a point, optionally holds and drags in even steps, then releases; one frame between
// each event, as a finger would give the game.
void Driver::pressAt(Vec2 screen, int holdFrames, Vec2 dragTo, int dragFrames) {
  platform_.push(ev::PointerDown{0, screen});
  frames(1);
  frames(holdFrames);
  for (int i = 1; i <= dragFrames; ++i) {
    // With 10 drag frames t runs 0.1, 0.2 and so on to 1, so the last move is exactly at dragTo.
    float t = float(i) / float(dragFrames);
    platform_.push(ev::PointerMove{0, screen + (dragTo - screen) * t});
    frames(1);
  }
  // Without drag frames dragTo is ignored, which is why tap and hold can pass an empty one.
  platform_.push(ev::PointerUp{0, dragFrames > 0 ? dragTo : screen});
  frames(1);
}

void Driver::cmdWait(const Args& a) {
  int count = 0;
  if (!parseFrameSeconds(a[0], count)) return error("wait needs seconds from 0 to a week: " + a[0]);
  frames(count);
}

void Driver::cmdFrames(const Args& a) {
  double n = 0;
  // "2.5" differs from its floor and is refused, while "1e3" is a whole number and runs 1000
  // frames.
  if (!parseDouble(a[0], n) || n < 0 || n != std::floor(n) || n > kMostFrames)
    return error("frames needs a whole count from 0 to a week of frames: " + a[0]);
  frames(int(n));
}

void Driver::cmdClock(const Args& a) {
  double seconds = 0;
  // Negative seconds turn the clock back. No frame runs here, so the game meets the new time at
  // its next one.
  if (a[0] == "advance" && parseDouble(a[1], seconds) && std::abs(seconds) <= kMostSeconds)
    return platform_.fakeClock().advance(seconds);
  int y, mo, d, h, mi, s;
  // All six numbers must be read: a date without a time yields three and falls through to the
  // usage message.
  if (a[0] == "set" && std::sscanf(a[1].c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s) == 6)
    return platform_.fakeClock().setLocal(y, mo, d, h, mi, s);
  error("clock set YYYY-MM-DDTHH:MM:SS | clock advance SECONDS");
}

void Driver::cmdRestart(const Args& a) {
  double seconds = 0;
  if (!parseDouble(a[0], seconds) || seconds < 0 || seconds > kMostSeconds)
    return error("restart needs seconds from 0 to a century: " + a[0]);
  restart(seconds);
}

void Driver::cmdTap(const Args& args) {
  // The words form one path, so a name with spaces needs no quotes. hold and drag take theirs as a
  // single word, because numbers follow it.
  Args a{joined(args)};
  Node* n = findNode(a[0]);
  Vec3 world;
  if (n && worldPointOf(n, world)) pressAt(toScreen(world), 0, {}, 0);
}

void Driver::cmdTapAt(const Args& a) {
  double x, y;
  if (!parseDistance(a[0], x) || !parseDistance(a[1], y)) return error("tapat needs X Y");
  // X and Y are world coordinates at z 0, not pixels.
  pressAt(toScreen({float(x), float(y), 0}), 0, {}, 0);
}

void Driver::cmdHold(const Args& a) {
  Node* n = findNode(a[0]);
  int count = 0;
  // The node is looked up first, so a line with both a bad path and bad seconds reports two
  // errors.
  if (!parseFrameSeconds(a[1], count)) return error("hold needs seconds from 0 to a week: " + a[1]);
  Vec3 world;
  if (n && worldPointOf(n, world)) pressAt(toScreen(world), count, {}, 0);
}

void Driver::cmdDrag(const Args& a) {
  Node* n = findNode(a[0]);
  double dx, dy;
  if (!parseDistance(a[1], dx) || !parseDistance(a[2], dy)) return error("drag needs DX DY");
  if (!n) return;
  // An interface element (a list) is swiped from its centre by DX, DY pixels, as a finger would.
  if (Canvas::of(*n)) {
    std::optional<Vec2> centre = ui::screenCentre(*n, platform_.windowSize());
    if (!centre) return warn("not dragged, not visible on screen: " + a[0]);
    return pressAt(*centre, 0, *centre + Vec2{float(dx), float(dy)}, 10);
  }
  Vec3 world;
  if (!worldPointOf(n, world)) return;
  Vec2 from = toScreen(world);
  // Both ends go through the camera, so here DX and DY are world units.
  pressAt(from, 0, toScreen(world + Vec3{float(dx), float(dy), 0}), 10);
}

void Driver::cmdClick(const Args& args) {
  Args a{joined(args)};
  Node* n = findNode(a[0]);
  if (!n) return;
  std::optional<Vec2> centre = ui::screenCentre(*n, platform_.windowSize());
  if (!centre) return warn("not clicked, not visible on screen: " + a[0]);
  // Only a warning: the press still goes out, as a player's would, and the covering element may
  // take it.
  if (!ui::hitsAt(engine_->input(), *n, *centre)) warn("covered by another element: " + a[0]);
  pressAt(*centre, 0, {}, 0);
}

void Driver::cmdSend(const Args& a) {
  // Looked up ahead of send, so a missing object is an error while a missing operation is only a
  // warning.
  if (!engine_->scene().find(a[0])) return error("no object: " + a[0]);
  // Without a third word the operation gets a default Arg.
  Arg arg = a.size() > 2 ? parseArg(a[2]) : Arg{};
  if (!isSoundArg(arg)) return error("send needs a finite number within 32 bits: " + a[2]);
  if (!engine_->scene().send(a[0], a[1], arg)) warn(a[0] + " has no operation " + a[1]);
}

void Driver::cmdPref(const Args& a) {
  print(a[0], engine_->prefs().describe(a[0]));
}

void Driver::cmdText(const Args& args) {
  Args a{joined(args)};
  if (Node* n = findNode(a[0])) print(a[0], ui::textOf(*n));
}

void Driver::cmdVisible(const Args& args) {
  Args a{joined(args)};
  Node* n = findNode(a[0]);
  if (!n) return;
  Vec3 s = n->worldScale();
  // Tells whether the node is switched on and has some size, not whether it is within the window
  // or uncovered. A scale of 0 in x or y counts as hidden.
  print(a[0], n->activeInHierarchy() && s.x != 0 && s.y != 0 ? "1" : "0");
}

void Driver::cmdScreenshot(const Args& a) {
  RenderBackend* backend = platform_.renderer();
  if (!backend) return error("no renderer for a screenshot");
  // Draws without moving the clock, so the picture shows the state the last command left.
  engine_->draw();
  if (!backend->saveScreenshot(a[0])) error("could not write " + a[0]);
}

}  // namespace eng
