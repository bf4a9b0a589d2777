// A problem in an authored data file: which file, and what is wrong where in it.
#pragma once

#include <string>

namespace eng {

struct DataError {
  std::string file;     // path of the file as it was read
  std::string problem;  // "cow.bones[1].parent: no bone \"torso\" before this one", "line 3, column 7: ..."
  std::string message() const { return file + ": " + problem; }
};

}  // namespace eng
