// Runs the real binary on a driver script in a fresh data folder under dir and collects its answers.
#pragma once

#include <map>
#include <string>

#include "support/temp_dir.h"

// Answers keyed "N:KEY" by their line number (from 0) and the query's key, plus "exit" for the
// program's exit status; standard error goes to dir/err.txt.
std::map<std::string, std::string> runQueries(const TempDir& dir, const std::string& script);
