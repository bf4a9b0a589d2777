/*
 * Stands one gate in the farm's fence and lets a tap on it lead to the fence upgrade. mmmBuild
 * finds the gap through the parcel list, so the parcels and their fence segments must exist before
 * it runs. Afterwards the saved fence value drives the gate: start puts the new picture back after
 * a restart, and onPointerUp ignores taps once the value is set.
 */
#include "game/build/NangCapHangRao.h"

#include "engine/input/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/LandKeys.h"
#include "game/build/LandParcelLook.h"
#include "game/build/MoThemODat.h"
#include "game/build/UpgradeHangRao.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/Clips.h"
#include "game/world/DialogMove.h"
#include "game/world/Manager.h"
#include "game/world/TapTarget.h"

namespace game {

namespace {

constexpr const char* kGate = "shape:gate";

// The first fence segment left out of a parcel's fence: the farm's gateway.
eng::Node* gateGap() {
  // Parcels are searched in creation order, then side by side and segment by segment; an inactive
  // segment is what marks the gap. A parcel without an open child is skipped.
  for (MoThemODat* parcel : MoThemODat::all()) {
    eng::Node* open = parcel->node()->child(land_child::kOpen);
    for (size_t side = 0; open && side < open->childCount(); ++side)
      for (size_t k = 0; k < open->child(side)->childCount(); ++k)
        if (eng::Node* segment = open->child(side)->child(k); !segment->activeSelf()) return segment;
  }
  return nullptr;
}

}  // namespace

// The gate takes the gap's place, size and drawing order, so it reads as part of the fence.
NangCapHangRao* NangCapHangRao::mmmBuild(eng::Scene& scene) {
  eng::Node* gap = gateGap();
  auto* fence = gap ? gap->getComponent<eng::SpriteRenderer>() : nullptr;
  if (!fence) return nullptr;
  eng::Node* gate = scene.createNode(kNodeName);
  gate->setPosition(gap->position());
  // The gate is created without naming a parent, so the gap's world scale serves as its local
  // scale.
  gate->setLocalScale(gap->worldScale());
  auto* picture = gate->addComponent<eng::SpriteRenderer>(kGate);
  picture->setSize(fence->size());
  picture->setPivot(fence->pivot());
  picture->setSortingOrder(fence->sortingOrder());
  eng::Vec2 size = fence->size();
  // Keeps the box centred on the picture whatever its pivot: with pivot (0.5, 0) and size 100 by
  // 80 the centre is (0, 40).
  eng::Vec2 centre{(0.5f - fence->pivot().x) * size.x, (0.5f - fence->pivot().y) * size.y};
  gate->addComponent<eng::Collider>(eng::Collider::Shape::Box, size, centre)->setSortSource(picture);
  return gate->addComponent<NangCapHangRao>();
}

NangCapHangRao::NangCapHangRao() {
  registerOperation("nangcap", &NangCapHangRao::nangcap);
}

bool NangCapHangRao::upgraded() const {
  return engine().prefs().getInt(land_keys::kFence) != 0;
}

void NangCapHangRao::start() {
  if (engine().prefs().getInt(land_keys::kFence) == 1) nangcap();
}

void NangCapHangRao::nangcap() {
  if (auto* picture = node()->getComponent<eng::SpriteRenderer>()) picture->setSprite(congNew);
}

void NangCapHangRao::onPointerUp(const eng::PointerEvent& e) {
  if (e.overUI || DialogMove::isOpen || upgraded() || !releasedOver(*node(), e.world)) return;
  PlayerInfo* player = GameData::mPlayer();
  if (!player) return;
  playClip(node(), "ClickOb");
  // From kLevel up the tap opens the upgrade dialog; below it a notice appears at the gate
  // instead.
  if (player->mmmItemGetAmount(Items::Level) >= kLevel) {
    if (UpgradeHangRao::instance) UpgradeHangRao::instance->Open();
    return;
  }
  eng::Vec3 at = node()->position();
  if (Manager::instance)
    Manager::instance->ThongBao(QVRLanguage::mmmTranslation("yntrle10toupthefence"), at.x, at.y);
}

}  // namespace game
