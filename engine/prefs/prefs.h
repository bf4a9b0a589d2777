// The persistent key/value settings store on SQLite.
// Writes are visible to reads at once. commit() (the engine calls it at the end of every frame)
// copies what changed and hands it to a writer thread, which writes it in one transaction; the next
// commit first waits for that one, so a process killed outright loses at most its last commit.
// flush() (on focus loss, pause, quit and destruction) commits and waits until it is in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Prefs {
  struct Impl;

 public:
  // Opens or creates the store at path (and its folder) and reads every key. A row that cannot be
  // read is skipped, logged and kept aside in the file; the other rows are read. A damaged file is
  // renamed to path + ".damaged-YYYYMMDD-HHMMSS" (with its -wal and -shm) and a fresh store started,
  // with an error line naming both. A file that can be read but not written (a read-only folder or
  // disk) is read, and its changes wait in memory until a later commit finds it writable. An empty
  // path, or a file that cannot be opened at all (logged), gives an in-memory store whose commit
  // only forgets the changes.
  explicit Prefs(const std::string& path);
  // Commits what is still pending.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  // A moved-from Prefs may only be destroyed or assigned to.
  Prefs(Prefs&&) noexcept;
  Prefs& operator=(Prefs&&) noexcept;

  // A key holds one value of one type; a set replaces both. Missing keys, and keys read as a type
  // they do not hold (getInt of a float key, ...), give the fallback: 0, 0.0 and "" by default.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.f) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;

  // A key that remembers where the store keeps it, for keys written again and again (every growing
  // plot writes its own each second): after the first write through it, the next ones skip the
  // search. Any store takes it; it remembers the place in the last one.
  class Key {
   public:
    explicit Key(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

   private:
    friend class Prefs;
    std::string name_;
    mutable const Impl* store_ = nullptr;
    mutable void* entry_ = nullptr;
    mutable std::uint64_t epoch_ = 0;
  };
  void setInt(const Key& key, int value);
  void setString(const Key& key, std::string_view value);
  // The value as text whatever its type (floats in their shortest exact form); "" when missing.
  std::string describe(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Hands every change since the last commit to the writer, to be written in one transaction,
  // after waiting for the one handed over before; no copy and no SQL when nothing changed. A
  // failed write is logged and its changes are kept for the next commit.
  void commit();
  // Commits and waits until the writer is done.
  void flush();
  // Number of keys changed since the last commit (a pending deleteAll counts the keys it removed);
  // those of a write that failed count again from the next commit. Setting a key to the value it
  // holds changes nothing.
  size_t dirtyCount() const;
  // False while changes cannot reach the file: read-only, the last write failed (a full disk), or
  // a file that could not be opened. An in-memory store asked for by an empty path can save.
  bool canSave() const;
  // Every key that starts with prefix, in no particular order.
  std::vector<std::string> keysWithPrefix(std::string_view prefix) const;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
