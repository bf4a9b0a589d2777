#include "engine/core/log.h"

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
  bool echo = true;
  bool capturing = false;
  std::string captured;
};

Sink& sink() {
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

void emit(Sink& s, const std::string& line) {
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  if (s.file) {
    std::fprintf(s.file, "%s\n", line.c_str());
    std::fflush(s.file);  // a killed process keeps its last lines
  }
  if (s.capturing) {
    if (!s.captured.empty()) s.captured += '\n';
    s.captured += line;
  }
}

}  // namespace

void openFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "a");
  {
    std::lock_guard lock(sink().mutex);
    if (sink().file) std::fclose(sink().file);
    sink().file = file;
  }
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
