/*
 * Fills a Catalogue from nine JSON files under the data folder, one after another, through a
 * single reused json value. Each file is opened and parsed by read, then its rows are mapped
 * through field and text, which put a default in place of a missing or mistyped value instead of
 * failing. The first file that cannot be read ends the load with a reason and leaves the lists
 * filled so far in place. Rows are appended in file order, so load expects a Catalogue that is
 * still empty.
 */
#include "tools/autoplay/Catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace autoplay {

namespace {

using nlohmann::json;

// An unknown word counts as 3, and so does the empty string that text gives for a missing label.
int kindOf(const std::string& loai) {
  if (loai == "nongsan") return 0;
  if (loai == "qua") return 1;
  if (loai == "spvatnuoi") return 2;
  return 3;
}

// A fraction is cut to a whole number (2.7 gives 2), while a number written in quotes is a string
// here and gives the fallback.
int field(const json& row, const char* name, int fallback = 0) {
  auto it = row.find(name);
  return it != row.end() && it->is_number() ? it->get<int>() : fallback;
}

std::string text(const json& row, const char* name) {
  auto it = row.find(name);
  return it != row.end() && it->is_string() ? it->get<std::string>() : "";
}

bool read(const std::string& path, json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  try {
    out = json::parse(in);
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace

// A kind outside 0 to 3 is named as kind 3, which keeps the index inside the table. Kind 1 with id
// 4 gives "slqua4".
std::string stockKey(int kind, int id) {
  static const char* const words[] = {"slnongsan", "slqua", "slsanphamvatnuoi", "slsanphamnhamay"};
  return words[kind < 0 || kind > 3 ? 3 : kind] + std::to_string(id);
}

bool Catalogue::load(const std::string& dataDir, std::string& error) {
  const std::string dir = dataDir + "/catalogues/";
  json j;
  if (!read(dir + "crops.json", j, error)) return false;
  for (const json& r : j.at("data"))
    crops.push_back({text(r, "name"), field(r, "time"), field(r, "capmo", 1), field(r, "giamua"),
                     field(r, "giaban"), field(r, "exp"), field(r, "sanluong")});
  if (!read(dir + "buildings.json", j, error)) return false;
  for (const json& r : j.at("data")) {
    Building b{text(r, "name"),
               text(r, "congtrinh"),
               field(r, "capmo", 1),
               field(r, "giamuausd"),
               field(r, "congnhan"),
               field(r, "timexay"),
               {}};
    // A building without vp keeps an empty recipe list.
    if (r.contains("vp"))
      for (const json& v : r.at("vp")) {
        Recipe recipe{field(v, "idvatpham"), field(v, "capmo", 1), field(v, "timesanxuat"),
                      field(v, "sanluong"),  field(v, "exp"),      {}};
        for (const json& n : v.at("nl"))
          recipe.needs.push_back({kindOf(text(n, "loai")), field(n, "id"), field(n, "sl")});
        b.recipes.push_back(recipe);
      }
    buildings.push_back(b);
  }
  if (!read(dir + "livestock.json", j, error)) return false;
  for (const json& r : j.at("data"))
    pens.push_back({text(r, "name"), field(r, "capmo", 1), field(r, "giamuausd"), field(r, "congnhan"),
                    field(r, "time"), field(r, "timexay")});
  if (!read(dir + "orchards.json", j, error)) return false;
  for (const json& r : j.at("data"))
    orchards.push_back({text(r, "name"), field(r, "capmo", 1), field(r, "giamuavuonusd"),
                        field(r, "congnhan"), field(r, "time"), field(r, "timexay")});
  if (!read(dir + "orders.json", j, error)) return false;
  for (const json& r : j.at("mangDH")) {
    Order o{field(r, "usd"), field(r, "coin"), field(r, "exp"), {}};
    // Here loai is already the kind number, whereas a recipe's loai is a word that kindOf has to
    // translate.
    for (const json& n : r.at("item"))
      o.needs.push_back({field(n, "loai"), field(n, "idItem"), field(n, "soluong")});
    orders.push_back(o);
  }
  if (!read(dir + "missions.json", j, error)) return false;
  for (const json& r : j.at("listNV")) missions.push_back({field(r, "capmo", 1), field(r, "soluong", 1)});
  if (!read(dataDir + "/scenes/land.json", j, error)) return false;
  for (const json& r : j.at("parcels")) {
    // The bounds are i, j of the first cell, then i, j of the last, both inside the parcel, hence
    // the + 1: cells 2, 4, 5, 7 give i = 4 and k = 6, so the middle is x = -2, y = 5.
    const json& c = r.at("cells");
    // Cell (i, j) stands at world (i - j, (i + j) / 2).
    double i = (c.at(0).get<double>() + c.at(2).get<double>() + 1) / 2;
    double k = (c.at(1).get<double>() + c.at(3).get<double>() + 1) / 2;
    parcels.push_back({text(r, "name"), i - k, (i + k) / 2});
  }
  if (!read(dir + "decorations.json", j, error)) return false;
  for (const json& r : j.at("data")) {
    // The tests below run left to right, so size is looked up only once trangtri is known to be an
    // object; if one fails, the side stays 1.
    int size = 1;
    if (auto t = r.find("trangtri"); t != r.end() && t->is_object() && t->contains("size") &&
                                      t->at("size").is_array() && !t->at("size").empty() &&
                                      t->at("size")[0].is_number())
      size = t->at("size")[0].get<int>();
    decorations.push_back({field(r, "capmo", 1), field(r, "giamuausd"), size});
  }
  if (!read(dir + "factory_goods.json", j, error)) return false;
  // Keeps the length of the longest array at the top level and passes over other values.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it->is_array()) factoryGoods = std::max(factoryGoods, int(it->size()));
  // Only these four must have entries; orchards, missions, parcels and decorations may stay empty.
  if (crops.empty() || buildings.empty() || pens.empty() || orders.empty()) {
    error = "a catalogue in " + dir + " is empty";
    return false;
  }
  return true;
}

}  // namespace autoplay
