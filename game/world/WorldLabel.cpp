/*
 * Builds text labels that stand in the farm world: a world-space canvas under a node, and outlined
 * text to put on it.
 */
#include "game/world/WorldLabel.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_builder.h"

namespace game {

eng::Canvas* makeWorldCanvas(eng::Node* parent, std::string name, eng::Vec2 size, eng::Vec3 offset,
                             int sortingOrder) {
  eng::Node* node = parent->createChild(std::move(name));
  // The offset is relative to the parent, so the label moves along with the object it belongs to.
  node->setLocalPosition(offset);
  auto* canvas = node->addComponent<eng::Canvas>(sortingOrder);
  canvas->setWorldSpace(size, kWorldLabelScale);
  return canvas;
}

eng::Text* makeOutlinedText(eng::Node* parent, std::string name, std::string text, float size,
                            eng::Color color) {
  // The text fills its parent's rectangle, so the canvas size sets the room it has.
  eng::Text* label =
      eng::makeText(parent, std::move(name), eng::RectSpec::fill(), std::move(text), size, color);
  label->setBold(true);
  label->setOutline(eng::Color{0.18f, 0.1f, 0.04f, 0.9f}, 3);
  label->setShadow(true);
  label->setBestFit(true, 14);
  return label;
}

}  // namespace game
