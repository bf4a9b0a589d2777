// Makes a text element translate itself: shows the translation of its key whenever it becomes
// visible and whenever the language changes while it is visible.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace eng {
class Text;
}

namespace game {

class QVRUILanguage final : public eng::Behaviour {
 public:
  explicit QVRUILanguage(std::string key = {}) : mKey(std::move(key)) {}

  std::string mKey;                     // empty: the element's own text when first shown
  eng::Text* mTextComponent = nullptr;  // found on the same object when not set

  void onEnable() override;
  void onDisable() override;
  void UpdateText();
};

}  // namespace game
