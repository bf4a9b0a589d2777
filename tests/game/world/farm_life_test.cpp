#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/build/LandData.h"
#include "game/core/Names.h"
#include "game/world/AmbientLife.h"
#include "game/world/DrawOrder.h"
#include "game/world/FarmLife.h"
#include "game/world/FarmScene.h"
#include "game/world/WorldData.h"
#include "game/world/world_steps.h"

namespace game {
namespace {

using test::WorldGame;
using Kind = LifeObject::Kind;

const std::vector<LifeObject>& authoredLife() {
  return WorldData::current()->farm.life;
}

eng::Node* rootOf(WorldGame& g, const LifeObject& o) {
  return g.engine().scene().find(o.name);
}

// The cell under a world point, by the grid's own geometry (cells may lie outside the grid).
std::pair<int, int> cellUnder(const Manager& m, eng::Vec3 world) {
  eng::Vec3 local = m.node()->worldToLocal(world);
  float c = float(m.cellSize) / 100.f;
  float iMinusJ = local.x / c, iPlusJ = local.y / (m.W_H_RATE * c);
  return {int(std::floor((iPlusJ + iMinusJ) / 2)), int(std::floor((iPlusJ - iMinusJ) / 2))};
}

// Cells a player can build on: every cell of the grid except the zones nothing may be built on.
struct Buildable {
  LandData land;
  const Manager* m = nullptr;
  bool at(std::pair<int, int> cell) const {
    auto [i, j] = cell;
    if (i < 0 || j < 0 || i >= m->sizeX || j >= m->sizeZ) return false;
    for (const LandZone& z : land.zones)
      if (z.cells.overlaps({i, j, 1, 1})) return false;
    return true;
  }
};

Buildable buildable(const Manager& m) {
  Buildable b;
  b.m = &m;
  std::optional<std::string> text = eng::Assets(ISOFARM_DATA_DIR).readText(LandData::kFile);
  EXPECT_TRUE(text);
  FarmGrid grid{m.sizeX, m.sizeZ, m.cellSize, m.W_H_RATE};
  auto problem = LandData::parse("land.json", text ? *text : "", grid, b.land);
  EXPECT_FALSE(problem) << problem->message();
  return b;
}

// Every picture of an object with the lift its data gives it, and the point it sorts by.
struct Standing {
  eng::SpriteRenderer* sprite;
  const LifePiece* piece;
  eng::Node* sortsBy;
};

std::vector<Standing> standingPieces(eng::Node* root, const LifeObject& o) {
  std::vector<Standing> out;
  bool whole = o.kind == Kind::Vehicle || o.kind == Kind::Walker;  // sorts by its own place
  std::vector<eng::SpriteRenderer*> sprites;
  root->getComponentsInChildren(sprites, true);
  for (eng::SpriteRenderer* s : sprites) {
    size_t k = s->node() == root ? 0 : size_t(std::stoi(s->node()->name()));
    if (k >= o.pieces.size() || o.pieces[k].flat) continue;
    out.push_back({s, &o.pieces[k], whole ? root : s->node()});
  }
  return out;
}

TEST(FarmLife, ANewFarmHasEveryKindOfAmbientLife) {
  WorldGame g;
  test::untilFarm(g);
  std::map<Kind, int> count;
  int moving = 0, parked = 0;
  for (const LifeObject& o : authoredLife()) {
    eng::Node* root = rootOf(g, o);
    ASSERT_NE(root, nullptr) << o.name;
    EXPECT_EQ(root->parent(), g.engine().scene().find("Main Camera")->parent())
        << o.name << " is its own scene object";
    ++count[o.kind];
    switch (o.kind) {
      case Kind::Yard:
        EXPECT_NE(root->getComponent<SetOderXay>(), nullptr) << o.name;
        break;
      case Kind::Vehicle:
        ASSERT_NE(root->getComponent<setOderXe>(), nullptr) << o.name;
        (o.to ? moving : parked) += 1;
        break;
      case Kind::Walker:
        EXPECT_NE(root->getComponent<setOderChar>(), nullptr) << o.name;
        break;
      case Kind::Flock:
        EXPECT_NE(root->getComponent<RandomAnim>(), nullptr) << o.name;
        break;
      case Kind::Marker: {
        std::vector<DotTwinkEffect*> blinks;
        root->getComponentsInChildren(blinks, true);
        EXPECT_EQ(blinks.size(), 1u) << o.name;
        EXPECT_TRUE(root->ambient()) << o.name << ": a slow blink may be shown at the lower rate";
        break;
      }
    }
  }
  for (Kind k : {Kind::Yard, Kind::Vehicle, Kind::Walker, Kind::Flock, Kind::Marker})
    EXPECT_GE(count[k], 1) << "kind " << int(k);
  EXPECT_GE(count[Kind::Walker], 2);
  EXPECT_GE(moving, 1);
  EXPECT_GE(parked, 1);
}

TEST(FarmLife, ItLivesWorkersTakeTurnsTravellersMoveMarkersBlink) {
  WorldGame g;
  test::untilFarm(g);
  std::map<std::string, eng::Vec3> start;
  for (const LifeObject& o : authoredLife()) start[o.name] = rootOf(g, o)->position();
  float dimmest = 1;
  for (int frame = 0; frame < 25 * 60; frame += 7) {  // not in step with the blink
    g.frames(7);
    for (const LifeObject& o : authoredLife()) {
      eng::Node* root = rootOf(g, o);
      if (o.kind == Kind::Yard) {
        int shown =
            root->child(SetOderXay::kWorkerA)->activeSelf() + root->child(SetOderXay::kWorkerB)->activeSelf();
        ASSERT_EQ(shown, 1) << o.name << " at frame " << frame;
      }
      if (o.kind == Kind::Marker) {
        std::vector<eng::Image*> lights;
        root->getComponentsInChildren(lights, true);
        for (eng::Image* light : lights) dimmest = std::min(dimmest, light->color().a);
      }
    }
  }
  for (const LifeObject& o : authoredLife()) {
    eng::Vec3 d = rootOf(g, o)->position() - start[o.name];
    float moved = std::sqrt(d.lengthSquared());
    if (o.to) {
      EXPECT_GT(moved, 0.5f) << o.name << " travels";
    } else {
      EXPECT_EQ(moved, 0) << o.name << " stays";
    }
  }
  EXPECT_LT(dimmest, 0.5f) << "no light blinked";
}

// Over a whole trip of every traveller, no picture stands on a cell a player could build on.
TEST(FarmLife, StandsOnlyWhereNoPlayerObjectCanBe) {
  WorldGame g;
  test::untilFarm(g);
  Buildable land = buildable(g.manager());
  float longest = 0;
  for (const LifeObject& o : authoredLife()) longest = std::max(longest, 2 * o.seconds);
  for (int frame = 0; frame <= int(longest * 60); frame += 30) {
    for (const LifeObject& o : authoredLife()) {
      eng::Node* root = rootOf(g, o);
      std::vector<eng::SpriteRenderer*> sprites;
      root->getComponentsInChildren(sprites, true);
      for (eng::SpriteRenderer* s : sprites) {
        auto cell = cellUnder(g.manager(), s->node()->position());
        ASSERT_FALSE(land.at(cell)) << o.name << "/" << s->node()->name() << " on " << cell.first << ", "
                                    << cell.second << " at frame " << frame;
      }
      ASSERT_FALSE(land.at(cellUnder(g.manager(), root->position()))) << o.name;
    }
    g.frames(30);
  }
}

// A standing picture seen from the front: its foot, the order it has less its lift, and where it
// covers the world.
struct Foot {
  float y;
  int order;
  eng::Rect area;
  bool traveller;
};

eng::Rect areaOf(eng::Vec3 foot, eng::Vec2 size) {
  return {foot.x - size.x / 2, foot.y, size.x, size.y};
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Sampled while everything moves, with the forest's trees and the farm's fixed objects: a picture
// lower on the screen is never drawn under one above it. The car's road runs through the forest's
// edge, so trees stand both in front of it and behind it on the way.
TEST(FarmLife, FollowsTheDrawOrderWhileItMoves) {
  WorldGame g;
  test::untilFarm(g);
  g.frames(120);  // past the yard's and the forest's second passes
  eng::Node* forest = g.engine().scene().find(kForestName);
  ASSERT_NE(forest, nullptr);
  ASSERT_NE(forest->getComponent<SetOderRung>(), nullptr);
  ASSERT_GT(forest->childCount(), 100u);
  int treeInFront = 0, treeBehind = 0;  // of a traveller it overlaps
  for (int sample = 0; sample < 20; ++sample) {
    std::vector<Foot> feet;
    for (const LifeObject& o : authoredLife()) {
      eng::Node* root = rootOf(g, o);
      for (const Standing& p : standingPieces(root, o)) {
        if (!p.sprite->node()->activeInHierarchy()) continue;
        int order = p.sprite->sortingOrder();
        float y = p.sortsBy->position().y;
        int lift = p.piece->lift;
        ASSERT_EQ(order, drawOrder(y) + lift)
            << o.name << "/" << p.sprite->node()->name() << " sample " << sample;
        ASSERT_GT(order, kFlatLifeOrder) << o.name;
        feet.push_back({y, order - lift, areaOf(p.sprite->node()->position(), p.piece->size), bool(o.to)});
      }
    }
    for (const FixedObject& o : WorldData::current()->farm.objects) {
      eng::Node* picture = g.engine().scene().find(o.name);
      picture = picture ? picture->child(1) : nullptr;
      auto* sprite = picture ? picture->getComponent<eng::SpriteRenderer>() : nullptr;
      if (!sprite) continue;
      ASSERT_EQ(sprite->sortingOrder(), drawOrder(picture->position().y)) << o.name;
      feet.push_back({picture->position().y, sprite->sortingOrder(), {}, false});
    }
    size_t travellers = feet.size();
    for (const auto& tree : forest->children()) {
      auto* sprite = tree->getComponent<eng::SpriteRenderer>();
      ASSERT_NE(sprite, nullptr);
      float y = tree->position().y;
      ASSERT_EQ(sprite->sortingOrder(), drawOrder(y)) << "tree at " << tree->position().x << ", " << y;
      Foot foot{y, sprite->sortingOrder(), areaOf(tree->position(), sprite->size()), false};
      for (size_t k = 0; k < travellers; ++k)
        if (feet[k].traveller && overlap(feet[k].area, foot.area))
          (feet[k].y < y ? treeBehind : treeInFront) += 1;
      feet.push_back(foot);
    }
    std::sort(feet.begin(), feet.end(), [](const Foot& a, const Foot& b) { return a.y < b.y; });
    for (size_t k = 1; k < feet.size(); ++k) {
      if (feet[k - 1].y < feet[k].y) {
        ASSERT_GE(feet[k - 1].order, feet[k].order) << feet[k - 1].y << " below " << feet[k].y;
      }
    }
    g.frames(47);
  }
  EXPECT_GT(treeInFront, 0) << "no tree stood in front of a traveller";
  EXPECT_GT(treeBehind, 0) << "no tree stood behind a traveller";
}

// Where a tree's picture and a fence's meet, the one whose foot stands lower is drawn over the other:
// a fence segment's foot is the line it stands on, from its start rising half a unit per unit.
TEST(FarmLife, TreesAndFencesOverlapAsTheirFeetStand) {
  WorldGame g;
  test::untilFarm(g);
  g.frames(120);
  eng::Node* forest = g.engine().scene().find(kForestName);
  ASSERT_NE(forest, nullptr);
  std::vector<eng::SpriteRenderer*> sprites;
  g.engine().scene().root()->getComponentsInChildren(sprites, false);
  int fences = 0, met = 0;
  for (eng::SpriteRenderer* fence : sprites) {
    if (fence->sprite() != "shape:fence") continue;
    ++fences;
    eng::Node* segment = fence->node();
    eng::Vec3 start = segment->position();
    bool mirrored = segment->localScale().x < 0;
    eng::Vec2 size = fence->size(), pivot = fence->pivot();
    float dir = mirrored ? -1.f : 1.f, run = size.x * (1 - 2 * pivot.x);  // the ground line's length
    float left = mirrored ? start.x - size.x * (1 - pivot.x) : start.x - size.x * pivot.x;
    eng::Rect picture{left, start.y - size.y * pivot.y, size.x, size.y};
    for (const auto& tree : forest->children()) {
      auto* t = tree->getComponent<eng::SpriteRenderer>();
      eng::Vec3 foot = tree->position();
      if (!overlap(picture, areaOf(foot, t->size()))) continue;
      float along = (foot.x - start.x) * dir;
      if (along < 0 || along > run) continue;  // beside the segment: its ends decide nothing here
      float line = start.y + 0.5f * along;
      if (std::abs(foot.y - line) < 0.05f) continue;
      ++met;
      bool treeInFront = foot.y < line;
      EXPECT_EQ(t->sortingOrder() > fence->sortingOrder(), treeInFront)
          << "tree at " << foot.x << ", " << foot.y << " and the fence from " << start.x << ", " << start.y;
    }
  }
  EXPECT_GT(fences, 0);
  EXPECT_GT(met, 0) << "no tree met a fence";
}

// The construction yard is seen whole in the view a new farm opens on, and no HUD button covers it.
TEST(FarmLife, TheYardIsInTheStartViewClearOfTheHud) {
  WorldGame g;
  test::untilFarm(g);
  g.frames(2);
  eng::Vec2 window = g.engine().platform().windowSize();
  const eng::Camera* camera = g.engine().mainCamera();
  ASSERT_NE(camera, nullptr);
  std::vector<eng::Rect> buttons;
  std::vector<eng::Button*> found;
  g.engine().scene().find(names::kHud)->getComponentsInChildren(found, false);
  for (eng::Button* b : found)
    if (auto r = eng::UiRect::on(*b->node()).screenRect(window)) buttons.push_back(*r);
  ASSERT_GE(buttons.size(), 4u);
  int pieces = 0;
  for (const LifeObject& o : authoredLife()) {
    if (o.kind != Kind::Yard) continue;
    std::vector<eng::SpriteRenderer*> sprites;
    rootOf(g, o)->getComponentsInChildren(sprites, true);
    for (eng::SpriteRenderer* s : sprites) {
      eng::Vec3 at = s->node()->position();
      eng::Vec2 size = s->size(), pivot = s->pivot();
      eng::Vec2 topLeft =
          camera->worldToScreen({at.x - size.x * pivot.x, at.y + size.y * (1 - pivot.y), 0}, window);
      eng::Vec2 bottomRight =
          camera->worldToScreen({at.x + size.x * (1 - pivot.x), at.y - size.y * pivot.y, 0}, window);
      eng::Rect r{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
      std::string name = o.name + "/" + s->node()->name();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= window.x && r.y + r.h <= window.y)
          << name << " out of view";
      for (const eng::Rect& b : buttons)
        EXPECT_FALSE(overlap(r, b)) << name << " under a HUD button at " << b.x << ", " << b.y;
      ++pieces;
    }
  }
  EXPECT_EQ(pieces, 16);
}

// The yard's workers take their turns by the engine's seeded generator: two farms started alike
// show the same worker at the same moments.
TEST(FarmLife, TheSameSeedRepeatsTheYardsShifts) {
  auto shifts = [] {
    WorldGame g;
    test::untilFarm(g);
    eng::Node* yard = nullptr;
    for (const LifeObject& o : authoredLife())
      if (o.kind == Kind::Yard) yard = rootOf(g, o);
    std::vector<int> seen;
    if (!yard) return seen;
    for (int sample = 0; sample < 90; ++sample) {
      g.wait(0.5);
      seen.push_back(yard->getComponent<SetOderXay>()->id);
    }
    return seen;
  };
  std::vector<int> first = shifts();
  ASSERT_EQ(first.size(), 90u);
  EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 90) << "the worker never changed in 45 s";
  EXPECT_EQ(shifts(), first);
}

// A light or label on the farm is part of the world: a dialog or the HUD always covers it.
TEST(FarmLife, WorldLabelsStayUnderTheInterface) {
  WorldGame g;
  test::untilFarm(g);
  int highestWorld = INT_MIN, lowestScreen = INT_MAX;
  for (eng::Canvas* canvas : g.engine().ui().canvasesInDrawOrder()) {
    if (canvas->worldSpace())
      highestWorld = std::max(highestWorld, canvas->sortingOrder());
    else
      lowestScreen = std::min(lowestScreen, canvas->sortingOrder());
  }
  ASSERT_NE(highestWorld, INT_MIN) << "the farm shows world labels";
  EXPECT_LT(highestWorld, lowestScreen);
}

}  // namespace
}  // namespace game
