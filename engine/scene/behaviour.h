// A component with lifecycle callbacks, routines and operations reachable by name.
// Lifecycle order for every behaviour: awake (when added to an active node, or when the node first
// becomes active), onEnable, start (before its first update), update every frame, onDisable,
// onDestroy.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/routine/routine.h"
#include "engine/scene/arg.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"

namespace eng {

class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  virtual void awake() {}
  virtual void start() {}
  // Not overridden, the update pass leaves this behaviour out after its first call (so an override
  // never calls it).
  virtual void update(float dt);
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}
  // Pointer callbacks: the behaviour that got the press gets the drag and the release.
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}

  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& handle);  // clears the handle
  void stopAllRoutines();
  bool routineRunning(RoutineHandle handle) const;

  using Operation = std::function<void(const Arg&)>;
  void registerOperation(std::string name, Operation op);
  template <class Self>
  void registerOperation(std::string name, void (Self::*method)()) {
    registerOperation(std::move(name), [this, method](const Arg&) { (static_cast<Self*>(this)->*method)(); });
  }
  // Returns false when no operation has that name.
  bool invoke(std::string_view op, const Arg& arg);

  const Time& time() const;

 protected:
  explicit Behaviour(ComponentKind kind) : Component(kind) {}
  // Stops (or resumes) this behaviour's updates; see Scene::restUpdates.
  void restUpdates(bool rest);
  bool restingUpdates() const { return resting_; }
  // Stops (or resumes) this behaviour's updates until it says otherwise; see Scene::skipUpdates.
  void skipUpdates(bool skip);
  void activeChanged(bool active) override;

 private:
  friend class Scene;
  std::vector<std::pair<std::string, Operation>> operations_;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool registered_ = false;
  bool retired_ = false;
  bool resting_ = false;
  size_t slot_ = 0;         // position in the scene's behaviour list
  size_t sleeperSlot_ = 0;  // position in the scene's list of resting behaviours
};

}  // namespace eng
