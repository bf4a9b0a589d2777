// The device on a desktop: an id kept in a file of the data dir and the region of the locale.
// The SDL backend derives from it to make keepScreenOn reach the window system.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace eng {

class DesktopDevice : public Device {
 public:
  // Reads the id from dataDir + "/device-id", creating the folder and a new random id when the
  // file is missing or does not hold one. An empty dataDir keeps the id for this process only.
  explicit DesktopDevice(const std::string& dataDir);
  std::string uniqueId() const override { return id_; }
  std::string region() const override { return region_; }
  void keepScreenOn(bool on) override { screenKeptOn_ = on; }
  bool screenKeptOn() const { return screenKeptOn_; }

 private:
  std::string id_;
  std::string region_;
  bool screenKeptOn_ = false;
};

// The territory of a POSIX locale name in upper case ("vi_VN.UTF-8" gives "VN"); "US" when the
// name has none ("C", "POSIX", "en", "").
std::string regionFromLocale(std::string_view locale);
// The locale the messages follow: the first set of LC_ALL, LC_MESSAGES and LANG ("" when none).
std::string messagesLocale();

}  // namespace eng
