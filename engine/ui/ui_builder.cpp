/*
 * Assembles interface nodes from code. The widget builders stack on one another: a button is an
 * icon button plus a label, a toggle is an icon button plus a state component, and each starts
 * from the node maker that attaches the rectangle. Parents own the new nodes through the scene
 * tree, and callers get plain pointers to the widgets.
 */
#include "engine/ui/ui_builder.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"

namespace eng {

namespace {

constexpr Color kLabelOutline{0, 0, 0, 0.45f};

// The content of a scroll view: anchored at the start of the axis, spanning the other one.
RectSpec contentSpec(ScrollView::Axis axis) {
  // Across the axis the anchors are apart, so size 0 means exactly the viewport's width. Along it
  // the length is 0 until a layout or the caller sets one, and the pivot on the starting edge
  // keeps that edge in place as the content grows.
  if (axis == ScrollView::Axis::Vertical) return {anchor::kTopLeft, anchor::kTopRight, {0.5f, 0}, {}, {0, 0}};
  return {anchor::kTopLeft, anchor::kBottomLeft, {0, 0.5f}, {}, {0, 0}};
}

template <class View>
View* makeScroller(Node* parent, std::string name, const RectSpec& rect, ScrollView::Axis axis) {
  Node* node = makeNode(parent, std::move(name), rect);
  auto* view = node->addComponent<View>(axis);
  // This has to be the node's first child, because a scroll view with no content set falls back to
  // child 0.
  makeNode(node, "Content", contentSpec(axis));
  return view;
}

}  // namespace

Canvas* makeCanvas(Scene& scene, std::string name, int sortingOrder, Node* parent) {
  // Unlike the other builders, this one adds no UiRect, and a null parent is allowed.
  return scene.createNode(std::move(name), parent)->addComponent<Canvas>(sortingOrder);
}

// The parent must not be null here, nor in the builders that go through this one.
Node* makeNode(Node* parent, std::string name, const RectSpec& rect) {
  Node* node = parent->createChild(std::move(name));
  node->addComponent<UiRect>()->set(rect);
  return node;
}

Image* makeImage(Node* parent, std::string name, const RectSpec& rect, std::string sprite, Color color) {
  return makeNode(parent, std::move(name), rect)->addComponent<Image>(std::move(sprite), color);
}

Image* makePanel(Node* parent, std::string name, const RectSpec& rect, Color color) {
  return makeImage(parent, std::move(name), rect, sprites::kPanel, color);
}

Text* makeText(Node* parent, std::string name, const RectSpec& rect, std::string text, float size,
               Color color) {
  return makeNode(parent, std::move(name), rect)->addComponent<Text>(std::move(text), size, color);
}

Button* makeButton(Node* parent, std::string name, const RectSpec& rect, std::string label,
                   std::function<void()> onClick, std::string sprite) {
  Button* button = makeIconButton(parent, std::move(name), rect, std::move(sprite), std::move(onClick));
  // The margins leave a 220 by 80 button a label box of 192 by 64; the text starts at 30 units and
  // may shrink to 14 to fit it.
  Text* text = makeText(button->node(), "Text", RectSpec::fill(14, 8, 14, 8), std::move(label), 30);
  text->setBold(true);
  text->setBestFit(true, 14);
  text->setOutline(kLabelOutline, 2);
  return button;
}

Button* makeIconButton(Node* parent, std::string name, const RectSpec& rect, std::string sprite,
                       std::function<void()> onClick) {
  Node* node = makeNode(parent, std::move(name), rect);
  node->addComponent<Image>(std::move(sprite));
  auto* button = node->addComponent<Button>();
  if (onClick) button->addListener(std::move(onClick));
  return button;
}

ScrollView* makeScrollView(Node* parent, std::string name, const RectSpec& rect, ScrollView::Axis axis) {
  return makeScroller<ScrollView>(parent, std::move(name), rect, axis);
}

PagedScrollView* makePagedScrollView(Node* parent, std::string name, const RectSpec& rect,
                                     ScrollView::Axis axis) {
  return makeScroller<PagedScrollView>(parent, std::move(name), rect, axis);
}

Image* makeBar(Node* parent, std::string name, const RectSpec& rect, float fill, Color fillColor) {
  Image* back = makeImage(parent, std::move(name), rect, sprites::kBarBack);
  Image* bar = makeImage(back->node(), "Fill", RectSpec::fill(), sprites::kBarFill, fillColor);
  bar->setFillMethod(FillMethod::Horizontal);
  bar->setFillAmount(fill);
  // Pointer hits pass by the fill, leaving the back image to decide whether the bar catches them.
  bar->setRaycastTarget(false);
  // The fill sits on a child of the named node, so moving or hiding the whole bar goes through its
  // parent node.
  return bar;
}

Toggle* makeToggle(Node* parent, std::string name, const RectSpec& rect, bool on, Toggle::Look onLook,
                   Toggle::Look offLook) {
  // The off sprite is copied here, before the looks are moved into the toggle below.
  Button* button = makeIconButton(parent, std::move(name), rect, offLook.sprite);
  auto* toggle = button->node()->addComponent<Toggle>();
  toggle->setLooks(std::move(onLook), std::move(offLook));
  // Runs before a caller can add listeners to the toggle, so the starting state is shown but not
  // announced.
  toggle->setOn(on);
  // Holds a plain pointer to the toggle, so the toggle must outlive the button's clicks.
  button->addListener([toggle] { toggle->flip(); });
  return toggle;
}

}  // namespace eng
