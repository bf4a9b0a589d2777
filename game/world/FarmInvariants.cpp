/*
 * Checks that a running farm agrees with its saved keys and with itself, and describes each
 * disagreement in a sentence. The checks return lists of reasons, where an empty list means that
 * nothing is wrong, and they change neither the scene nor the store. all runs them in turn and
 * adds the rules registered through addRule; checkLine squeezes the result into one line of text.
 * Checks on objects share placeables, which gathers them from the scene, and most of them skip an
 * object that is being moved, since its place is not settled.
 */
#include "game/world/FarmInvariants.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/Catalogues.h"
#include "game/core/FarmReports.h"
#include "game/core/FarmSeeding.h"
#include "game/core/GameData.h"
#include "game/storage/Inventory.h"
#include "game/world/Manager.h"
#include "game/world/Placeable.h"

namespace game::invariants {

namespace {

// The value of an object's quay key that goes with a negative x scale.
constexpr int kMirrored = 2;
// A saved position and the cell corner the object snapped to may differ by float rounding only.
constexpr float kPositionSlack = 0.01f;
// The level-driven land keys, as a new farm seeds them on level 1.
constexpr int kLevelModatAbove = 1, kMoThemDatMaxAbove = 6;

// Pairs a kind of goods with the catalogue whose rows number its stock counters, so the checks can
// visit each counter by row.
struct StockKind {
  Loai kind;
  CatalogueKind catalogue;
};
constexpr StockKind kStock[] = {{Loai::nongsan, CatalogueKind::NongSan},
                                {Loai::cayanqua, CatalogueKind::CayLauNam},
                                {Loai::spvatnuoi, CatalogueKind::VatNuoi},
                                {Loai::spnhamay, CatalogueKind::SanPhamNhaMay}};

// How a family of objects is named and counted. Names start with word, and counter followed by the
// catalogue row is the key that holds how many instance numbers were handed out: slchuong2 counts
// the names that begin with chuong2.
struct Family {
  const char* word;
  const char* counter;
  CatalogueKind catalogue;
};
constexpr Family kFamilies[] = {{"congtrinh", "slcongtrinh", CatalogueKind::CongTrinh},
                                {"chuong", "slchuong", CatalogueKind::VatNuoi},
                                {"trangtri", "sltrangtri", CatalogueKind::TrangTri},
                                {"caylaunam", "slcaylaunam", CatalogueKind::CayLauNam}};

std::string cellText(Cell c) {
  return "(" + std::to_string(c.x) + "," + std::to_string(c.z) + ")";
}

std::vector<Placeable*> placeables(eng::Scene& scene) {
  std::vector<Placeable*> all;
  scene.forEachBehaviour([&all](eng::Behaviour& b) {
    // An object marked for destruction can still be found in the scene, but it no longer counts as
    // part of the farm.
    if (auto* p = dynamic_cast<Placeable*>(&b); p && !p->node()->destroyPending()) all.push_back(p);
  });
  return all;
}

// Standing where its keys put it: placed, and not lifted by a move.
bool standing(const Placeable& p) {
  return p.isPlaced() && !p.checkDiChuyen;
}

// The family, catalogue row and instance number of an object name a counter has handed out.
struct Numbered {
  const Family* family = nullptr;
  int row = 0, instance = 0;
};

std::optional<int> digitsValue(std::string_view digits) {
  // Leading zeros are refused so that each number has one spelling, though "0" itself is fine. At
  // most 9 digits keeps the value within an int.
  if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

const Family* familyOf(std::string_view name) {
  // No family word is the start of another, so the order of the table does not matter.
  for (const Family& f : kFamilies)
    if (name.starts_with(f.word)) return &f;
  return nullptr;
}

// Object names join the row and the instance without a separator; any split the counters allow will do.
std::optional<Numbered> numbered(std::string_view name, const eng::Prefs& prefs) {
  const Family* family = familyOf(name);
  if (!family) return std::nullopt;
  std::string_view digits = name.substr(std::string_view(family->word).size());
  int rows = Catalogues::mmmRowCount(family->catalogue);
  // Tries each split that leaves digits on both sides, shortest row first. For congtrinh112 these
  // are row 1 with instance 12, then row 11 with instance 2. If slcongtrinh1 is 5 and
  // slcongtrinh11 is 3, the first fails because 12 is not below 5, and the second is returned,
  // provided the catalogue has a row 11.
  for (size_t cut = 1; cut < digits.size(); ++cut) {
    std::optional<int> row = digitsValue(digits.substr(0, cut)), n = digitsValue(digits.substr(cut));
    if (!row || !n || *row >= rows) continue;
    // Instances count from 0, so a counter of 3 covers 0, 1 and 2.
    if (*n < prefs.getInt(family->counter + std::to_string(*row))) return Numbered{family, *row, *n};
  }
  return std::nullopt;
}

std::string positionAgainstKeys(const Placeable& p, const eng::Prefs& prefs) {
  const std::string& name = p.node()->name();
  if (!prefs.hasKey("x" + name)) return {};
  eng::Vec3 saved{prefs.getFloat("x" + name), prefs.getFloat("y" + name), 0};
  // The keys may hold a point that is not exactly a cell corner, so it goes through the grid's own
  // snapping before it is compared with where the object stands.
  eng::Vec2 corner = Manager::instance->posStart(saved);
  eng::Vec3 at = p.node()->position();
  if (std::abs(at.x - corner.x) > kPositionSlack || std::abs(at.y - corner.y) > kPositionSlack)
    return name + " stands away from its x and y keys";
  return {};
}

std::string mirrorAgainstKeys(const Placeable& p, const eng::Prefs& prefs) {
  const std::string& name = p.node()->name();
  bool mirrored = p.node()->localScale().x < 0;
  // Only the value 2 means mirrored; any other value must go with a scale that is not negative.
  if (mirrored != (prefs.getInt("quay" + name) == kMirrored)) return name + " is turned against its quay key";
  return {};
}

// Every object key of the store names an object of the scene with that name.
void keysNameObjects(eng::Scene& scene, const eng::Prefs& prefs, Reasons& out) {
  for (const Family& family : kFamilies) {
    const std::string prefix = "x" + std::string(family.word);
    for (const std::string& key : prefs.keysWithPrefix(prefix)) {
      // Dropping the leading x of the key leaves the object's name.
      std::string name = key.substr(1);
      if (!numbered(name, prefs)) continue;  // beyond its counter: the farm never rebuilds it
      eng::Node* node = scene.find(name);
      Placeable* object = node ? node->getComponent<Placeable>() : nullptr;
      // A missing node also leaves object null, so the first test keeps destroyPending from being
      // called on nothing.
      if (!object || node->destroyPending()) out.push_back("key " + key + " names no object");
    }
  }
}

std::map<std::string, Rule>& rules() {
  // Created on the first call, so a rule can be added even while other static objects are still
  // being set up. The map keeps the rules in name order.
  static std::map<std::string, Rule> added;
  return added;
}

// Takes the result of a check that returns one string, where an empty string means it passed.
void add(Reasons& out, std::string reason) {
  if (!reason.empty()) out.push_back(std::move(reason));
}

}  // namespace

Reasons stockAddsUp(const eng::Prefs& prefs) {
  // Wider than the counters, so adding many of them cannot overflow.
  long long sum = 0;
  for (const StockKind& s : kStock) {
    int rows = Catalogues::mmmRowCount(s.catalogue);
    for (int id = 0; id < rows; ++id) sum += Inventory::goodsCount(prefs, s.kind, id);
  }
  long long used = prefs.getInt(Inventory::kUsed);
  if (used == sum) return {};
  return {"succhua " + std::to_string(used) + " but the stock counters add up to " + std::to_string(sum)};
}

// Looks at the player's amounts, the storage totals and each goods counter, and reports every
// negative one by its name or key.
Reasons nothingNegative(const PlayerInfo& player, const eng::Prefs& prefs) {
  Reasons out;
  for (Items kind : {Items::Usd, Items::Coin, Items::Congnhan, Items::KinhNghiem})
    if (int amount = player.mmmItemGetAmount(kind); amount < 0)
      out.push_back(std::string(itemName(kind)) + " is " + std::to_string(amount));
  for (std::string_view key : {Inventory::kUsed, Inventory::kCapacity})
    if (int value = prefs.getInt(key); value < 0)
      out.push_back(std::string(key) + " is " + std::to_string(value));
  for (const StockKind& s : kStock) {
    int rows = Catalogues::mmmRowCount(s.catalogue);
    for (int id = 0; id < rows; ++id)
      if (int count = Inventory::goodsCount(prefs, s.kind, id); count < 0)
        out.push_back(Inventory::counterKey(s.kind, id) + " is " + std::to_string(count));
  }
  return out;
}

Reasons objectsOnGrid(eng::Scene& scene) {
  Reasons out;
  Manager* grid = Manager::instance;
  // Without a Manager there is no grid to compare with, so nothing is reported.
  if (!grid) return out;
  for (Placeable* p : placeables(scene)) {
    if (!standing(*p)) continue;
    for (Cell c : p->footprintCells()) {
      if (!grid->isInside(c)) {
        out.push_back(p->node()->name() + " is off the grid at " + cellText(c));
        // One bad cell is enough: the object is reported once, not for each cell of its footprint.
        break;
      }
      if (!grid->isOccupied(c)) {
        out.push_back(p->node()->name() + " stands on " + cellText(c) + ", which the grid has free");
        break;
      }
    }
  }
  return out;
}

Reasons noOverlaps(eng::Scene& scene) {
  Reasons out;
  std::map<std::pair<int, int>, const Placeable*> taken;
  for (Placeable* p : placeables(scene)) {
    if (!standing(*p)) continue;
    for (Cell c : p->footprintCells()) {
      // emplace leaves an existing entry alone and returns it, so a cell stays with the first
      // object that claimed it and at->second names that object. Finding p itself there only means
      // its footprint lists the cell twice.
      auto [at, fresh] = taken.emplace(std::pair{c.x, c.z}, p);
      if (fresh || at->second == p) continue;
      out.push_back(at->second->node()->name() + " and " + p->node()->name() + " overlap at " + cellText(c));
      break;
    }
  }
  return out;
}

// Compares in both directions: keys that name no object first, then objects whose keys are missing
// or say something else.
Reasons keysMatchObjects(eng::Scene& scene, const eng::Prefs& prefs) {
  Reasons out;
  if (!Manager::instance) return out;
  keysNameObjects(scene, prefs, out);
  std::map<std::string, int> names;
  for (Placeable* p : placeables(scene)) {
    const std::string& name = p->node()->name();
    // Testing for exactly 2 reports a shared name once, even when three objects carry it.
    if (++names[name] == 2) out.push_back("two objects named " + name);
    if (!p->traits().fixedInScene && p->isPlaced() && !numbered(name, prefs))
      out.push_back(name + " has keys beyond its counter");
    // An object being moved is excused, since a new one has no keys until it is put down.
    if (!p->isPlaced() && !p->checkDiChuyen) out.push_back(name + " stands without x and y keys");
    if (!standing(*p)) continue;
    // Decorations are never upgraded and keep no level.
    bool leveled = !p->traits().fixedInScene && std::string_view(p->traits().missionKind) != report::kTrangTri;
    if (leveled && p->level() < 1) out.push_back(name + " has no level");
    add(out, positionAgainstKeys(*p, prefs));
    add(out, mirrorAgainstKeys(*p, prefs));
    if (std::string state = p->shownAgainstKeys(); !state.empty()) out.push_back(name + ": " + state);
  }
  return out;
}

Reasons timersWithinFull(eng::Scene& scene) {
  Reasons out;
  for (Placeable* p : placeables(scene)) {
    // Asks only for isPlaced, so objects lifted by a move are checked here too, unlike in the
    // other object checks.
    if (!p->isPlaced()) continue;
    for (const Placeable::Countdown& c : p->allCountdowns())
      if (c.left > c.full)
        out.push_back(p->node()->name() + " " + c.what + " " + std::to_string(c.left) + " s of " +
                      std::to_string(c.full));
  }
  return out;
}

Reasons profileMatchesStore(const GameData& data, const eng::Prefs& prefs) {
  Reasons out;
  const PlayerInfo* player = data.mPI.get();
  if (!player) return {"no profile"};
  std::string id = player->mmmUserIDGet();
  if (data.USER_ID() != id) out.push_back("mus names " + data.USER_ID() + ", not the profile's id " + id);
  // The profile is kept under the player's id and under a backup key, and both copies must equal
  // the one in play.
  for (const std::string& key : {id, data.backupKey()}) {
    // Caught inside the loop, so a copy that cannot be read becomes a reason and the other copy is
    // still compared.
    try {
      if (PlayerInfo::fromSoundJson(prefs.getString(key)) != *player)
        out.push_back("the profile stored under " + key + " differs from the one in play");
    } catch (const std::exception&) {
      out.push_back("the profile stored under " + key + " cannot be read");
    }
  }
  int level = player->mmmItemGetAmount(Items::Level);
  if (level < 1) out.push_back("Level is " + std::to_string(level));
  if (!FarmSeeding::hasFarm(prefs)) out.push_back("a profile without a farm");
  // Both land keys follow the level by a fixed distance: at level 1 they are 2 and 7, at level 5
  // they are 6 and 11.
  if (prefs.getInt("levelmodat") != level + kLevelModatAbove)
    out.push_back("levelmodat " + std::to_string(prefs.getInt("levelmodat")) + " at level " +
                  std::to_string(level));
  if (prefs.getInt("mothemdatmax") != level + kMoThemDatMaxAbove)
    out.push_back("mothemdatmax " + std::to_string(prefs.getInt("mothemdatmax")) + " at level " +
                  std::to_string(level));
  if (prefs.getInt("mothemdat") > prefs.getInt("mothemdatmax")) out.push_back("mothemdat above mothemdatmax");
  return out;
}

void addRule(const std::string& name, Rule rule) {
  // Adding a rule under a name already in use replaces the earlier one.
  rules()[name] = std::move(rule);
}

Reasons all(eng::Engine& engine) {
  Reasons out;
  auto append = [&out](Reasons more) {
    for (std::string& r : more) out.push_back(std::move(r));
  };
  const eng::Prefs& prefs = engine.prefs();
  append(stockAddsUp(prefs));
  // The profile may not exist yet, in which case its amounts are skipped and the other checks go
  // on.
  if (const PlayerInfo* player = GameData::mPlayer()) append(nothingNegative(*player, prefs));
  // The loading scene holds neither the objects nor a saved profile yet.
  if (!Manager::instance) return out;
  eng::Scene& scene = engine.scene();
  append(objectsOnGrid(scene));
  append(noOverlaps(scene));
  append(keysMatchObjects(scene, prefs));
  append(timersWithinFull(scene));
  if (GameData::mIns) append(profileMatchesStore(*GameData::mIns, prefs));
  // Added rules come last and, because of the return above, run only when there is a Manager.
  for (const auto& [name, rule] : rules()) append(rule(engine));
  return out;
}

std::string checkLine(eng::Engine& engine) {
  Reasons reasons = all(engine);
  if (reasons.empty()) return "ok";
  std::string line = "FAIL ";
  // Reasons are joined with "; " so the report stays on one line, as in "FAIL first; second".
  for (size_t i = 0; i < reasons.size(); ++i) line += (i ? "; " : "") + reasons[i];
  return line;
}

}  // namespace game::invariants
