/*
 * Writes the script to a file, runs the game on it through the shell and turns each printed line
 * into one map entry.
 */
#include "support/run_queries.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

std::map<std::string, std::string> runQueries(const TempDir& dir, const std::string& script) {
  std::ofstream(dir.path() + "/script.txt") << script;
  std::string cmd = std::string(ISOFARM_BIN) + " --headless --data-dir " + dir.path() + "/d --script " +
                    dir.path() + "/script.txt 2>" + dir.path() + "/err.txt";
  std::map<std::string, std::string> answers;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return answers;
  char line[512];
  int n = 0;
  while (fgets(line, sizeof line, p)) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    // A third line "visible=1" is stored as "2:visible" with the value "1". A line without "=" is
    // both key and value.
    answers[std::to_string(n++) + ":" + s.substr(0, s.find('='))] = s.substr(s.find('=') + 1);
  }
  answers["exit"] = std::to_string(WEXITSTATUS(pclose(p)));
  return answers;
}
