// What every dialog shares: the one live instance reached through Self::instance, shown and hidden
// in one of the game's two ways, the click sound and, when its look asks, the camera locked and the
// HUD buttons put away while it is open.
//
// One construction order for all: mmmBuild makes the node and its children, adds the component
// (the constructor registers the operations by name), then hides the dialog; awake claims instance.
#pragma once

#include <cstddef>

#include "engine/scene/behaviour.h"

namespace game {

struct DialogLook {
  // Children: the first `parts` children are switched on and off (kAllParts: every child).
  // Scale: the child `part` (or the dialog itself for kSelf) is scaled between 0 and 1, which keeps
  // its timed routines running while it is hidden.
  enum class Show { Children, Scale };
  static constexpr size_t kAllParts = size_t(-1), kSelf = size_t(-1);

  Show show = Show::Children;
  size_t parts = 2;           // Children
  size_t part = 0;            // Scale
  bool clicks = true;         // the click sound on opening and closing
  bool locksCamera = false;   // the camera stays put while the dialog is open
  bool hidesButtons = false;  // the HUD's side buttons go away while the dialog is open
};

class DialogBase : public eng::Behaviour {
 public:
  explicit DialogBase(DialogLook look = {});

  // Shown: the last switched child is on, or the scaled node has a non-zero scale.
  bool isShown() const;
  const DialogLook& look() const { return look_; }

  void awake() final;
  void onDestroy() final;

 protected:
  // Shows or hides, then the sound, camera and buttons as the look says.
  void showDialog();
  void hideDialog();
  // Only switches or scales the parts.
  void setPartsShown(bool shown);
  // Only the sound, camera and buttons of an opening (true) or a closing (false).
  void openingSteps(bool opening);

  // After the instance is claimed / before it is released.
  virtual void ready() {}
  virtual void leaving() {}

 private:
  virtual void claim(bool mine) = 0;
  eng::Node* scaled() const;

  DialogLook look_;
};

// The instance slot per dialog class: DialogKho::instance and so on.
template <class Self>
class Dialog : public DialogBase {
 public:
  static inline Self* instance = nullptr;
  using DialogBase::DialogBase;

 private:
  void claim(bool mine) final {
    if (mine)
      instance = static_cast<Self*>(this);
    else if (instance == this)
      instance = nullptr;
  }
};

}  // namespace game
