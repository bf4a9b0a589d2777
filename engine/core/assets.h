// Read-only access to the authored data folder (catalogues, scenes, language files).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class Assets {
 public:
  explicit Assets(std::string root) : root_(std::move(root)) {}
  // Reads "lg/en", "catalogues/crops.json", ... under the root. Nothing for a missing file; nothing
  // and a warning line for an unsafe path (see isSafeRelativePath).
  std::optional<std::string> readText(std::string_view relativePath) const;
  bool exists(std::string_view relativePath) const;
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

// True for a relative path of plain parts (no "." or "..", no empty part, no absolute start, no
// backslash, no NUL).
bool isSafeRelativePath(std::string_view path);

}  // namespace eng
