/*
 * Builds the visible parts of a factory and switches them as its state changes. addParts runs once
 * on a fresh factory and hangs the tray and idle sign on the factory node, but the sleeping and
 * working looks on the building art. Later calls find the tray by child index and the looks by
 * name, so creation order and node names both matter. setWorking swaps the two looks, and showSlot
 * grows the tray on demand and reuses its slots.
 */
#include "game/factories/FactoryLook.h"

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "game/crops/FollowSortOrder.h"
#include "game/factories/IconSp.h"
#include "game/world/Clips.h"

namespace game::factory_look {

namespace {

namespace child = placeable_child;

constexpr eng::Vec2 kArtSize{3.2f, 3.0f};
constexpr float kArtDrop = 0.3f;
constexpr float kSlotSize = 0.8f, kSlotStep = 0.86f, kTrayLift = 0.2f;
constexpr float kSignSize = 0.8f, kLookSize = 0.7f, kSmokeSize = 0.6f;
constexpr const char* kIdleSign = "emoji:🪧";
constexpr const char* kSleepSign = "emoji:💤";
constexpr const char* kGear = "emoji:⚙️";
constexpr const char* kSmoke = "emoji:☁️";
// Offsets over the building's own sort order: tray icons at 3 draw above the idle sign at 2.
constexpr int kTrayAbove = 3, kLooksAbove = 2;

eng::SpriteRenderer* addSprite(eng::Node* node, const std::string& sprite, float size) {
  auto* renderer = node->addComponent<eng::SpriteRenderer>(sprite);
  renderer->setSize({size, size});
  return renderer;
}

eng::Node* picture(eng::Node& factory) {
  return factory.child(child::kPicture);
}

const eng::SpriteRenderer* ground(eng::Node& factory) {
  eng::Node* p = picture(factory);
  return p ? p->getComponent<eng::SpriteRenderer>() : nullptr;
}

// The top of the building art, in the picture's space.
eng::Vec2 artTop(eng::Node& factory) {
  // Without art the base counts as 0, so the top is then 3.0, the art height alone.
  eng::Node* p = picture(factory);
  eng::Node* art = p ? p->child(0) : nullptr;
  float base = art ? art->localPosition().y : 0;
  return {0, base + kArtSize.y};
}

// The looks stand on the art (not beside it), so the picture keeps the art as its only child.
eng::Node* art(eng::Node& factory) {
  eng::Node* p = picture(factory);
  return p ? p->child(0) : nullptr;
}

// Gives null when the picture, its art or the named look is absent, so callers must check.
eng::Node* lookOf(eng::Node& factory, const char* name) {
  eng::Node* a = art(factory);
  return a ? a->find(name) : nullptr;
}

void addLooks(eng::Node& factory) {
  eng::Node* p = art(factory);
  if (!p) return;
  // The looks are children of the art, so heights start at its own origin and its base is not
  // added as in artTop: the smoke sits at 3.0 - 0.2 = 2.8.
  eng::Vec2 top{0, kArtSize.y};
  eng::Node* sleep = p->createChild("Sleep");
  sleep->setLocalPosition({kArtSize.x * 0.3f, top.y - 0.3f, 0});
  addSprite(sleep, kSleepSign, kLookSize);
  playClip(sleep, "float");
  sleep->setAmbient(true);  // a sleeping sign's slow float is idle life: a window may show it less often
  eng::Node* active = p->createChild("Active");
  eng::Node* gear = active->createChild("Gear");
  gear->setLocalPosition({-kArtSize.x * 0.32f, top.y * 0.45f, 0});
  addSprite(gear, kGear, kLookSize);
  eng::Node* smoke = active->createChild("Smoke");
  smoke->setLocalPosition({kArtSize.x * 0.22f, top.y - 0.2f, 0});
  addSprite(smoke, kSmoke, kSmokeSize);
  // A new factory starts asleep: Sleep stays on and the working look waits for setWorking.
  active->setActive(false);
}

eng::Node* makeSlot(eng::Node& factory, eng::Node& tray, int index) {
  eng::Node* slot = tray.createChild("Slot" + std::to_string(index));
  // Slots fill four to a row, centred on the tray, with further rows stacked upwards. Slot 5 is
  // column 1, row 1: x = (1 - 1.5) * 0.86 = -0.43, y = 0.86.
  int column = index % kSlotsPerRow, row = index / kSlotsPerRow;
  slot->setLocalPosition(
      {(float(column) - float(kSlotsPerRow - 1) / 2) * kSlotStep, float(row) * kSlotStep, 0});
  eng::SpriteRenderer* icon = addSprite(slot, "", kSlotSize);
  slot->addComponent<FollowSortOrder>(ground(factory), icon, kTrayAbove);
  // The tap box is a full step wide, so neighbouring slots meet without a gap or an overlap.
  auto* hit = slot->addComponent<eng::Collider>(eng::Collider::Shape::Box, eng::Vec2{kSlotStep, kSlotStep});
  hit->setSortSource(icon);
  slot->addComponent<IconSp>();
  slot->setActive(false);
  return slot;
}

}  // namespace

PlaceableLook look(const std::string& art) {
  PlaceableLook l;
  l.sizeX = l.sizeZ = kSize;
  l.art = art;
  l.artSize = kArtSize;
  l.artDrop = kArtDrop;
  return l;
}

void addParts(eng::Node& factory) {
  eng::Node* p = picture(factory);
  eng::Vec3 centre = p ? p->localPosition() : eng::Vec3{};
  // The tray must be made before the idle sign, and on a factory that already has five children,
  // to land on kTrayChild and kIdleChild.
  eng::Node* tray = factory.createChild("Tray");
  // The tray hangs on the factory while artTop is in the picture's space, so the picture's
  // position is added.
  tray->setLocalPosition(centre + eng::Vec3{0, artTop(factory).y + kTrayLift, 0});
  eng::Node* idle = factory.createChild("Idle");
  idle->setLocalPosition(centre + eng::Vec3{kArtSize.x * 0.36f, -0.2f, 0});
  eng::SpriteRenderer* sign = addSprite(idle, kIdleSign, kSignSize);
  idle->addComponent<FollowSortOrder>(ground(factory), sign, kLooksAbove);
  addLooks(factory);
}

eng::Node* sleepLook(eng::Node& factory) {
  return lookOf(factory, "Sleep");
}
eng::Node* workingLook(eng::Node& factory) {
  return lookOf(factory, "Active");
}

void setWorking(eng::Node& factory, bool on) {
  eng::Node* active = workingLook(factory);
  // Set before the early return, so a sleeping sign hidden elsewhere, as at the start of an
  // upgrade, comes back even if the working look does not change.
  if (eng::Node* sleep = sleepLook(factory)) sleep->setActive(!on);
  // Repeating the current state stops here, so running clips are not restarted.
  if (!active || active->activeSelf() == on) return;
  active->setActive(on);
  if (!on) return;
  playClip(active->find("Gear"), "spin");
  playClip(active->find("Smoke"), "smoke");
}

void showSlot(eng::Node& factory, int index, const std::string& sprite) {
  eng::Node* tray = factory.child(kTrayChild);
  // A negative index must be stopped before the cast to size_t. On an empty tray, index 2 makes
  // slots 0 to 2 and shows only the last.
  if (!tray || index < 0) return;
  while (int(tray->childCount()) <= index) makeSlot(factory, *tray, int(tray->childCount()));
  eng::Node* slot = tray->child(size_t(index));
  if (auto* icon = slot->getComponent<eng::SpriteRenderer>()) icon->setSprite(sprite);
  slot->setActive(true);
  playClip(slot, "pop");
}

}  // namespace game::factory_look
