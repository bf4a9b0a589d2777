/*
 * Reports the status given at construction from a worker thread, joining any earlier worker first
 * so that one check runs at a time.
 */
#include "engine/services/analytics_client.h"

namespace eng {

std::string_view dependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
  }
  return "Unknown";
}

AnalyticsClient::~AnalyticsClient() {
  if (worker_.joinable()) worker_.join();
}

// done must not call this again or destroy the client, since a thread cannot join itself.
void AnalyticsClient::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Assigning over a joinable std::thread terminates the program, even if its work is finished.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([status = simulated_, done = std::move(done)] { done(status); });
}

}  // namespace eng
