/*
 * Keeps a text component in the current language while enabled, translating it on enabling and
 * again at each language event.
 */
#include "game/meta/QVRUILanguage.h"

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/meta/QVRLanguage.h"

namespace game {

void QVRUILanguage::onEnable() {
  if (!mTextComponent) mTextComponent = node()->getComponent<eng::Text>();
  // Must come before UpdateText, which replaces the component's text with its translation. Once
  // set, mKey is kept, so enabling again does not take a translated text for the key.
  if (mKey.empty() && mTextComponent) mKey = mTextComponent->text();
  UpdateText();
  QVRLanguage::mmmEventAdd(this, [this] { UpdateText(); });
}

void QVRUILanguage::onDisable() {
  QVRLanguage::mmmEventSub(this);
}

void QVRUILanguage::UpdateText() {
  if (mTextComponent && !mKey.empty()) mTextComponent->setText(QVRLanguage::mmmTranslation(mKey));
}

}  // namespace game
