// The persistent key/value settings store on SQLite.
// Writes are visible to reads at once and committed in one transaction at commit(): the engine
// calls it at the end of every frame, on focus loss, on quit and on flush().
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
 public:
  // Opens or creates the store at path. A damaged file is renamed aside with a time in its name
  // and a fresh store started (with a log line). An empty path gives an in-memory store.
  explicit Prefs(const std::string& path);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Missing keys read 0, 0.0 and "". A key holds one value of one type; reading it as another
  // type gives that type's missing value.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.f) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Commits every change since the last commit in one transaction. Cheap when nothing changed.
  void commit();
  void flush() { commit(); }
  // Number of keys changed since the last commit.
  size_t dirtyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
