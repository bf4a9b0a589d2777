// Starts the analytics client once per run and logs whether it is usable; the game sends no events.
#pragma once

#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/services/analytics_client.h"

namespace game {

class QVRFireBase final : public eng::Behaviour {
 public:
  static inline QVRFireBase* mIns = nullptr;

  explicit QVRFireBase(eng::DependencyStatus simulated = eng::DependencyStatus::Available)
      : client_(std::make_unique<eng::AnalyticsClient>(simulated)) {}

  void awake() override;
  void onDestroy() override;

 private:
  // Runs on the client's worker thread: writes log lines only.
  static void mmmDependenciesChecked(eng::DependencyStatus status);

  std::unique_ptr<eng::AnalyticsClient> client_;
};

}  // namespace game
