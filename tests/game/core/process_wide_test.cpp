// The process-wide claim: the first copy stays across scene loads, a later copy leaves at once.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/ProcessWide.h"

namespace game {
namespace {

class Service final : public eng::Behaviour {
 public:
  static inline Service* mIns = nullptr;
  void awake() override { claimed = claimProcessWide(mIns, *this); }
  void onDestroy() override { released = releaseProcessWide(mIns, *this); }
  bool claimed = false;
  bool released = false;
};

TEST(ProcessWideTest, TheFirstCopyIsKeptAcrossLoadsAndALaterCopyLeaves) {
  eng::Scene scene;
  scene.registerBuilder(0, [](eng::Scene& s) { s.createNode("Service")->addComponent<Service>(); });
  scene.loadNow(0);
  Service* first = Service::mIns;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->claimed);
  EXPECT_TRUE(scene.persistentRoot()->isAncestorOf(first->node()));

  scene.loadNow(0);          // the scene builds its copy again
  scene.frame(eng::Time{});  // the copy's destroy takes effect at the end of the frame
  EXPECT_EQ(Service::mIns, first) << "the leaving copy must not release the first one's claim";
  int copies = 0;
  scene.visit([&](eng::Node& n) { copies += n.name() == "Service" && !n.destroyPending(); }, false);
  EXPECT_EQ(copies, 1) << "the second copy destroys itself";

  scene.destroyNow(first->node());
  EXPECT_EQ(Service::mIns, nullptr);
}

}  // namespace
}  // namespace game
