/*
 * Ties a behaviour to its scene: activation registers it, wakes it once and enables it, while
 * deactivation disables it and ends its routines. Routine and update requests are passed to the
 * scene, and are dropped without a node or scene. Operations sit in a table searched by name.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

Behaviour::~Behaviour() {
  if (registered_ && node() && node()->scene()) node()->scene()->unregisterBehaviour(this);
}

void Behaviour::activeChanged(bool active) {
  Scene* s = node()->scene();
  if (active) {
    if (!registered_)
      s->registerBehaviour(this);
    else
      s->queueStart(this);
    if (!awoken_) {
      // Set before the call, so switching off and on inside awake does not run awake again.
      awoken_ = true;
      awake();
      if (!isActiveAndEnabled()) return;  // awake may switch itself off
    }
    onEnable();
  } else {
    onDisable();
    // Follows onDisable, which can therefore still stop or query its routines.
    s->routines().stopAll(this);
  }
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
  // A refused routine never runs any of its body: it is created suspended, and the parameter
  // destroys it on return.
  if (!node() || !node()->scene() || !isActiveAndEnabled()) return {};
  return node()->scene()->routines().start(this, std::move(routine), node()->scene()->time());
}

void Behaviour::stopRoutine(RoutineHandle& handle) {
  if (handle && node() && node()->scene()) node()->scene()->routines().stop(handle);
  handle = {};
}

void Behaviour::stopAllRoutines() {
  if (node() && node()->scene()) node()->scene()->routines().stopAll(this);
}

bool Behaviour::routineRunning(RoutineHandle handle) const {
  return handle && node() && node()->scene() && node()->scene()->routines().running(handle);
}

void Behaviour::registerOperation(std::string name, Operation op) {
  for (auto& [n, o] : operations_)
    if (n == name) {
      // Replacing keeps names unique, so the first match in invoke is the only one.
      o = std::move(op);
      return;
    }
  operations_.emplace_back(std::move(name), std::move(op));
}

bool Behaviour::invoke(std::string_view op, const Arg& arg) {
  for (auto& [n, o] : operations_)
    if (n == op) {
      Operation copy = o;  // the operation may re-register or destroy its owner's table
      copy(arg);
      return true;
    }
  // False means that no operation has this name; it says nothing about how one went.
  return false;
}

void Behaviour::update(float /*dt*/) {
  if (node() && node()->scene()) node()->scene()->noUpdates(this);
}

void Behaviour::skipUpdates(bool skip) {
  if (node() && node()->scene()) node()->scene()->skipUpdates(this, skip);
}

void Behaviour::restUpdates(bool rest) {
  if (node() && node()->scene()) node()->scene()->restUpdates(this, rest);
}

const Time& Behaviour::time() const {
  return node()->scene()->time();
}

}  // namespace eng
