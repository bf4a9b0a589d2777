// The clips Audio can play, by name: synthesised from the catalogue on first use and uploaded to
// the sound device once. Without a device nothing is synthesised; names are only checked.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace eng {

class AudioBackend;

class ClipBank {
 public:
  explicit ClipBank(AudioBackend* backend) : backend_(backend) {}

  // True when the clip exists in the catalogue and, with a device, has been uploaded. An unknown
  // name or a refused upload is logged once and not tried again.
  bool prepare(std::string_view name);
  // Synthesises and uploads every clip not yet uploaded.
  void prepareAll();

 private:
  bool upload(std::string_view name);
  bool fail(std::string_view name, std::string_view problem);

  AudioBackend* backend_;
  std::set<std::string, std::less<>> uploaded_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace eng
