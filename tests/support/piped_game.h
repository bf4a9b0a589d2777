#pragma once
// An end-to-end test's handle on the game binary (ISOFARM_BIN) run headless with --script -.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace test {

// The real binary on the other end of two pipes, driven by its script reader one command at a time;
// its standard error is appended to a file.
class PipedGame {
 public:
  PipedGame(const std::string& dataDir, const std::string& errFile) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      if (FILE* err = std::fopen(errFile.c_str(), "a")) dup2(fileno(err), 2);
      close(in[1]);
      close(out[0]);
      execl(ISOFARM_BIN, ISOFARM_BIN, "--headless", "--data-dir", dataDir.c_str(), "--script", "-",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~PipedGame() {
    if (pid_ > 0 && to_) send("quit");
    closePipes();
  }

  bool ok() const { return to_ && from_; }
  void send(const std::string& command) {
    std::fprintf(to_, "%s\n", command.c_str());
    std::fflush(to_);
  }
  // A query's value: what follows "=" on the line it prints.
  std::string ask(const std::string& query) {
    send(query);
    char line[4096];
    if (!std::fgets(line, sizeof line, from_)) return "<no answer>";
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    size_t eq = s.find('=');
    return eq == std::string::npos ? s : s.substr(eq + 1);
  }
  long number(const std::string& query) {
    std::string value = ask(query);
    return value.empty() || value.find_first_not_of("-0123456789") != std::string::npos ? -1
                                                                                        : std::stol(value);
  }
  // SIGKILL while the game runs frames; true when it was still running and died of the signal.
  bool kill() {
    int status = 0;
    bool running = ::kill(pid_, SIGKILL) == 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    closePipes();
    return running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  void closePipes() {
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    to_ = from_ = nullptr;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace test
