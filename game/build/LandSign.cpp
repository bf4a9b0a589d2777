/*
 * Composes the sign's text from the saved settings and polls them while the label is visible, so
 * purchases need not notify it.
 */
#include "game/build/LandSign.h"

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/build/LandKeys.h"
#include "game/meta/QVRLanguage.h"

namespace game {

std::string LandSign::caption(const eng::Prefs& prefs) {
  // With 6 opened of 7 allowed the price shows; at 7 of 7 the lock does.
  if (prefs.getInt(land_keys::kOpened) < prefs.getInt(land_keys::kAllowance))
    return "💵 " + std::to_string(prefs.getInt(land_keys::kUsdPrice));
  return "🔒 " + QVRLanguage::mmmTranslation("Level") + " " + std::to_string(prefs.getInt(land_keys::kLevel));
}

void LandSign::update(float) {
  if (label_ && label_->node()->activeInHierarchy()) refresh();
}

void LandSign::refresh() {
  std::string text = caption(engine().prefs());
  if (text != label_->text()) label_->setText(std::move(text));
}

}  // namespace game
