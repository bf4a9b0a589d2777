/*
 * Lets farm objects read the tutorial step and ask for hands without holding a Tutorial. Hand
 * requests go through askManager() as a message to the manager's node, while the step is read
 * straight from the profile and the camera is moved on the manager directly.
 */
#include "game/world/TutorialSteps.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/GameData.h"
#include "game/world/Manager.h"

namespace game::shop_tutorial {

namespace {

// The operation is named by a string the compiler can't check, so it must match the receiver's
// name exactly. Without a manager the request is dropped.
void askManager(const char* op, const std::string& target) {
  if (Manager::instance) Manager::instance->node()->send(op, target);
}

}  // namespace

int step() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::HuongDan) : 0;
}

void handOn(const std::string& elementPath) {
  askManager("SinhBanTayCanvas", elementPath);
}

void handAt(const std::string& objectName) {
  askManager("SinhBanTay", objectName);
}

void handBackOn(const std::string& elementPath) {
  askManager("SinhBanTayCanvasLai", elementPath);
}

void handBackAt(const std::string& objectName) {
  askManager("SinhBanTayLai", objectName);
}

void dragHandOn(const std::string& path) {
  askManager("SinhBanTaykeo", path);
}

void cameraTo(const std::string& objectName) {
  if (!Manager::instance) return;
  // An object that isn't found leaves the camera where it is.
  if (eng::Node* target = Manager::instance->scene().find(objectName)) {
    eng::Vec3 at = target->position();
    Manager::instance->MoveCam(at.x, at.y);
  }
}

}  // namespace game::shop_tutorial
