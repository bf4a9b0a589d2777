#include "engine/prefs/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace eng {

StoreLock::StoreLock(const std::string& storePath) {
  std::string path = storePath + ".lock";
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    log::warn("prefs: cannot lock " + path + ": " + std::strerror(errno));
    return;
  }
  // flock locks belong to the open file, so a second lock in this process is refused as well.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  taken_ = errno == EWOULDBLOCK;
  if (!taken_) log::warn("prefs: cannot lock " + path + ": " + std::strerror(errno));
  ::close(fd_);
  fd_ = -1;
}

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
