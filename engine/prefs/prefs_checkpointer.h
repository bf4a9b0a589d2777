// Copies the store's journal (-wal) into its file on a thread and a connection of its own, so that
// the writer goes on committing while it runs (in WAL mode one connection may checkpoint while
// another writes). Made by PrefsDatabase once its journal first needs copying.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

class PrefsCheckpointer {
 public:
  // Starts the thread, which opens its connection to the store at path (a WAL database that
  // exists).
  explicit PrefsCheckpointer(std::string path);
  // Waits for a checkpoint that is running, drops one only asked for, closes the connection.
  ~PrefsCheckpointer();
  PrefsCheckpointer(const PrefsCheckpointer&) = delete;
  PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

  // Asks for a checkpoint soon and returns at once; requests made while one runs are met by one
  // more after it. False when the connection could not be opened: the caller copies the journal
  // itself then.
  bool request();
  // Asks for a checkpoint and waits until one begun after the call has ended. False as request().
  bool requestAndWait();

  // The SQLite VFS the checkpointers made from now on open their connection with (nullptr: the
  // default), so that tests can stand a slow disk under the checkpoint alone.
  static void setVfs(const char* name);

 private:
  void run();
  bool open();
  void checkpoint();

  std::string path_;
  sqlite3* db_ = nullptr;  // the thread's own
  bool warned_ = false;    // the thread's own: one line for a checkpoint that fails
  std::mutex mutex_;
  std::condition_variable changed_;
  // Under mutex_:
  bool opening_ = true, failed_ = false, requested_ = false, running_ = false, stopping_ = false;
  std::uint64_t finished_ = 0;  // checkpoints ended
  std::thread thread_;          // last: starts once the rest is set
};

}  // namespace eng
