// The platform of scripted runs: events come from the automation driver or a test, time from a
// fake clock, no sound device, and pictures from an offscreen renderer made on first use, or from a
// real window that shows every frame when one is given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/desktop_device.h"
#include "engine/platform/platform.h"

namespace eng {

class HeadlessDevice final : public Device {
 public:
  explicit HeadlessDevice(const std::string& dataDir) : desktop_(dataDir), region_(desktop_.region()) {}
  std::string uniqueId() const override { return desktop_.uniqueId(); }
  std::string region() const override { return region_; }
  void keepScreenOn(bool on) override { desktop_.keepScreenOn(on); }
  void setRegion(std::string region) { region_ = std::move(region); }

 private:
  DesktopDevice desktop_;
  std::string region_;
};

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(std::string dataDir, Vec2 windowSize = {1280, 720});
  ~HeadlessPlatform() override;

  void pollEvents(std::vector<PlatformEvent>& out) override;
  RenderBackend* renderer() override;
  AudioBackend* audio() override { return nullptr; }
  Clock& clock() override { return clock_; }
  Device& device() override { return device_; }
  Vec2 windowSize() const override { return size_; }
  double paceFrame() override { return 1.0 / 60.0; }
  bool drawsEveryFrame() const override { return window_ != nullptr; }
  const std::string& dataDir() const override { return dataDir_; }

  void push(PlatformEvent event) { queue_.push_back(std::move(event)); }
  // Draws into this window's renderer instead of offscreen; only its quit event is passed on.
  void showIn(std::unique_ptr<Platform> window) { window_ = std::move(window); }
  FakeClock& fakeClock() { return clock_; }
  HeadlessDevice& headlessDevice() { return device_; }

 private:
  std::string dataDir_;
  Vec2 size_;
  FakeClock clock_;
  HeadlessDevice device_;
  std::unique_ptr<RenderBackend> renderer_;
  std::unique_ptr<Platform> window_;
  std::vector<PlatformEvent> queue_;
};

}  // namespace eng
