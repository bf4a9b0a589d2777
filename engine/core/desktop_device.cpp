/*
 * Gives a desktop install an id that survives restarts and a two-letter region. Both are worked
 * out once, in the constructor: loadOrCreateId reuses the stored id or makes and saves a new one,
 * while messagesLocale feeds regionFromLocale. Failures to write the id are logged, not thrown,
 * and the new id then serves this run only.
 */
#include "engine/core/desktop_device.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr size_t kIdLength = 32;

// Decides whether the stored line can be reused: exactly 32 hex digits, in either case. A
// shortened line fails, and so does one with a trailing carriage return, which has 33 characters.
bool isDeviceId(std::string_view text) {
  if (text.size() != kIdLength) return false;
  for (char c : text) {
    // isxdigit is undefined for negative values, which a plain char above 0x7F can be, hence the
    // cast.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string randomDeviceId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device entropy;
  std::string id;
  while (id.size() < kIdLength) {
    unsigned bits = entropy();
    // Takes four bits at a time, lowest first, so bits ending in 0x2A add 'a' and then '2'. A draw
    // gives at most eight digits, so an id takes four draws.
    for (int nibble = 0; nibble < 8 && id.size() < kIdLength; ++nibble, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

// A missing or unreadable file gives an empty string, which isDeviceId turns down, so the caller
// needs no separate case.
std::string readStoredId(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  return text;
}

// Writes beside the file and renames, so a crash never leaves half an id behind.
void storeId(const std::filesystem::path& file, const std::string& id) {
  std::error_code ec;
  // The error is not looked at here: without the folder the open below fails, and the flush test
  // reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename, and a failed write returns while the
    // old file is still untouched.
    std::ofstream out(temporary, std::ios::trunc);
    out << id << '\n';
    if (!out.flush()) {
      log::warn("cannot write device id to " + temporary.string());
      return;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) log::warn("cannot keep device id in " + file.string() + ": " + ec.message());
}

std::string loadOrCreateId(const std::string& dataDir) {
  if (dataDir.empty()) return randomDeviceId();
  std::filesystem::path file = std::filesystem::path(dataDir) / "device-id";
  std::string stored = readStoredId(file);
  if (isDeviceId(stored)) return stored;
  std::error_code ec;
  // A missing file is the normal first run, so only an existing one earns the warning.
  if (std::filesystem::exists(file, ec))
    log::warn("device id file " + file.string() + " is damaged; making a new id");
  std::string id = randomDeviceId();
  storeId(file, id);
  return id;
}

}  // namespace

DesktopDevice::DesktopDevice(const std::string& dataDir)
    : id_(loadOrCreateId(dataDir)), region_(regionFromLocale(messagesLocale())) {}

std::string regionFromLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return "US";
  std::string_view territory = locale.substr(underscore + 1);
  // With neither mark present, find_first_of gives npos and the whole rest is kept. "sr_RS@latin"
  // is "RS@latin" by now and becomes "RS".
  territory = territory.substr(0, territory.find_first_of(".@"));
  bool twoLetters = territory.size() == 2 && std::isalpha(static_cast<unsigned char>(territory[0])) &&
                    std::isalpha(static_cast<unsigned char>(territory[1]));
  // Numeric areas such as the 419 of "es_419" end here too.
  if (!twoLetters) return "US";
  std::string region;
  for (char c : territory) region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return region;
}

std::string messagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, and the next name is tried.
    if (value && *value) return value;
  }
  return "";
}

std::unique_ptr<Device> makeDesktopDevice(const std::string& dataDir) {
  return std::make_unique<DesktopDevice>(dataDir);
}

}  // namespace eng
