// The language picker of the settings dialog: one button per code, the current one marked, a tap
// switching the interface to that language.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace eng {
class Image;
}

namespace game {

class UILanguage final : public eng::Behaviour {
 public:
  std::string mSpr_On;                       // sprite of the selected language's button
  std::string mSpr_Off;                      // sprite of the others
  std::vector<std::string> arrLanguegeCode;  // one code per button
  std::vector<eng::Image*> arrSpriLanguage;  // the buttons' images, same order

  void onEnable() override;
  // Button i chose its language.
  void mmmBtn(int i);

 private:
  void refreshImages();
};

}  // namespace game
