// The live scene: the loaded scene's nodes, the nodes kept across scene changes, the behaviours that
// update every frame, their routines and tweens, and loading scenes by index from builder functions.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/string_hash.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/arg.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"

namespace eng {

class Behaviour;
class Engine;

class Scene {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit Scene(Engine* engine = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  bool hasEngine() const { return engine_ != nullptr; }

  // The loaded scene's root; replaced by every load.
  Node* root() const { return root_.get(); }
  // Root of the nodes kept across scene changes.
  Node* persistentRoot() const { return persistent_.get(); }
  // Creates a node under parent, or under root() when parent is null.
  Node* createNode(std::string name, Node* parent = nullptr);
  // Moves a node (with its subtree) under the persistent root.
  void keepAcrossLoads(Node* node);

  // First node with this name, scene nodes before kept ones, depth-first, inactive ones included;
  // answered from a name index, not by walking the tree.
  Node* find(std::string_view name) const;
  // "Name/child/2": the first segment is found anywhere (find), the rest is relative (Node::find).
  Node* findPath(std::string_view path) const;
  // Sends an operation to the named object; a missing object or operation does nothing. The first
  // send to a name that is not found writes a debug line, so a misspelt or renamed target shows.
  bool send(std::string_view objectName, std::string_view op, const Arg& arg = {});

  // Scene loading by index; load() takes effect at the end of the frame.
  void registerBuilder(int index, Builder builder);
  void load(int index);
  void loadNow(int index);
  int currentIndex() const { return current_; }

  // One frame: start new behaviours, update, run routines and tweens, then end-of-frame work
  // (deferred destroys, then a pending scene load).
  void frame(const Time& time);
  const Time& time() const { return time_; }

  // Calls fn on every active behaviour, in registration order (focus, pause, quit).
  void forEachBehaviour(const std::function<void(Behaviour&)>& fn);

  RoutineScheduler& routines() { return routines_; }
  TweenSystem& tweens() { return tweens_; }

  // Calls fn(node) for every node, scene nodes first then kept ones, depth-first; active only if asked.
  void visit(const std::function<void(Node&)>& fn, bool activeOnly) const;

  // The renderer's judgement of what is in view: a new stamp per frame it draws; Node::markView
  // records it on the nodes. Fresh while the last such frame is this frame or the one before.
  uint32_t newViewStamp() {
    viewFrame_ = time_.frameCount;
    return ++viewStamp_;
  }
  uint32_t viewStamp() const { return viewStamp_; }
  bool viewFresh() const { return viewFreshFor(time_.frameCount); }
  // Whether the frame numbered `frame` will find the view fresh.
  bool viewFreshFor(uint64_t frame) const { return viewStamp_ != 0 && viewFrame_ + 1 >= frame; }

  // Engine-internal bookkeeping.
  void registerBehaviour(Behaviour* b);
  void unregisterBehaviour(Behaviour* b);
  void queueStart(Behaviour* b);
  // A resting behaviour gets no update (its slot is passed over) until it is woken; while no frame
  // is drawn the scene wakes it (Component::cameIntoView) at the start of the next frame.
  void restUpdates(Behaviour* b, bool rest);
  void noUpdates(Behaviour* b);
  // A skipped behaviour gets no update until it asks for them again (a player with nothing to play).
  void skipUpdates(Behaviour* b, bool skip);
  void queueDestroy(Node* node);
  void destroyNow(Node* node);
  // The name index, kept by the nodes as they join and leave the scene.
  void index(Node* node);
  void unindex(Node* node);

 private:
  void flushDestroys();
  void startPending();
  void updateBehaviours(float dt);
  void compactBehaviours();
  // Tells the subtree's behaviours they are leaving (onDisable, onDestroy) and stops their work.
  void retire(Node* node);
  void forgetInEngine(const Node& node);
  void reportMissing(std::string_view objectName, std::string_view op);

  Engine* engine_;
  // Declared before the roots, so it outlives the nodes that leave it when the scene goes.
  std::unordered_map<std::string, std::vector<Node*>, StringHash, std::equal_to<>> byName_;
  std::unique_ptr<Node> root_;
  std::unique_ptr<Node> persistent_;
  std::vector<Behaviour*> behaviours_;
  // By slot: passed over in the update pass when asleep off the view, without an update or skipped.
  static constexpr char kAsleep = 1, kNoUpdate = 2, kSkipped = 4;
  std::vector<char> resting_;
  std::vector<Behaviour*> sleepers_;  // the resting behaviours
  std::vector<Behaviour*> pendingStart_;
  std::vector<Node*> destroyQueue_;
  std::map<int, Builder> builders_;
  std::set<std::string, std::less<>> missedNames_;
  int current_ = -1;
  int pendingLoad_ = -1;
  bool behavioursDirty_ = false;
  Time time_{};
  uint32_t viewStamp_ = 0;
  uint64_t viewFrame_ = 0;
  RoutineScheduler routines_;
  TweenSystem tweens_;
};

}  // namespace eng
