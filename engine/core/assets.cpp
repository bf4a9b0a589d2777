/*
 * Finds and reads files below the root. Reading goes through exists, which checks the path's form
 * before the disk is touched, so that check must stay ahead of the file system call.
 */
#include "engine/core/assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace eng {
namespace {

bool isPlainPart(std::string_view part) {
  return !part.empty() && part != "." && part != "..";
}

}  // namespace

bool isSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // The explicit length of 2 keeps the NUL in the search set; without it the literal would end at
  // the backslash.
  if (path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
  size_t start = 0;
  for (;;) {
    size_t slash = path.find('/', start);
    // Doubled and trailing slashes fail here, since both leave an empty part: "a/" yields "a",
    // then "".
    if (!isPlainPart(path.substr(start, slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> Assets::readText(std::string_view relativePath) const {
  if (!exists(relativePath)) return std::nullopt;
  std::ifstream in(std::filesystem::path(root_) / relativePath, std::ios::binary);
  if (!in) {
    log::warn("cannot read asset " + std::string(relativePath));
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Assets::exists(std::string_view relativePath) const {
  if (!isSafeRelativePath(relativePath)) {
    log::warn("refusing unsafe asset path \"" + std::string(relativePath) + "\"");
    return false;
  }
  std::error_code ec;
  // The error_code overload reports a file system error as false instead of throwing.
  return std::filesystem::is_regular_file(std::filesystem::path(root_) / relativePath, ec);
}

}  // namespace eng
