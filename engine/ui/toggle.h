// The on/off look of a switch or check box on a node with an Image: the image's sprite and colour
// follow the state, and an optional knob child slides between its off and on positions. A button on
// the same node (see makeToggle) flips it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class Node;

class Toggle final : public Component {
 public:
  struct Look {
    std::string sprite;  // empty keeps the image's sprite
    Color color = Color::white();
  };

  bool isOn() const { return on_; }
  // Changes the state and the look; listeners hear of real changes only.
  void setOn(bool on);
  void flip() { setOn(!on_); }
  void addListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }

  void setLooks(Look on, Look off);
  // The knob's anchored x when off and when on.
  void setKnob(Node* knob, float offX, float onX);

 private:
  void applyLook() const;

  bool on_ = false;
  Look onLook_, offLook_;
  Node* knob_ = nullptr;
  float knobOffX_ = 0, knobOnX_ = 0;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace eng
