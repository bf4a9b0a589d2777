// Listens in for the order board and the mission dialog: a behaviour on the node of that name (made
// when the game has none) that records every report it receives, so a test can see what the farm
// told them.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/FarmReports.h"
#include "game/core/Names.h"

namespace game::test {

struct HeardReport {
  std::string object;
  std::string op;
  report::MissionReport what;  // zero for operations that take no argument
  bool operator==(const HeardReport&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const HeardReport& r) {
  return os << r.object << "." << r.op << "(" << r.what.id << ", \"" << r.what.kind << "\", " << r.what.amount
            << ")";
}

class ReportListener {
 public:
  explicit ReportListener(eng::Scene& scene) {
    listen(scene, names::kDialogDonHang, {report::kCheckDonHang});
    listen(scene, names::kDialogMission,
           {report::kBuilt, report::kHarvested, report::kProduced, report::kUpgraded, report::kLandOpened});
  }

  const std::vector<HeardReport>& heard() const { return heard_; }
  void clear() { heard_.clear(); }
  int count(const char* op) const {
    int n = 0;
    for (const HeardReport& r : heard_) n += r.op == op;
    return n;
  }

 private:
  void listen(eng::Scene& scene, const char* name, std::vector<const char*> ops) {
    // Beside the real board or dialog when the game built one: every behaviour of a node hears its sends.
    eng::Node* node = scene.find(name);
    if (!node) node = scene.createNode(name);
    auto* b = node->addComponent<eng::Behaviour>();
    for (const char* op : ops)
      b->registerOperation(op, [this, name, op](const eng::Arg& a) {
        heard_.push_back({name, op, report::missionReport(a)});
      });
  }

  std::vector<HeardReport> heard_;
};

}  // namespace game::test
