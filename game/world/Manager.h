// The farm manager: the grid and its occupancy table, the camera moves, the grid overlay, the
// rebuilding of saved objects, the currencies, experience and levels, and the HUD feedback and
// notices. The one farm-scene hub every object reaches through `instance`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/arg.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"
#include "game/world/Hud.h"

namespace eng {
class Node;
class Scene;
class TouchCamera;
}  // namespace eng

namespace game {

class DialogLenLV;
class GridOverlay;
class RecieveCoin;

// A grid cell (x along the i axis, z along the j axis).
struct Cell {
  int x = 0, z = 0;
  friend bool operator==(Cell, Cell) = default;
};

class Manager final : public eng::Behaviour {
 public:
  static inline Manager* instance = nullptr;
  // Finds a producer of item id for mmmFind; null when there is none. One per kind 0 to 3.
  using Finder = std::function<eng::Node*(eng::Scene& scene, int id)>;

  // Grid geometry (authored with the farm scene).
  int sizeX = 60, sizeZ = 60;
  int cellSize = 100;
  float W_H_RATE = 0.5f;
  std::vector<int> myArray;  // sizeX x sizeZ, [x * sizeZ + z]; 0 free, 1 occupied
  GridOverlay* Luoi = nullptr;
  eng::TweenHandle moveTween;

  Hud hud;
  DialogLenLV* dialogLenLV = nullptr;

  // Walking villager.
  std::vector<std::string> mangNhanVat;  // villager template kinds
  eng::Node* nhanvat = nullptr;
  int x = 0, y = 0;
  bool checkvitri = false;
  bool checkmove = false;
  eng::RoutineHandle sinhChar;

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Grid conversions, in the manager's local space and in world points.
  eng::Vec2 NodeToLocalPos(int i, int j) const;
  eng::Vec2 NodeToCenterLocalPos(int i, int j) const;
  Cell FindNodeInMaps(eng::Vec3 worldPoint) const;
  eng::Vec3 posNew(eng::Vec3 worldPoint) const;    // corner of the cell, z = -4
  eng::Vec2 posStart(eng::Vec3 worldPoint) const;  // the same corner
  // Occupancy: a cell outside the table counts as occupied and is never written.
  bool isInside(Cell c) const;
  bool isOccupied(Cell c) const;
  void SetArray(eng::Vec3 worldPoint);
  void RemoveArray(eng::Vec3 worldPoint);
  // A finite point over a cell of the grid.
  bool isOnGrid(eng::Vec3 worldPoint) const;
  // The corner of the free cells nearest the grid's middle where a footprint of sizeX by sizeZ
  // cells fits; none when the farm is full.
  std::optional<eng::Vec2> freeGround(int sizeX, int sizeZ) const;

  // Camera.
  void LockCam();
  void UnlockCam();  // stays locked while the tutorial runs
  void MoveCam(float x, float y);

  // Grid overlay shown while an object moves.
  void BatLuoi();
  void TatLuoi();

  // Moves the camera to a producer of an item (kinds 0 crop, 1 fruit, 2 animal product, 3 factory product).
  static void mmmFind(int kind, int id);
  // The subsystem of each producing object tells mmmFind how to find one.
  static void registerFinder(int kind, Finder finder);
  // The finders' walk: the first active object of the scene that matches.
  static eng::Node* firstObject(eng::Scene& scene, const std::function<bool(eng::Node&)>& matches);

  // Economy (amounts may be negative to take; callers test affordability first).
  void TangUsd(int n);
  void TangCoin(int n);
  void tangCongNhan(int n);
  void tangKho(int n);
  void tangEnergy(int n);
  void TangKinhNghiem(int n);
  void IconFlyExp(int n, float x, float y);
  void IconFlyUsd(int n, float x, float y);
  void IconFlyCoin(int n, float x, float y);
  void IconFlyEnergy(int n, float x, float y);
  // The flight of a reward of that kind (RecieveCoin::Kind) credited already: nothing is paid on
  // arrival, so leaving the game meanwhile loses nothing.
  void IconFlyPaid(int kind, int n, float x, float y);
  // Goods flying into the barn "NhaKho" with their own picture.
  void IconFlyKho(const std::string& sprite, int n, float x, float y);
  void hienDialogLenLevel();
  void dongDialogLenLv();

  // HUD and notices.
  void mmmUIText(const eng::Arg& argument = {});
  void ThongBaoCanvas(const std::string& text);
  void ThongBao(const std::string& text, float x, float y);
  void SinhAnimThuNho(const std::string& sprite, float x, float y);
  void SinhAnimNongSan(const std::string& sprite, float x, float y);
  void buff(float x, float y, float z);
  void tatButton();
  void batButton();
  void btnNext();
  void btnPre();
  void btnHome();

 private:
  void registerOperations();
  void startFarm();
  eng::TouchCamera* touchCamera() const;
  eng::Node* cameraNode() const;
  bool tutorialRunning() const;

  void restoreFamilies();
  void restoreFamily(const char* word, const char* counterKey, int rows);

  void levelGift(int level);
  void showUnlocks(int level);
  void fillBoatCargo(int level);
  void unlockPier();
  RecieveCoin* spawnReward(int kind, int n, float x, float y, const std::string& sprite = {});
  void spawnEffect(const char* kind, const std::string& sprite, eng::Vec3 at, float seconds);
  void showNotice(const std::string& text, eng::Vec3 at, int sortingOrder);

  eng::Routine villagerRoutine();
  void startVillager();
  void stopVillager();
  void removeVillager();
  void villagerPickStep();
  void villagerWalk(float dt);

  bool tutorialToStart_ = false;  // started once every farm part exists
};

}  // namespace game
