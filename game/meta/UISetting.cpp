#include "game/meta/UISetting.h"

#include "engine/ui/image.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"

namespace game {

// Also follows a language picked while the dialog is open, so the flag never lags the texts.
void UISetting::onEnable() {
  showFlag();
  QVRLanguage::mmmEventAdd(this, [this] { showFlag(); });
}

void UISetting::onDisable() {
  QVRLanguage::mmmEventSub(this);
}

void UISetting::showFlag() {
  const ItemAssets* assets = GameData::AssetData();
  if (!mUIFlag || !assets || !GameData::mPlayer()) return;
  mUIFlag->setSprite(assets->mmmArrFlagGet(QVRLanguage::mLanguagePath()));
}

}  // namespace game
