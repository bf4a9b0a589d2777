// Stand-in for the analytics service's client. Its one call, the start-up dependency check,
// completes on a worker thread with a status, as the real client's does; no events are sent.
#pragma once

#include <functional>
#include <string_view>
#include <thread>

namespace eng {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableUpdateRequired };

std::string_view dependencyStatusName(DependencyStatus status);

class AnalyticsClient {
 public:
  // simulated: what the check reports.
  explicit AnalyticsClient(DependencyStatus simulated = DependencyStatus::Available)
      : simulated_(simulated) {}
  // Waits for a check still running.
  ~AnalyticsClient();
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  // Checks, and where possible fixes, the client's dependencies; done runs on the worker thread.
  // A second call waits for the first check to finish.
  void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

 private:
  DependencyStatus simulated_;
  std::thread worker_;
};

}  // namespace eng
