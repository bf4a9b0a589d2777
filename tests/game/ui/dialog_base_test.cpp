// The dialog base on its own: the instance claim, and the two ways a dialog shows and hides.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/ui/Dialog.h"

namespace game {
namespace {

class TestDialog final : public Dialog<TestDialog> {
 public:
  explicit TestDialog(DialogLook look = {.clicks = false}) : Dialog(look) {}
  void open() { showDialog(); }
  void close() { hideDialog(); }
};

// A dialog node with three children, as the builders make them.
TestDialog* build(eng::Scene& scene, DialogLook look) {
  eng::Node* root = scene.createNode("TestDialog");
  for (const char* part : {"Dim", "Panel", "Extra"}) scene.createNode(part, root);
  return root->addComponent<TestDialog>(look);
}

std::string states(const eng::Node& root) {
  std::string out;
  out += root.localScale().x == 0 ? "s0 " : "s1 ";
  for (size_t i = 0; i < root.childCount(); ++i) {
    const eng::Node* part = root.child(i);
    out += part->activeSelf() ? (part->localScale().x == 0 ? "0" : "1") : "-";
  }
  return out;
}

TEST(DialogBaseTest, EachLookShowsAndHidesItsOwnPartsOnly) {
  using Show = DialogLook::Show;
  struct Case {
    const char* what;
    DialogLook look;
    const char* shown;
    const char* hidden;
  } cases[] = {
      {"first child", {.parts = 1, .clicks = false}, "s1 111", "s1 -11"},
      {"first two", {.parts = 2, .clicks = false}, "s1 111", "s1 --1"},
      {"every child", {.parts = DialogLook::kAllParts, .clicks = false}, "s1 111", "s1 ---"},
      {"first child scaled", {.show = Show::Scale, .part = 0, .clicks = false}, "s1 111", "s1 011"},
      {"itself scaled",
       {.show = Show::Scale, .part = DialogLook::kSelf, .clicks = false},
       "s1 111",
       "s0 111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Scene scene;
    TestDialog* dialog = build(scene, c.look);
    dialog->close();
    EXPECT_EQ(states(*dialog->node()), c.hidden);
    EXPECT_FALSE(dialog->isShown());
    dialog->open();
    EXPECT_EQ(states(*dialog->node()), c.shown);
    EXPECT_TRUE(dialog->isShown());
  }
}

// A scene loaded again builds a new dialog before the old one is gone: the old one's leaving must
// not take the new one's claim.
TEST(DialogBaseTest, TheNewestDialogHoldsTheInstanceAndOnlyItsOwnDestroyClearsIt) {
  eng::Scene scene;
  TestDialog* first = build(scene, {});
  EXPECT_EQ(TestDialog::instance, first);
  TestDialog* second = build(scene, {});
  EXPECT_EQ(TestDialog::instance, second);
  scene.destroyNow(first->node());
  EXPECT_EQ(TestDialog::instance, second);
  scene.destroyNow(second->node());
  EXPECT_EQ(TestDialog::instance, nullptr);
}

}  // namespace
}  // namespace game
