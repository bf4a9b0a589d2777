#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"

namespace eng {

Scene::Scene(Engine* engine) : engine_(engine) {
  root_ = std::make_unique<Node>("SceneRoot");
  root_->setScene(this);
  persistent_ = std::make_unique<Node>("DontDestroyOnLoad");
  persistent_->setScene(this);
}

Scene::~Scene() {
  retire(root_.get());
  retire(persistent_.get());
  behaviours_.clear();
  resting_.clear();
  sleepers_.clear();
  pendingStart_.clear();
  root_.reset();
  persistent_.reset();
}

Node* Scene::createNode(std::string name, Node* parent) {
  return (parent ? parent : root_.get())->createChild(std::move(name));
}

void Scene::keepAcrossLoads(Node* node) {
  if (node && !persistent_->isAncestorOf(node)) node->setParent(persistent_.get(), true);
}

namespace {

// Beyond this many nodes of one name ("Text", "Icon") a walk is as quick as ordering them.
constexpr size_t kOrderedCandidates = 16;

}  // namespace

void Scene::index(Node* node) {
  byName_[node->name()].push_back(node);
}

void Scene::unindex(Node* node) {
  auto it = byName_.find(node->name());
  if (it == byName_.end()) return;
  std::vector<Node*>& nodes = it->second;
  auto at = std::find(nodes.begin(), nodes.end(), node);
  if (at == nodes.end()) return;
  *at = nodes.back();
  nodes.pop_back();
  if (nodes.empty()) byName_.erase(it);
}

// The index answers as the walk would: scene nodes before kept ones, then depth-first order, which is
// the order of the child-index paths from the root.
Node* Scene::find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  const std::vector<Node*>& nodes = it->second;
  if (nodes.size() > kOrderedCandidates) {
    if (Node* n = root_->findDescendant(name)) return n;
    return persistent_->findDescendant(name);
  }
  Node* best = nullptr;
  std::vector<size_t> bestPath, path;
  for (Node* node : nodes) {
    path.clear();
    const Node* at = node;
    for (; at->parent_; at = at->parent_) {
      const auto& siblings = at->parent_->children_;
      auto self =
          std::find_if(siblings.begin(), siblings.end(), [at](const auto& c) { return c.get() == at; });
      path.push_back(size_t(self - siblings.begin()));
    }
    if (at == node || (at != root_.get() && at != persistent_.get())) continue;  // a root, or not in the tree
    path.push_back(at == root_.get() ? 0 : 1);
    std::reverse(path.begin(), path.end());
    if (!best || path < bestPath) {
      best = node;
      bestPath = path;
    }
  }
  return best;
}

Node* Scene::findPath(std::string_view path) const {
  size_t slash = path.find('/');
  Node* first = find(path.substr(0, slash));
  if (!first || slash == std::string_view::npos) return first;
  return first->find(path.substr(slash + 1));
}

bool Scene::send(std::string_view objectName, std::string_view op, const Arg& arg) {
  Node* n = find(objectName);
  if (!n) {
    reportMissing(objectName, op);
    return false;
  }
  return !n->destroyPending() && n->send(op, arg);
}

void Scene::reportMissing(std::string_view objectName, std::string_view op) {
  if (missedNames_.contains(objectName)) return;
  missedNames_.emplace(objectName);
  log::debug("no object named \"" + std::string(objectName) + "\" for \"" + std::string(op) + "\"");
}

void Scene::registerBuilder(int index, Builder builder) {
  builders_[index] = std::move(builder);
}

void Scene::load(int index) {
  pendingLoad_ = index;
}

void Scene::loadNow(int index) {
  auto it = builders_.find(index);
  if (it == builders_.end()) {
    log::error("no scene with index " + std::to_string(index));
    return;
  }
  for (auto& child : root_->children_) retire(child.get());
  std::erase_if(destroyQueue_, [&](Node* n) { return root_->isAncestorOf(n); });
  root_->dropChildren();
  compactBehaviours();
  current_ = index;
  it->second(*this);
}

void Scene::frame(const Time& time) {
  // Behaviours that rest while off the view wait for a drawn frame: with none, they work again,
  // woken at the last frame's time as a walk after that frame's update would have woken them.
  if (!sleepers_.empty() && viewFrame_ + 1 < time.frameCount) {
    std::vector<Behaviour*> waking = sleepers_;
    for (Behaviour* b : waking) b->cameIntoView();
  }
  time_ = time;
  startPending();
  updateBehaviours(time.deltaTime);
  routines_.tick(time_);
  tweens_.tick(time_);
  flushDestroys();
  if (pendingLoad_ >= 0) {
    int index = std::exchange(pendingLoad_, -1);
    loadNow(index);
  }
}

void Scene::startPending() {
  // start() may add behaviours; those start in this same pass, before any update.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->start();
  }
  pendingStart_.clear();
}

void Scene::updateBehaviours(float dt) {
  size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    if (resting_[i]) continue;
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->update(dt);
  }
  if (behavioursDirty_) compactBehaviours();
}

void Scene::forEachBehaviour(const std::function<void(Behaviour&)>& fn) {
  size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->isActiveAndEnabled()) fn(*b);
  }
}

void Scene::visit(const std::function<void(Node&)>& fn, bool activeOnly) const {
  std::function<void(Node&)> walk = [&](Node& n) {
    if (activeOnly && !n.activeSelf()) return;
    fn(n);
    for (size_t i = 0; i < n.childCount(); ++i) walk(*n.child(i));
  };
  for (Node* top : {root_.get(), persistent_.get()})
    for (size_t i = 0; i < top->childCount(); ++i) walk(*top->child(i));
}

void Scene::registerBehaviour(Behaviour* b) {
  b->registered_ = true;
  b->slot_ = behaviours_.size();
  behaviours_.push_back(b);
  resting_.push_back(false);
  queueStart(b);
}

// A behaviour switched off before its first frame starts when it is next switched on.
void Scene::queueStart(Behaviour* b) {
  if (b->started_ || b->startQueued_) return;
  b->startQueued_ = true;
  pendingStart_.push_back(b);
}

void Scene::unregisterBehaviour(Behaviour* b) {
  if (!b->registered_) return;
  b->registered_ = false;
  restUpdates(b, false);
  if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
  if (b->startQueued_)
    std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
  behavioursDirty_ = true;
}

// Called by Behaviour's own empty update: a class that does not override it has nothing to do in
// the update pass, which passes its slot over from now on.
void Scene::noUpdates(Behaviour* b) {
  if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) resting_[b->slot_] |= kNoUpdate;
}

void Scene::skipUpdates(Behaviour* b, bool skip) {
  if (b->slot_ >= behaviours_.size() || behaviours_[b->slot_] != b) return;
  char& flags = resting_[b->slot_];
  flags = char(skip ? flags | kSkipped : flags & ~kSkipped);
}

void Scene::restUpdates(Behaviour* b, bool rest) {
  if (b->resting_ == rest) return;
  const bool listed = b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b;
  if (rest && (!b->registered_ || !listed)) return;
  b->resting_ = rest;
  if (listed) resting_[b->slot_] = char((resting_[b->slot_] & ~kAsleep) | (rest ? kAsleep : 0));
  if (rest) {
    b->sleeperSlot_ = sleepers_.size();
    sleepers_.push_back(b);
  } else {
    Behaviour* last = sleepers_.back();
    sleepers_[b->sleeperSlot_] = last;
    last->sleeperSlot_ = b->sleeperSlot_;
    sleepers_.pop_back();
  }
}

void Scene::compactBehaviours() {
  size_t kept = 0;
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i]) {
      behaviours_[kept] = behaviours_[i];
      resting_[kept] = resting_[i];
      behaviours_[kept]->slot_ = kept;
      ++kept;
    }
  behaviours_.resize(kept);
  resting_.resize(kept);
  behavioursDirty_ = false;
}

void Scene::queueDestroy(Node* node) {
  node->visit([](Node& n) { n.destroyPending_ = true; });
  destroyQueue_.push_back(node);
}

void Scene::flushDestroys() {
  while (!destroyQueue_.empty()) {
    std::vector<Node*> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    // Only the top of each pending subtree is detached; its descendants go with it.
    std::vector<Node*> tops;
    for (Node* n : queue)
      if (!(n->parent() && n->parent()->destroyPending()) &&
          std::find(tops.begin(), tops.end(), n) == tops.end())
        tops.push_back(n);
    for (Node* n : tops) retire(n);
    for (Node* n : tops)
      if (n->parent()) n->parent()->detachChild(n);
  }
}

void Scene::destroyNow(Node* node) {
  retire(node);
  if (node->parent()) node->parent()->detachChild(node);
}

// The engine's input and camera keep plain pointers into the scene; a node leaving it is let go.
void Scene::forgetInEngine(const Node& node) {
  engine_->input().forget(&node);
  const Camera* camera = engine_->mainCamera();
  if (camera && camera->node() == &node) engine_->setMainCamera(nullptr);
}

void Scene::retire(Node* node) {
  node->visit([this](Node& n) {
    n.destroyPending_ = true;
    tweens_.stopAll(&n);
    if (engine_) forgetInEngine(n);
    for (auto& c : n.components_) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || b->retired_) continue;
      b->retired_ = true;
      if (b->wasActive_) {
        b->wasActive_ = false;
        b->onDisable();
      }
      routines_.stopAll(b);
      if (b->awoken_) b->onDestroy();
      unregisterBehaviour(b);
    }
  });
}

}  // namespace eng
