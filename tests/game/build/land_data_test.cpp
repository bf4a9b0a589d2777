// The land file: the authored land covers the farm and sets a new farm up as the game expects, and
// each kind of authoring mistake is refused with the place it was made.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/build/LandData.h"
#include "game/build/land_steps.h"
#include "game/world/Placeable.h"

namespace game::test {

namespace {

using nlohmann::json;

// Both axes run from cell 0 to 59, so a rectangle that reaches 60 is already outside.
const FarmGrid kGrid{60, 60, 100, 0.5f};

// A file that cannot be opened gives an empty string, so the failure does not show here but in
// whatever parses the text.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A problem marks the calling test as failed but does not stop it, because EXPECT carries on; the
// caller then works with whatever the parser had filled in. The message is only built on failure,
// so a null problem is never dereferenced.
LandData authoredLand() {
  LandData land;
  std::string path = std::string(ISOFARM_DATA_DIR) + "/" + std::string(LandData::kFile);
  auto problem = LandData::parse(path, readFile(path), kGrid, land);
  EXPECT_FALSE(problem) << problem->message();
  return land;
}

// A small valid land: seven 2 x 2 parcels in a row, the first six open, the last the tutorial's.
json smallLand() {
  // Cells are given as first and last corner, both included. Parcel k spans columns 2k + 3 to 2k +
  // 4, so p0 takes 3 to 4, p5 takes 13 to 14 and p6 takes 15 to 16; columns 0 to 2 are left for
  // the road zone.
  json parcels = json::array();
  for (int k = 0; k < 7; ++k) {
    json tg = json::array();
    // Side 1 looks towards higher columns and side 3 towards lower ones. The next parcel is pushed
    // first, so for p5 tg[0] is p6 and tg[1] is p4; the bad cases below index by this order.
    if (k < 6) tg.push_back({{"ob", "p" + std::to_string(k + 1)}, {"vitri", 1}});
    if (k > 0) tg.push_back({{"ob", "p" + std::to_string(k - 1)}, {"vitri", 3}});
    parcels.push_back({{"name", "p" + std::to_string(k)},
                       {"cells", {2 * k + 3, 0, 2 * k + 4, 1}},
                       {"unLock", k < 6 ? 4 : 0},
                       {"tg", tg}});
  }
  // p6 is also the one parcel that starts closed, so the cases about closed land and the tutorial
  // all spoil this one.
  parcels[6]["tutorial"] = true;
  return {{"look",
           {{"fence", "shape:fence"},
            {"fenceUpgraded", {"shape:fence2", "shape:fence2"}},
            {"closedShade", {0.1, 0.2, 0.04, 0.36}},
            {"opening", {{"tiles", {"shape:soil"}}, {"tint", {1, 1, 1}}}},
            {"works", {"emoji:🚜"}},
            {"scrub", {{{"sprite", "emoji:🌲"}, {"share", 0.2}, {"size", {1, 1.5}}}}},
            {"sign", "emoji:🪧"}}},
          {"zones", {{{"name", "road"}, {"cells", {0, 0, 2, 59}}}}},
          {"parcels", parcels}};
}

// Gives an empty string for a valid land, otherwise the bare problem text without going through
// message().
std::string problemWith(const json& doc) {
  LandData land;
  auto problem = LandData::parse("land.json", doc.dump(), kGrid, land);
  return problem ? problem->problem : "";
}

}  // namespace

TEST(LandData, AuthoredLandCoversEveryCellOnce) {
  LandData land = authoredLand();
  // One counter per cell, at index i * sizeZ + j: cell 2,5 is counter 125. A count of 0 is a gap
  // and 2 or more an overlap.
  std::vector<int> cover(size_t(kGrid.sizeX * kGrid.sizeZ), 0);
  auto add = [&](const LandRect& r) {
    for (int i = r.i; i < r.i + r.sizeX; ++i)
      for (int j = r.j; j < r.j + r.sizeZ; ++j) ++cover[size_t(i * kGrid.sizeZ + j)];
  };
  for (const LandParcel& p : land.parcels) add(p.cells);
  for (const LandZone& z : land.zones)
    if (z.name == "ProhibitedZoneRoad") add(z.cells);  // the paths lie on land open from the start
  // ASSERT stops at the first wrong cell, so one shifted parcel does not print a failure for every
  // cell it touches.
  for (int i = 0; i < kGrid.sizeX; ++i)
    for (int j = 0; j < kGrid.sizeZ; ++j)
      ASSERT_EQ(cover[size_t(i * kGrid.sizeZ + j)], 1) << "cell " << i << "," << j;
}

// Fences draw right only when neighbours name each other from opposite sides.
TEST(LandData, AuthoredNeighboursNameEachOther) {
  LandData land = authoredLand();
  for (const LandParcel& p : land.parcels)
    for (const LandNeighbour& n : p.tg) {
      // The lookup is asserted before use, since the loop below reads the other parcel's own
      // neighbour list.
      const LandParcel* other = land.parcel(n.ob);
      ASSERT_NE(other, nullptr);
      bool back = false;
      // Opposite sides are two apart, wrapping at four: side 1 answers to (1 + 2) % 4 = 3, and
      // side 3 to 5 % 4 = 1.
      for (const LandNeighbour& m : other->tg) back |= m.ob == p.name && m.vitri == (n.vitri + 2) % 4;
      EXPECT_TRUE(back) << other->name << " does not name " << p.name << " back";
    }
}

// The baseline for the bad cases: each of them changes this land in one place, so the refusal can
// be put down to that change only while the unspoilt land passes.
TEST(LandData, SmallLandIsValid) {
  EXPECT_EQ(problemWith(smallLand()), "");
}

// The spoiler is a plain function pointer, so the lambdas in the table cannot capture anything.
struct BadLand {
  const char* what;
  void (*spoil)(json&);
  const char* problem;  // a part of the message
};

class LandDataProblems : public ::testing::TestWithParam<BadLand> {};

// Each case gets a fresh copy of the small land. If the spoilt land were accepted, the problem
// would be empty, the search would find nothing and the case would fail.
TEST_P(LandDataProblems, AreRefusedWithTheirPlace) {
  json doc = smallLand();
  GetParam().spoil(doc);
  std::string problem = problemWith(doc);
  EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LandDataProblems,
    ::testing::Values(
        BadLand{"outside",
                [](json& d) {
                  // Column 60 is one past the last column, 59.
                  d["parcels"][6]["cells"] = {58, 0, 60, 1};
                },
                "outside the farm grid"},
        BadLand{"overlap",
                [](json& d) {
                  // Moved one column down, p6 shares column 14 with p5, which ends there.
                  d["parcels"][6]["cells"] = {14, 0, 15, 1};
                },
                "overlaps the parcel p5"},
        BadLand{"unknown", [](json& d) { d["parcels"][5]["tg"][0]["ob"] = "nowhere"; },
                "parcels[5].tg[0].ob: no other parcel named nowhere"},
        BadLand{"wrong side", [](json& d) { d["parcels"][5]["tg"][0]["vitri"] = 2; },
                "p6 does not lie on side 2"},
        BadLand{"two on a side", [](json& d) { d["parcels"][5]["tg"][1]["vitri"] = 1; },
                "one neighbour only"},
        BadLand{"bad side", [](json& d) { d["parcels"][5]["tg"][0]["vitri"] = 4; }, "must be from 0 to 3"},
        BadLand{"bad state", [](json& d) { d["parcels"][6]["unLock"] = 2; },
                "starts closed (0), buyable (1) or open (4)"},
        BadLand{"five open", [](json& d) { d["parcels"][5]["unLock"] = 0; }, "opens with 6 parcels, not 5"},
        BadLand{"no tutorial", [](json& d) { d["parcels"][6].erase("tutorial"); }, "tutorial's first to buy"},
        BadLand{"zone on closed",
                [](json& d) {
                  // A single cell, the first corner of p6, is enough to be refused.
                  d["zones"][0]["cells"] = {15, 0, 15, 0};
                },
                "lies on p6, which is not open from the start"},
        BadLand{"twice named", [](json& d) { d["zones"][0]["name"] = "p3"; }, "the name p3 is used twice"},
        BadLand{"bad gate",
                [](json& d) {
                  // The 4 is the first value past the allowed range; the 0 beside it is valid.
                  d["parcels"][6]["gates"] = {{0, 4}};
                },
                "must be from 0 to 3"},
        BadLand{"misspelt", [](json& d) { d["parcels"][6]["unlock"] = 1; }, "unlock"}),
    [](const ::testing::TestParamInfo<BadLand>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "two on a
      // side" becomes two_on_a_side.
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// What the farm scene stands on from the start must be open land: a building on a closed parcel
// could never be reached.
TEST_F(LandFarm, FixedObjectsStandOnOpenLand) {
  std::vector<Placeable*> objects;
  g.scene().root()->getComponentsInChildren(objects, true);
  // Without this, a scene with no placeable objects would pass by checking nothing.
  ASSERT_FALSE(objects.empty());
  for (Placeable* object : objects) {
    Cell at = grid().FindNodeInMaps(object->node()->position());
    // An object's position gives the first cell of its footprint, which grows from there by its
    // sizes; parcels are measured the same way below.
    LandRect footprint{at.x, at.z, object->sizeX, object->sizeZ};
    for (MoThemODat* p : MoThemODat::all()) {
      // Buyable and opening parcels count as closed land here too.
      if (p->unLock == MoThemODat::kOpen) continue;
      Cell corner = grid().FindNodeInMaps(p->node()->position());
      EXPECT_FALSE(footprint.overlaps({corner.x, corner.z, p->sizeX, p->sizeZ}))
          << object->node()->name() << " stands on closed land " << p->node()->name();
    }
  }
}

}  // namespace game::test
