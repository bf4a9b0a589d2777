// One entry of the build shop's building page: a card for a building, an animal pen or an orchard.
// Tapping it fills the detail panel and binds the panel's buy buttons to it; buying checks money,
// workers and level, then creates the new object in move mode for the player to place.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/behaviour.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace game {

class ShopBuild;
struct ShopRow;

class ItemBuild final : public eng::Behaviour {
 public:
  enum class Loai { Congtrinh = 0, Chuong = 1, CayLauNam = 2 };

  // Entry names the tutorial points at; other entries are named by entryName.
  static constexpr const char* kPlotEntry = "odat";
  static constexpr const char* kHouseEntry = "house";
  static constexpr const char* kHenHouseEntry = "ChuongGa";
  static constexpr const char* kFeedMillEntry = "Nha an vat nuoi";

  Loai loai = Loai::Congtrinh;
  int id = 0;
  std::string select;            // frame of the highlighted entry
  std::string Unselect;          // frame of the other entries
  int STT = 0;                   // the entry's frame in the panel's mangSelect
  eng::Node* mGoLock = nullptr;  // the lock overlay; the entry's last child when not set
  eng::Text* txtLock = nullptr;  // the lock's badge: the unlock level, or coming soon
  ShopBuild* panel = nullptr;    // the detail panel this entry fills

  // The interface name of the entry of a catalogue row.
  static std::string entryName(Loai loai, int id);
  // "congtrinh", "chuong", "caylaunam": the first part of the objects' names.
  static const char* familyWord(Loai loai);
  // The counter of the objects of a row: "slcongtrinh" + id, ...
  static std::string counterKey(Loai loai, int id);

  void SelectItem();
  void IconCHon();
  void MuaBangCoin();
  void MuaBangUsd();
  void mmmUILoads();
  // The entry's tap (its button's click).
  void onClick();

  // Whether the class of the row's object exists yet; the entry is locked as coming soon when not.
  bool available() const;

  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  std::optional<ShopRow> row() const;
  void setUp();
  void bindBuyButtons();
  void choose();
  bool tutorialAccepts(int step) const;
  // The panel shows this entry again with the current level, workers and language.
  void refreshSelection();
  void fillPanel(const ShopRow& row);
  void fillTutorialPanel(const ShopRow& row, int step);
  // Money (or coins), workers and level, each with its notice; the first that fails stops.
  bool affordable(bool withUsd) const;
  // Creates the row's object at the camera, named with its counter, and puts it in move mode.
  eng::Node* createObject(float depth, bool withUsd);
  void buyInTutorial(int step);

  bool setUp_ = false;
};

}  // namespace game
