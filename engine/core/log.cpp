/*
 * Builds each accepted line and sends it to up to three places: stderr, a size-limited file and a
 * capture in memory. Everything but the level lives in one Sink, and the public functions hold its
 * mutex while they touch it; rotate and emit rely on the caller holding it. The level is atomic,
 * so write can drop a line without locking.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

#include "engine/core/clock.h"

namespace eng::log {
namespace {

// One sink for the whole process; the analytics check writes from a worker thread.
struct Sink {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  long maxBytes = kDefaultMaxLogBytes;
  long bytes = 0;  // in the current file
  bool echo = true;
  bool capturing = false;
  std::string captured;
};

Sink& sink() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static Sink instance;
  return instance;
}

std::atomic<Level> minLevel{Level::Info};

const char* levelName(Level level) {
  switch (level) {
    case Level::Debug:
      return "DEBUG";
    case Level::Info:
      return "INFO";
    case Level::Warn:
      return "WARN";
    case Level::Error:
      return "ERROR";
  }
  return "?";
}

// The current file becomes path.1; the older lines in it are the ones let go.
void rotate(Sink& s) {
  std::fclose(s.file);
  std::rename(s.path.c_str(), (s.path + ".1").c_str());
  // The reopen can fail and leave file null, which is why emit tests it again after rotating.
  s.file = std::fopen(s.path.c_str(), "w");
  s.bytes = 0;
}

void emit(Sink& s, const std::string& line) {
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  // The extra byte is the newline.
  long length = long(line.size()) + 1;
  // The test for bytes above 0 stops a line longer than the limit from rotating an empty file; it
  // is written whole. With a limit of 100 and 90 bytes used, a line of 10 characters counts as 11
  // and starts a new file.
  if (s.file && s.bytes > 0 && s.bytes + length > s.maxBytes) rotate(s);
  if (s.file) {
    s.bytes += length;
    std::fprintf(s.file, "%s\n", line.c_str());
    std::fflush(s.file);  // a killed process keeps its last lines
  }
  if (s.capturing) {
    if (!s.captured.empty()) s.captured += '\n';
    s.captured += line;
  }
}

}  // namespace

void openFile(const std::string& path, long maxBytes) {
  std::FILE* file = std::fopen(path.c_str(), "a");
  {
    std::lock_guard lock(sink().mutex);
    Sink& s = sink();
    if (s.file) std::fclose(s.file);
    s.file = file;
    s.path = path;
    s.maxBytes = std::max(maxBytes, 1L);
    // Counting goes on from the size already on disk, so the limit holds across runs.
    s.bytes = file && std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : 0;
    if (s.bytes < 0) s.bytes = 0;
    if (file && s.bytes >= s.maxBytes) rotate(s);
  }
  // Logged after the lock is released, because write takes the same mutex and a std::mutex cannot
  // be locked twice by one thread.
  if (!file) error("cannot open log file " + path);
}

void closeFile() {
  std::lock_guard lock(sink().mutex);
  if (sink().file) std::fclose(sink().file);
  sink().file = nullptr;
}

void setMinLevel(Level level) {
  minLevel = level;
}

void setEcho(bool echo) {
  std::lock_guard lock(sink().mutex);
  sink().echo = echo;
}

void write(Level level, std::string_view message) {
  if (level < minLevel.load()) return;
  std::string line = formatSystemLocalTime("%Y-%m-%d %H:%M:%S");
  line += ' ';
  line += levelName(level);
  line += ' ';
  line += message;
  // The line is built before locking, so threads wait only for the output; two lines may therefore
  // land slightly out of time order.
  std::lock_guard lock(sink().mutex);
  emit(sink(), line);
}

void captureBegin() {
  std::lock_guard lock(sink().mutex);
  sink().capturing = true;
  sink().captured.clear();
}

std::string captureEnd() {
  std::lock_guard lock(sink().mutex);
  sink().capturing = false;
  return std::exchange(sink().captured, {});
}

}  // namespace eng::log
