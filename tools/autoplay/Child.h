// The game as a child process driven through its automation driver: commands go to its standard
// input, each query's one line comes back on its standard output, standard error goes to a file.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace autoplay {

class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  // Starts `game --headless --data-dir dataDir --seed seed --script -`; stderr is appended to errFile.
  bool start(const std::string& game, const std::string& dataDir, unsigned seed, const std::string& errFile);
  bool alive() const { return pid_ > 0 && !dead_; }
  pid_t pid() const { return pid_; }

  void send(const std::string& command);
  // The value after "=" of the one line the query prints; sets dead() when the pipe closes.
  std::string ask(const std::string& query);
  int number(const std::string& query, int fallback = 0);
  // A query that may name a missing element (which prints nothing but an error): answered with a
  // sentinel query behind it, so a missing answer reads as "" instead of blocking.
  std::string askSafe(const std::string& query);
  // The whole line of the last answer ("KEY=VALUE").
  const std::string& lastLine() const { return last_; }
  bool dead() const { return dead_; }

  // Sends quit and waits; returns the exit status (or 128 + signal).
  int quit();
  // SIGKILL and reap.
  void kill();
  // Resident memory of the child in kB from /proc/PID/status, 0 when unknown.
  long residentKb() const;

 private:
  int reap();
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  bool dead_ = false;
  std::string last_;
  std::string readLine();
};

}  // namespace autoplay
