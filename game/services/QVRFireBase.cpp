/*
 * Claims the shared instance, then starts the client's dependency check, whose result goes only to
 * the log.
 */
#include "game/services/QVRFireBase.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/ProcessWide.h"

namespace game {

void QVRFireBase::awake() {
  // An instance that fails to claim the pointer stops here, so it does not start another check.
  if (!claimProcessWide(mIns, *this)) return;
  client_->checkAndFixDependenciesAsync(&QVRFireBase::mmmDependenciesChecked);
}

void QVRFireBase::onDestroy() {
  releaseProcessWide(mIns, *this);
}

// Static, so the callback needs no component and touches none of its state.
void QVRFireBase::mmmDependenciesChecked(eng::DependencyStatus status) {
  std::string name(eng::dependencyStatusName(status));
  eng::log::info("QVRFireBase dependency status: " + name);
  if (status == eng::DependencyStatus::Available)
    eng::log::info("QVRFireBase analytics started");
  else
    eng::log::warn("QVRFireBase could not resolve all dependencies: " + name);
  eng::log::info("QVRFireBase start-up finished");
}

}  // namespace game
