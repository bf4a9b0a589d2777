/*
 * Runs the game behind two pipes and talks to it in lines: send writes a command, readLine takes
 * one answer, and the query methods pair the two. Each query must consume exactly the lines it
 * causes, or later answers shift by one. A failed write or an end of output sets dead_, after
 * which sending and reading do nothing. Both quit and kill end in reap, which releases the streams
 * and the process.
 */
#include "tools/autoplay/Child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace autoplay {

Child::~Child() {
  if (pid_ > 0) kill();
}

bool Child::start(const std::string& game, const std::string& dataDir, unsigned seed,
                  const std::string& errFile) {
  int in[2], out[2];
  if (pipe(in) != 0) return false;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  std::string seedText = std::to_string(seed);
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (err >= 0) dup2(err, 2);
    // A leftover copy of in[1] here would keep the child from ever seeing the end of its own
    // input.
    for (int fd : {in[0], in[1], out[0], out[1], err})
      if (fd > 2) close(fd);
    execl(game.c_str(), game.c_str(), "--headless", "--data-dir", dataDir.c_str(), "--seed", seedText.c_str(),
          "--script", "-", static_cast<char*>(nullptr));
    // Reached only when execl fails; start has still returned true, so the bot notices at its
    // first read.
    _exit(127);
  }
  // With out[1] still open here, readLine would never see end of file after the child dies.
  close(in[0]);
  close(out[1]);
  to_ = fdopen(in[1], "w");
  from_ = fdopen(out[0], "r");
  dead_ = !to_ || !from_;
  // A child that dies must not take the bot with it through SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  return !dead_;
}

void Child::send(const std::string& command) {
  if (dead_) return;
  // The flush matters: a command left in the buffer would have both sides waiting for each other.
  if (std::fprintf(to_, "%s\n", command.c_str()) < 0 || std::fflush(to_) != 0) dead_ = true;
}

std::string Child::readLine() {
  if (dead_) return last_ = "";
  std::string line;
  for (int c; (c = std::fgetc(from_)) != EOF;) {
    if (c == '\n') return last_ = line;
    line += char(c);
  }
  // A last line cut off before its newline is dropped.
  dead_ = true;
  return last_ = "";
}

namespace {
std::string valueOf(const std::string& line) {
  size_t eq = line.find('=');
  return eq == std::string::npos ? line : line.substr(eq + 1);
}
constexpr const char* kSentinel = "autoplaysync";
}  // namespace

std::string Child::ask(const std::string& query) {
  send(query);
  return valueOf(readLine());
}

std::string Child::askSafe(const std::string& query) {
  send(query);
  send(std::string("pref ") + kSentinel);
  std::string first = readLine();
  // The sentinel came first, so the query printed nothing and no line is left to read.
  if (first.rfind(kSentinel, 0) == 0) return "";
  std::string answer = first;
  // Takes the sentinel's own answer off the pipe; readLine overwrites last_, so it is put back
  // below.
  readLine();
  last_ = answer;
  return valueOf(answer);
}

int Child::number(const std::string& query, int fallback) {
  std::string v = ask(query);
  if (v.empty()) return fallback;
  try {
    size_t used = 0;
    long n = std::stol(v, &used);
    // The whole text must be a number: "12" gives 12, "12.5" the fallback.
    return used == v.size() ? int(n) : fallback;
  } catch (...) {
    return fallback;
  }
}

int Child::reap() {
  if (to_) std::fclose(to_);
  if (from_) std::fclose(from_);
  to_ = from_ = nullptr;
  int status = 0;
  int code = -1;
  // An exit with 3 gives 3, a death by signal 9 gives 137, and no process to wait for gives -1.
  if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_)
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  pid_ = -1;
  dead_ = true;
  return code;
}

int Child::quit() {
  send("quit");
  return reap();
}

void Child::kill() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
  reap();
}

long Child::residentKb() const {
  if (pid_ <= 0) return 0;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace autoplay
