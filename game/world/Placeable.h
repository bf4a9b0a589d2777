// What every object standing on the farm grid shares: tap, hold to move, drag, overlap test, rotate,
// confirm, cancel, demolish, construction and reveal, draw order. Each kind derives from it and fills
// in the hooks that differ; its children by position are those PlaceableTemplate.h builds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"
#include "game/core/FarmReports.h"
#include "game/world/DialogPhaHuy.h"
#include "game/world/Manager.h"

namespace eng {
class Button;
class Prefs;
}  // namespace eng

namespace game {

class Placeable : public eng::Behaviour {
 public:
  // The prices and times of the object's catalogue row.
  struct CatalogueRow {
    int timexay = 0;     // construction seconds
    int giamuausd = 0;   // price in dollars
    int giamuacoin = 0;  // price in coins
    int congnhan = 0;    // workers used
    std::string iconshop;
  };
  static constexpr float kTapDistance = 0.2f, kTapSeconds = 0.2f;

  // What counts as a tap on the object.
  struct TapRule {
    float distance = kTapDistance;  // at most this far from the press, in world units
    float seconds = kTapSeconds;    // and at most this long after it
    bool overObject = false;        // the release must also lie on the object
  };
  // Rules that set a kind apart without code of its own.
  struct Traits {
    bool fixedInScene = false;  // placed by the farm scene (main house, barn): never a purchase
    bool demolishable = true;
    bool cancelInTutorial = false;                 // a move can be cancelled while the tutorial runs
    bool tutorialShortBuild = true;                // the tutorial's construction lasts kTutorialBuildSeconds
    const char* missionKind = report::kCongTrinh;  // what the missions hear was built or upgraded
    TapRule tap{};
    size_t idleSign = size_t(-1);  // the kind's idle sign child, if any: hidden while moving or upgrading
    int upgradeLevelStep = 5;      // "lvupgrade" grows by this with every upgrade
  };

  static constexpr float kHoldSeconds = 1;
  static constexpr int kPurchaseRoom = 1;  // free cells a new purchase looks for all round it
  static constexpr int kTutorialBuildSeconds = 5;
  static constexpr int kPlacementExp = 5;
  static constexpr int kDemolitionLoss = 10;  // dollars not refunded
  static constexpr float kRevealSeconds = 2, kRevealRise = 2;
  static constexpr float kFireworksSeconds = 3;
  static constexpr eng::Color kOverlapTint{0.79607844f, 0, 0, 1};
  static constexpr eng::Color kFreeTint = eng::Color::white();

  int sizeX = 1, sizeZ = 1;  // footprint in cells; the grid geometry is the manager's
  int idcongtrinh = 0;
  bool checkDiChuyen = false;  // in move mode
  bool checkXayDung = false;   // under construction or waiting to be revealed
  int timeXayDung = 0;
  bool usd = false;         // bought with dollars
  eng::RoutineHandle move;  // the hold routine
  eng::Vec3 posOld{}, posNew{};
  double downTime = 0;
  std::string phaoHoa = "fireworks";

  Placeable();
  explicit Placeable(Traits traits);

  // Operations; the first three and the last two are also reachable by name.
  void BeginMove();
  void checkTrung();
  void checkUsd(bool flag);
  void ButtonYes();
  void ButtonNo();
  void ButtonRotate();
  void ButtonDelete();
  void DestroyOb();
  void xaynhanh();
  virtual void SetOder();
  void SetOderBuild();
  void xayDung();
  void HoanThanhXay();
  // The upgrade: the level and "lvupgrade" keys, the rebuild, the report to the missions. The kind
  // registers "nangCap" when it can be upgraded, and fills in the hooks below.
  void nangCap();

  // "quay" + name, ...: every per-object key is a keyword followed by the object's name.
  std::string key(std::string_view keyword) const;
  // Has a position of its own: confirmed once, or set by the scene.
  bool isPlaced() const;
  int level() const;
  const Traits& traits() const { return traits_; }

  // For the farm's invariant check (FarmInvariants.h).
  // The cells the footprint covers where the object stands now (some may lie off the grid).
  std::vector<Cell> footprintCells() const;
  // A countdown the object runs or keeps in its keys: seconds left against the full time.
  struct Countdown {
    std::string what;
    int left = 0;
    int full = 0;
  };
  // The construction countdown, then the kind's own (countdowns()).
  std::vector<Countdown> allCountdowns() const;
  // Where what the object shows differs from what its keys say; "" when they agree.
  virtual std::string shownAgainstKeys() const { return {}; }

  void start() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onPointerDrag(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;

 protected:
  virtual CatalogueRow row() const = 0;
  // The kind's own countdowns, in memory and in its keys.
  virtual std::vector<Countdown> countdowns() const { return {}; }
  // The counter raised at the first placement ("slcongtrinh" + id for buildings).
  virtual std::string counterKey() const;
  // Restores the kind's own state from its keys when the object is created.
  virtual void LuuGame() {}
  // A tap on the built object, after the camera moved there and the tap animation started.
  virtual void onTap() {}
  // Tells the upgrade and info dialogs that this object is selected.
  virtual void selectInDialogs() {}
  // A release while the tutorial runs; tap tells whether it met the tap thresholds. Ignored by default.
  virtual void onTutorialRelease(bool /*tap*/) {}
  // Runs after every confirmed placement (the tutorial's next hand).
  virtual void onPlaced() {}
  // Runs when a construction or upgrade countdown reaches zero (before the finishing tap).
  virtual void onBuilt() {}
  // Runs when the finishing tap has revealed the built object.
  virtual void onRevealed() {}
  // The longest press that still counts as a tap (by default the traits' tap rule).
  virtual float tapSeconds() const { return traits_.tap.seconds; }
  // Whether the idle sign (traits().idleSign) is to be shown.
  virtual bool nothingPlanted() const { return true; }
  // Shows the object's signs as its state asks (by default the idle sign when nothing is planted).
  virtual void showIdleSign();
  // Move mode began: the signs are hidden (by default the idle sign).
  virtual void onMoveStart();
  // Whether an upgrade may start now (the upgrade dialog has already been paid).
  virtual bool mayUpgrade() const { return true; }
  // Upgrade hooks: before the rebuild starts (close the kind's own dialog), and once it has started.
  virtual void beforeUpgrade() {}
  virtual void onUpgradeStarted() {}
  // The upgrade's last step: by default the idle sign goes.
  virtual void afterUpgrade();
  // The first confirmed placement of a purchase: counters, payment, workers, experience, construction.
  virtual void firstPlacement();
  virtual int workersOnPlacement() const { return -row().congnhan; }
  virtual int expOnPlacement() const { return kPlacementExp; }
  // Demolition: whether it may go ahead (it shows its own notice when not), and what it gives back.
  virtual bool mayDemolish() { return true; }
  virtual void refundDemolition();
  virtual DialogPhaHuy::ThongTin demolitionInfo() const;

  eng::Prefs& prefs() const;
  bool tutorialRunning() const;
  void setChildActive(size_t index, bool active);
  void markFootprint(bool occupied);
  void moveToFreeGround();
  void moveCameraHere();
  // Moves an object in move mode onto the nearest free cells around where it stands, with `room`
  // free cells all round when there are such, and the camera with it. The tutorial's purchases use
  // it, so the player it leads can confirm them.
  void moveToFreeCells(int room);
  // Whether a cell of the footprint, where the object stands now, is taken.
  bool overlapsHere() const;
  // A release in normal play: camera, tap animation, selection and the kind's own tap action.
  void releaseInPlay(bool tap);
  // A tap under construction: the reveal when the countdown is over, else the timer bubble.
  void releaseUnderConstruction();
  // Whether the last release met the tap thresholds (the tap rule's distance and tapSeconds).
  bool isTap() const;

 private:
  eng::Routine holdToMove();
  eng::Routine construction();
  void restorePosition();
  void applyMirror();
  void liftPicture();
  void bindMoveButtons();
  void endMove();
  void removeUnplaced();
  void refreshTimer();
  void riseDoneIcon();
  eng::Vec3 pictureWorld() const;

  Traits traits_;
  int quayAtMoveStart_ = 1;
  eng::RoutineHandle build_;
  eng::TweenHandle rise_;
};

}  // namespace game
