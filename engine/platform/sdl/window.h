// The platform on a real window, for programs that must not see SDL's headers.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/platform.h"

namespace eng {

// Null, with a log line, when no window can be opened.
std::unique_ptr<Platform> makeWindowPlatform(const std::string& dataDir);

// A message box with one button that the player must close; false when none can be shown.
bool showMessageBox(const std::string& title, const std::string& text);

}  // namespace eng
