// Diagnostic log: levels, to stderr and to a file in the data dir. Never shown to the player.
// Each line reads "YYYY-MM-DD HH:MM:SS LEVEL message" in local time. Safe to call from any thread.
#pragma once

#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Debug, Info, Warn, Error };

// Opens (appends to) the log file; until then lines go to stderr only. The file is kept under
// maxBytes: when a line would pass it, the file becomes path + ".1" (replacing the one before)
// and a new one starts, so the log never holds more than about twice maxBytes.
inline constexpr long kDefaultMaxLogBytes = 1L << 20;
void openFile(const std::string& path, long maxBytes = kDefaultMaxLogBytes);
void closeFile();
// Lines below the minimum level (default Info) are dropped.
void setMinLevel(Level level);
// Mirrors lines to stderr (default on); tests and the driver keep stderr for errors.
void setEcho(bool echo);

void write(Level level, std::string_view message);
inline void debug(std::string_view m) {
  write(Level::Debug, m);
}
inline void info(std::string_view m) {
  write(Level::Info, m);
}
inline void warn(std::string_view m) {
  write(Level::Warn, m);
}
inline void error(std::string_view m) {
  write(Level::Error, m);
}

// Lets tests see what was logged: every line written (at or above the minimum level) after this
// call, joined by '\n'. Capturing does not depend on echo or on the file.
void captureBegin();
std::string captureEnd();

}  // namespace eng::log
