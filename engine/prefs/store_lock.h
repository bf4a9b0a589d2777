// One copy of the game per store: an exclusive lock on a file beside it, held for the life of the
// object and dropped by the system when the process ends, however it ends.
#pragma once

#include <string>

namespace eng {

class StoreLock {
 public:
  // Locks path + ".lock", creating it. A folder that refuses the file leaves the store unlocked
  // (a store there cannot be written either); only another holder counts as taken.
  explicit StoreLock(const std::string& storePath);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Another process, or another StoreLock of this one, holds the store.
  bool takenElsewhere() const { return taken_; }

 private:
  int fd_ = -1;
  bool taken_ = false;
};

}  // namespace eng
