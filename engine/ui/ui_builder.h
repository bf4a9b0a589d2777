// Short builders for dialogs made in code: each makes a named child node with a UiRect placed by a
// RectSpec and the widget it is named for, and returns the widget (its node() is the new node).
//   auto* panel = makePanel(canvas->node(), "Detail", RectSpec::centered({600, 400}));
//   auto* plant = makeButton(panel->node(), "btnTrong", RectSpec::at(anchor::kBottom, {220, 80}, {0, -30}),
//                            "Plant");
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace eng {

class Node;
class Scene;

// Interface pictures of the renderer's shape art.
namespace sprites {
inline constexpr const char* kPanel = "shape:panel";
inline constexpr const char* kPanelDark = "shape:panel_dark";
inline constexpr const char* kSlot = "shape:slot";
inline constexpr const char* kButton = "shape:button_green";
inline constexpr const char* kButtonBlue = "shape:button_blue";
inline constexpr const char* kButtonOrange = "shape:button_orange";
inline constexpr const char* kButtonRed = "shape:button_red";
inline constexpr const char* kButtonGrey = "shape:button_grey";
inline constexpr const char* kBarBack = "shape:bar_back";
inline constexpr const char* kBarFill = "shape:bar_fill";
inline constexpr const char* kWhite = "shape:white";
}  // namespace sprites

// A screen canvas on a new node under parent (the scene root when null).
Canvas* makeCanvas(Scene& scene, std::string name, int sortingOrder = 0, Node* parent = nullptr);
// A plain group node.
Node* makeNode(Node* parent, std::string name, const RectSpec& rect);
Image* makeImage(Node* parent, std::string name, const RectSpec& rect, std::string sprite,
                 Color color = Color::white());
// A rounded panel ("shape:panel").
Image* makePanel(Node* parent, std::string name, const RectSpec& rect, Color color = Color::white());
Text* makeText(Node* parent, std::string name, const RectSpec& rect, std::string text, float size = 28,
               Color color = Color::white());
// A button picture (green unless another is given) with a Button and a bold best-fit label child
// named "Text"; onClick is added as its first listener when given.
Button* makeButton(Node* parent, std::string name, const RectSpec& rect, std::string label,
                   std::function<void()> onClick = {}, std::string sprite = sprites::kButton);
// A button showing a sprite (an icon button) with no label.
Button* makeIconButton(Node* parent, std::string name, const RectSpec& rect, std::string sprite,
                       std::function<void()> onClick = {});
// A clipping scroll view with a "Content" child anchored at its start; layouts added to the content
// with fit-content make it as long as its items.
ScrollView* makeScrollView(Node* parent, std::string name, const RectSpec& rect, ScrollView::Axis axis);
PagedScrollView* makePagedScrollView(Node* parent, std::string name, const RectSpec& rect,
                                     ScrollView::Axis axis = ScrollView::Axis::Horizontal);
// A progress bar: a "shape:bar_back" node with a horizontally filled "Fill" child; returns the fill.
Image* makeBar(Node* parent, std::string name, const RectSpec& rect, float fill = 0,
               Color fillColor = Color::white());
// A switch: an image whose button flips the toggle.
Toggle* makeToggle(Node* parent, std::string name, const RectSpec& rect, bool on, Toggle::Look onLook,
                   Toggle::Look offLook);

}  // namespace eng
