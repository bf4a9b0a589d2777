// The tutorial's steps by name, the one table the objects react to, and the current step with the
// pointing hands the objects ask the farm manager for. Hands are asked for by name, with the
// interface path or object name they point at. Later steps add their names here.
#pragma once

#include <string>

namespace game::tutorial_step {

inline constexpr int kShopButton = 1;          // the farm starts: a hand on the shop button
inline constexpr int kShopPlotEntry = 2;       // the shop opens on the plot entry
inline constexpr int kChoosePlot = 3;          // the plot entry is chosen
inline constexpr int kBuyPlot = 4;             // the plot is bought and placed
inline constexpr int kPlotPlaced = 5;          // the placement is confirmed; the shop closes
inline constexpr int kLandTap = 6;             // a hand on the land next to the farm
inline constexpr int kLandBought = 7;          // the land is bought; the plot is revealed
inline constexpr int kOpenPlanting = 8;        // a tap on the plot opens the planting dialog
inline constexpr int kPlanting = 9;            // a crop is planted
inline constexpr int kShowTime = 10;           // a tap shows the time left
inline constexpr int kFinishAtOnce = 11;       // the crop is finished at once
inline constexpr int kHarvest = 12;            // the crop is harvested; the time dialog may close
inline constexpr int kOpenOrderBoard = 13;     // the order house opens the order board
inline constexpr int kPickOrder = 14;          // an order is chosen
inline constexpr int kShipOrder = 15;          // the order is shipped
inline constexpr int kShopHouseEntry = 16;     // the order board closes; the shop opens on the house
inline constexpr int kChooseHouse = 17;        // the small house entry is chosen
inline constexpr int kBuyHouse = 18;           // the small house is bought and placed
inline constexpr int kHousePlaced = 19;        // its placement is confirmed; the shop closes
inline constexpr int kLevelUpClosed = 25;      // the level-up dialog closes: a hand on the shop button
inline constexpr int kShopHenHouseEntry = 26;  // the shop opens on the hen house
inline constexpr int kChooseHenHouse = 27;     // the hen house entry is chosen
inline constexpr int kBuyHenHouse = 28;        // the hen house is bought and dragged; the shop closes
inline constexpr int kPenPlaced = 29;          // the pen's placement is confirmed; it builds in 3 s
inline constexpr int kPenBuilt = 30;           // a tap reveals the pen, the next opens its feeding dialog
inline constexpr int kFeedPen = 31;            // the pen is fed: a hand on the shop button
inline constexpr int kShopFeedMillEntry = 32;  // the shop opens on the feed mill
inline constexpr int kChooseFeedMill = 33;     // the feed mill entry is chosen
inline constexpr int kBuyFeedMill = 34;        // the feed mill is bought and dragged; the shop closes

}  // namespace game::tutorial_step

namespace game::shop_tutorial {

// The tutorial step (the profile's HuongDan); 0 when it is not running or there is no profile.
int step();
inline bool running() {
  return step() > 0;
}

// A hand on an interface element, which moves the step on by one.
void handOn(const std::string& elementPath);
// A hand at a scene object's place in the farm, which moves the step on by one.
void handAt(const std::string& objectName);
// The hand back on an element or at an object, for a step the player turned away from; the step stays.
void handBackOn(const std::string& elementPath);
void handBackAt(const std::string& objectName);
// A dragging hand on a child of a scene object ("chuong00/1"); the step stays.
void dragHandOn(const std::string& path);
// Moves the camera to a scene object.
void cameraTo(const std::string& objectName);

}  // namespace game::shop_tutorial
