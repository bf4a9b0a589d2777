// The interface components of a node that drawing and hit testing look at, found in one pass.
#pragma once

namespace eng {

class Node;
class Button;
class ScrollView;
class Canvas;
class LayoutGroup;
class UiRect;

struct UiParts {
  Button* button = nullptr;  // enabled ones only, as for the rest
  ScrollView* scroll = nullptr;
  Canvas* canvas = nullptr;
  LayoutGroup* layout = nullptr;
  UiRect* rect = nullptr;
  bool target = false;  // a raycast-target graphic or a widget

  static UiParts of(const Node& node);
};

}  // namespace eng
