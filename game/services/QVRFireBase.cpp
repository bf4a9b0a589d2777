#include "game/services/QVRFireBase.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace game {

void QVRFireBase::awake() {
  if (mIns && mIns != this) {
    node()->destroy();
    return;
  }
  mIns = this;
  scene().keepAcrossLoads(node());
  client_->checkAndFixDependenciesAsync(&QVRFireBase::mmmDependenciesChecked);
}

void QVRFireBase::onDestroy() {
  if (mIns == this) mIns = nullptr;
}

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
