#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/scene/node.h"
#include "game/core/Catalogues.h"
#include "game/world/Templates.h"
#include "game/world/world_steps.h"

namespace game {
namespace {

using test::WorldGame;

class Rows final : public Catalogue {
 public:
  explicit Rows(int rows) : rows_(rows) {}
  int rowCount() const override { return rows_; }

 private:
  int rows_;
};

// Where each rebuilt object stood when its behaviours first woke.
class WakePlace final : public eng::Behaviour {
 public:
  eng::Vec3 at{};
  void awake() override { at = node()->position(); }
};

eng::Node* makeProp(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  eng::Node* node = scene.createNode(name, parent);
  node->addComponent<WakePlace>();
  return node;
}

void place(eng::Prefs& prefs, const std::string& name, float x, float y) {
  prefs.setFloat("x" + name, x);
  prefs.setFloat("y" + name, y);
}

// The catalogues and templates of a farm with two decoration rows and one pen row, put in place
// while the loading scene shows.
void untilFarmWithFamilies(WorldGame& g) {
  g.frames(1);
  Catalogues::mIns->add(CatalogueKind::TrangTri, std::make_unique<Rows>(2));
  Catalogues::mIns->add(CatalogueKind::VatNuoi, std::make_unique<Rows>(1));
  registerTemplate(rowTemplate("trangtri", 0), makeProp);
  registerTemplate(rowTemplate("trangtri", 1), makeProp);
  registerTemplate(rowTemplate("chuong", 0), makeProp);
  test::untilFarm(g);
  g.frames(1);
}

TEST(Restore, SavedObjectsComeBackAtTheirPlaceButNotPastTheirCounter) {
  WorldGame g;
  test::untilFarm(g);
  eng::Prefs& prefs = g.prefs();
  place(prefs, "trangtri00", 2, 10);
  place(prefs, "trangtri02", 4, 12);  // beyond the counter, lowered by hand
  place(prefs, "trangtri10", -3, 15);
  place(prefs, "chuong00", 5, 9);
  prefs.setInt("sltrangtri0", 2);  // instance 1 was demolished: no "x" key
  prefs.setInt("sltrangtri1", 1);
  prefs.setInt("slchuong0", 1);
  g.restart(2);
  untilFarmWithFamilies(g);

  for (const char* name : {"trangtri00", "trangtri10", "chuong00"})
    EXPECT_NE(g.scene().find(name), nullptr) << name;
  EXPECT_EQ(g.scene().find("trangtri01"), nullptr);
  EXPECT_EQ(g.scene().find("trangtri02"), nullptr);
  auto* woke = g.scene().find("trangtri10")->getComponent<WakePlace>();
  EXPECT_EQ(woke->at, (eng::Vec3{-3, 15, 0}));
}

// Catalogues stay within ten rows, so row 11 never has a template.
TEST(Restore, ARowWithoutATemplateIsSkipped) {
  WorldGame g;
  test::untilFarm(g);
  place(g.prefs(), "caylaunam00", 1, 11);
  place(g.prefs(), "caylaunam110", 3, 11);
  g.prefs().setInt("slcaylaunam0", 1);
  g.prefs().setInt("slcaylaunam11", 1);
  g.restart(2);
  g.frames(1);
  Catalogues::mIns->add(CatalogueKind::CayLauNam, std::make_unique<Rows>(12));
  registerTemplate(rowTemplate("caylaunam", 0), makeProp);
  test::untilFarm(g);
  g.frames(1);
  EXPECT_NE(g.scene().find("caylaunam00"), nullptr);
  EXPECT_EQ(g.scene().find("caylaunam110"), nullptr);
}

// A counter read from a damaged store may say two billion: only the objects the store holds are
// rebuilt (walking to the counter in every family would take minutes and end the test by timeout).
TEST(Restore, ADamagedCounterRestoresOnlyWhatTheStoreHolds) {
  WorldGame g;
  test::untilFarm(g);
  eng::Prefs& prefs = g.prefs();
  place(prefs, "trangtri00", 2, 10);
  place(prefs, "trangtri1123456", 4, 12);
  place(prefs, "chuong02000000000", 5, 9);
  place(prefs, "chuong0007", 6, 9);  // not a name the game writes
  for (const char* counter : {"sltrangtri0", "sltrangtri1", "slchuong0"}) prefs.setInt(counter, 2147483647);
  g.restart(2);
  untilFarmWithFamilies(g);
  for (const char* name : {"trangtri00", "trangtri1123456", "chuong02000000000"})
    EXPECT_NE(g.scene().find(name), nullptr) << name;
  EXPECT_EQ(g.scene().find("chuong0007"), nullptr);
  EXPECT_EQ(g.scene().find("trangtri01"), nullptr);
  EXPECT_EQ(g.prefs().getInt("sltrangtri0"), 2147483647) << "counters are left as they are";
}

}  // namespace
}  // namespace game
