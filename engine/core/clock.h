// Wall time and the device: the only way the engine and the game learn the date, the id and the region.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// Local calendar time of the device.
struct LocalTime {
  int year = 1970;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int dayOfYear = 1;  // 1..366, as the farm timers count it
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 0;  // 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the Unix epoch, UTC, with sub-second precision.
  virtual double utcNow() const = 0;
  // Local calendar time for the current instant.
  virtual LocalTime localNow() const = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  // Unique id of this device, stable across runs.
  virtual std::string uniqueId() const = 0;
  // Two-letter region (ISO 3166, upper case, e.g. "VN", "US").
  virtual std::string region() const = 0;
  virtual void keepScreenOn(bool on) = 0;
};

// The system clock in the process's time zone.
std::unique_ptr<Clock> makeSystemClock();

// A clock that stands still until moved: tests and the automation driver use it.
// Local time is computed as UTC plus a fixed offset (no daylight saving).
class FakeClock final : public Clock {
 public:
  explicit FakeClock(double utc = 1798761600.0 /* 2027-01-01T00:00:00Z */, int utcOffsetSeconds = 0);
  double utcNow() const override { return utc_; }
  LocalTime localNow() const override;
  void advance(double seconds) { utc_ += seconds; }
  void setUtc(double utc) { utc_ = utc; }
  // Sets the clock so that local time reads the given calendar time.
  void setLocal(int year, int month, int day, int hour, int minute, int second);
  int utcOffset() const { return offset_; }

 private:
  double utc_;
  int offset_;
};

// The machine's local time now, formatted by strftime. Log lines and the names of set-aside files
// follow the real clock whatever clock the game runs on.
std::string formatSystemLocalTime(const char* strftimeFormat);

// Converts seconds since the epoch to calendar time in UTC shifted by offsetSeconds.
LocalTime calendarFromUtc(double utc, int offsetSeconds);

// The desktop device: id kept in a file of the data dir, region from the locale environment
// (DesktopDevice in desktop_device.h).
std::unique_ptr<Device> makeDesktopDevice(const std::string& dataDir);

}  // namespace eng
