// The tutorial's talk bubble: a friendly farmer tells the player what to do at the current step,
// with a button that skips the tutorial. It follows the step by itself and hides once the tutorial
// is over.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"
#include "game/core/Names.h"

namespace eng {
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class QVRTutorialTalk final : public eng::Behaviour {
 public:
  static inline QVRTutorialTalk* mIns = nullptr;
  static constexpr const char* kNodeName = names::kTutorialTalk;
  static constexpr int kCanvasOrder = 95;  // over the tutorial's hands, under the notices
  static constexpr float kCheckSeconds = 0.5f;
  static constexpr const char* kSkipKey = "tutorialskip";

  eng::Node* mTalk = nullptr;  // the bubble with the farmer
  eng::Text* mTextTalk = nullptr;
  int mID_HuongDan = 0;  // the step whose text is on show
  bool isCheck = false;  // the bubble follows the step

  // The talk bubble on its own canvas, hidden until a step with a text comes.
  static QVRTutorialTalk* mmmBuild(eng::Scene& scene);

  // Shows the bubble with text; hides it when text is empty.
  void mmmChangeText(const std::string& text);
  // The follow-up text of the step on show.
  void mmmChangeTextNext();
  void mmmBtnSkip();

  void awake() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  eng::Routine waitForProfile();
  void showKey(const std::string& key);
  void popIn();
  void keepClear(float dt);
  // What the bubble must not cover, in canvas units: the panels of the dialogs open under it (the
  // crop grid, a dialog's title, the price on a button all sit on those) and the HUD's buttons.
  std::vector<eng::Rect> keepVisible() const;
  void placeAt(size_t place);

  std::string key_;  // the language key on show, translated again when the language changes
  eng::TweenHandle pop_, move_;
  size_t place_ = 0;      // the bubble's place, an index of its places
  float sinceCheck_ = 0;  // seconds since the places were last weighed
};

}  // namespace game
