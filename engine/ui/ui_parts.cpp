/*
 * Sorts a node's enabled components by their kind tag into typed pointers, and works out whether
 * the node can take the pointer. The pointers are borrowed from the node, and where two components
 * share a kind the later one wins.
 */
#include "engine/ui/ui_parts.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"

namespace eng {

UiParts UiParts::of(const Node& node) {
  UiParts parts;
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    Component* raw = c.get();
    // The casts below are unchecked, so a component may report a kind only if it derives from that
    // type.
    switch (raw->kind()) {
      case ComponentKind::UiRect:
        parts.rect = static_cast<UiRect*>(raw);
        break;
      case ComponentKind::Graphic:
        // One raycast-target graphic is enough; a later graphic that is not a target does not
        // clear the flag.
        parts.target = parts.target || static_cast<Graphic*>(raw)->raycastTarget();
        break;
      case ComponentKind::Button:
        parts.button = static_cast<Button*>(raw);
        parts.target = true;
        break;
      case ComponentKind::ScrollView:
        parts.scroll = static_cast<ScrollView*>(raw);
        parts.target = true;
        break;
      case ComponentKind::Canvas:
        parts.canvas = static_cast<Canvas*>(raw);
        break;
      case ComponentKind::Layout:
        parts.layout = static_cast<LayoutGroup*>(raw);
        break;
      default:
        break;
    }
  }
  return parts;
}

}  // namespace eng
