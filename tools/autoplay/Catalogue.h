// What the bot knows of the game's rules: the catalogues a player reads off the shop and the dialogs
// (prices, times, unlock levels, recipes, orders), loaded from the game's own data folder.
#pragma once

#include <string>
#include <vector>

namespace autoplay {

// A stock entry: kind 0 crop, 1 fruit, 2 animal product, 3 factory product, and its index.
struct Goods {
  int kind = 0;
  int id = 0;
  int amount = 0;
};

struct Crop {
  std::string name;
  int time = 0, level = 1, price = 0, sale = 0, exp = 0, yield = 0;
};

struct Recipe {
  int product = 0, level = 1, time = 0, yield = 0, exp = 0;
  std::vector<Goods> needs;
};

struct Building {
  std::string name, kind;  // kind: odat, SmallHouse, NhaMay2..., ManuFactory
  int level = 1, usd = 0, workers = 0, buildTime = 0;
  std::vector<Recipe> recipes;
};

struct Pen {
  std::string name;
  int level = 1, usd = 0, workers = 0, time = 0, buildTime = 0;
};

struct Orchard {
  std::string name;
  int level = 1, usd = 0, workers = 0, time = 0, buildTime = 0;
};

struct Order {
  int usd = 0, coin = 0, exp = 0;
  std::vector<Goods> needs;
};

struct Mission {
  int level = 1, amount = 1;
};

struct Parcel {
  std::string name;
  double x = 0, y = 0;  // the middle of its cells in world units
};

struct Decoration {
  int level = 1, usd = 0, size = 1;  // size: cells a side
};

struct Catalogue {
  std::vector<Crop> crops;
  std::vector<Building> buildings;
  std::vector<Pen> pens;
  std::vector<Orchard> orchards;
  std::vector<Order> orders;
  std::vector<Decoration> decorations;
  std::vector<Mission> missions;
  std::vector<Parcel> parcels;
  std::vector<int> orderSlotLevels;
  int factoryGoods = 0;

  // Reads dir/catalogues/*.json; on failure returns false with a reason.
  bool load(const std::string& dataDir, std::string& error);
};

// The settings-store key counting a stock entry ("slnongsan3", ...).
std::string stockKey(int kind, int id);

}  // namespace autoplay
