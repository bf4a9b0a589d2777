#include "game/meta/UILanguage.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "game/core/Strings.h"
#include "game/meta/QVRLanguage.h"

namespace game {

void UILanguage::onEnable() {
  refreshImages();
}

void UILanguage::refreshImages() {
  std::string current = QVRLanguage::mLanguagePath();
  size_t count = std::min(arrLanguegeCode.size(), arrSpriLanguage.size());
  for (size_t i = 0; i < count; ++i)
    if (arrSpriLanguage[i])
      arrSpriLanguage[i]->setSprite(equalsIgnoringCase(arrLanguegeCode[i], current) ? mSpr_On : mSpr_Off);
}

// The picker's codes are not checked here: one without a file leaves the texts as they are.
void UILanguage::mmmBtn(int i) {
  if (i < 0 || size_t(i) >= arrLanguegeCode.size()) return;
  const std::string& code = arrLanguegeCode[size_t(i)];
  if (equalsIgnoringCase(code, QVRLanguage::mLanguagePath())) return;
  QVRLanguage::setLanguagePath(code);
  if (QVRLanguage::mIns) QVRLanguage::mIns->mmmLanguageChange(code);
  refreshImages();
}

}  // namespace game
