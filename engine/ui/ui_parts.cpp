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
    if (auto* r = dynamic_cast<UiRect*>(raw)) {
      parts.rect = r;
    } else if (auto* g = dynamic_cast<Graphic*>(raw)) {
      parts.target = parts.target || g->raycastTarget();
    } else if (auto* b = dynamic_cast<Button*>(raw)) {
      parts.button = b;
      parts.target = true;
    } else if (auto* s = dynamic_cast<ScrollView*>(raw)) {
      parts.scroll = s;
      parts.target = true;
    } else if (auto* canvas = dynamic_cast<Canvas*>(raw)) {
      parts.canvas = canvas;
    } else if (auto* layout = dynamic_cast<LayoutGroup*>(raw)) {
      parts.layout = layout;
    }
  }
  return parts;
}

}  // namespace eng
