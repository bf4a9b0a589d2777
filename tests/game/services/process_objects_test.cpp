// The process-wide objects: one each, kept across scene changes, a second copy removes itself.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/core/Catalogues.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"
#include "game/core/harness_steps.h"
#include "game/meta/QVRLanguage.h"
#include "game/services/NotificationsManager.h"
#include "game/services/QVRFireBase.h"

namespace game {
namespace {

// The classes keep their static pointers under different names, so each kind needs its own
// specialisation. The primary template has no body, so a class added to Kinds without one fails to
// link. A reference to the pointer itself comes back, and each call reads its current value.
template <class T>
T*& instanceOf();
template <>
GameData*& instanceOf<GameData>() {
  return GameData::mIns;
}
template <>
QVRSystem*& instanceOf<QVRSystem>() {
  return QVRSystem::mIns;
}
template <>
QVRLanguage*& instanceOf<QVRLanguage>() {
  return QVRLanguage::mIns;
}
template <>
QVRFireBase*& instanceOf<QVRFireBase>() {
  return QVRFireBase::mIns;
}
template <>
NotificationsManager*& instanceOf<NotificationsManager>() {
  return NotificationsManager::instance;
}
template <>
Catalogues*& instanceOf<Catalogues>() {
  return Catalogues::mIns;
}

template <class T>
class ProcessObject : public ::testing::Test {};

using Kinds =
    ::testing::Types<GameData, QVRSystem, QVRLanguage, QVRFireBase, NotificationsManager, Catalogues>;
TYPED_TEST_SUITE(ProcessObject, Kinds);

template <class T>
T* addCopy(eng::Node* node) {
  // GameData is the one kind built here with an argument. The branch not taken is discarded when
  // the template is instantiated, so it need not compile for that type.
  if constexpr (std::is_same_v<T, GameData>)
    return node->addComponent<T>(nullptr);
  else
    return node->addComponent<T>();
}

TYPED_TEST(ProcessObject, OneSurvivesTheSceneChangeAndACopyRemovesItself) {
  GameHarness g;
  TypeParam* first = instanceOf<TypeParam>();
  ASSERT_NE(first, nullptr);
  addCopy<TypeParam>(g.scene().createNode("Copy"));
  // Checked before a frame runs: the copy must not take the pointer over even while its node still
  // exists.
  EXPECT_EQ(instanceOf<TypeParam>(), first);
  g.frames(1);
  EXPECT_EQ(g.scene().find("Copy"), nullptr);
  test::untilFarm(g);
  EXPECT_EQ(instanceOf<TypeParam>(), first) << "the farm scene's copy removed itself too";
  EXPECT_TRUE(first->isActiveAndEnabled());
  g.restart(0);
  // Compared with null rather than with first, which belongs to the engine that has ended and must
  // not be dereferenced here.
  EXPECT_NE(instanceOf<TypeParam>(), nullptr) << "the next engine has its own";
}

TEST(QVRFireBase, LogsTheDependencyCheckFromItsWorkerThread) {
  struct Case {
    eng::DependencyStatus status;
    const char* line;
  } cases[] = {{eng::DependencyStatus::Available, "QVRFireBase analytics started"},
               {eng::DependencyStatus::UnavailableMissing,
                "QVRFireBase could not resolve all dependencies: UnavailableMissing"}};
  for (const Case& c : cases) {
    eng::log::captureBegin();
    {
      // The inner block destroys the harness before the capture ends, so lines logged up to and
      // during its teardown are still caught.
      GameHarness g;
      // The harness comes with its own instance. It has to be gone first, or the one added below
      // would be the second copy and remove itself.
      QVRFireBase::mIns->node()->destroy();
      g.frames(1);
      ASSERT_EQ(QVRFireBase::mIns, nullptr);
      g.scene().createNode("Analytics")->addComponent<QVRFireBase>(c.status);
    }
    std::string log = eng::log::captureEnd();
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_NE(log.find("QVRFireBase start-up finished"), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace game
