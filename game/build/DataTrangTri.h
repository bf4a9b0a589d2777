// The decoration catalogue (data/catalogues/decorations.json): one row per kind of decoration,
// indexed by kind as decoration names ("trangtri" + kind + instance) and counters use it.
//
// {"data": [{"name": "Flower bed", "capmo": 1, "giamuausd": 8, "giamuacoin": 1, "timexay": 5,
//            "exp": 1, "energy": 1, "iconshop": "emoji:🌷",
//            "trangtri": {"size": [1, 1], "pieces": [{"sprite": "emoji:🌷", "at": [0, 0.3],
//                                                     "size": [0.8, 0.8], "sort": 0}, ...]}}, ...]}
// `trangtri` is the object's picture: pictures standing on the footprint, each with the point its
// bottom centre stands on ("at", from the footprint's centre, in world units), its size, and how
// far above that point it is sorted ("sort": a flat pond sorts behind what stands on it, a flag on a
// pole in front of the pole). "flip" mirrors a piece; "twitch" lets the pieces twitch now and then.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/data_error.h"
#include "engine/core/math.h"
#include "game/world/LevelledCatalogue.h"

namespace eng {
class Assets;
}

namespace game {

struct DecoPiece {
  std::string sprite;
  eng::Vec2 at{};  // bottom centre, from the footprint's centre
  eng::Vec2 size{1, 1};
  float sort = 0;  // the sorting point lies this far above `at`
  bool flip = false;
};

struct DecoPicture {
  int sizeX = 1, sizeZ = 1;
  std::vector<DecoPiece> pieces;
  bool twitch = false;  // living pieces (flowers, ducks, lanterns in the wind) twitch now and then
};

struct Trangtri {
  std::string name;  // translation key
  int capmo = 1;
  int giamuausd = 0;
  int giamuacoin = 0;
  int timexay = 0;
  int exp = 0;
  int energy = 0;
  std::string iconshop;
  DecoPicture trangtri;
};

class DataTrangTri final : public LevelledCatalogue {
 public:
  static constexpr std::string_view kFile = "catalogues/decorations.json";
  // Names join kind and instance, so at most ten kinds keep them apart.
  static constexpr int kMinRows = 1, kMaxRows = 16;
  static constexpr int kMaxSize = 3, kMaxPieces = 16;
  static constexpr float kMaxReach = 4, kMaxPieceSize = 5;

  std::vector<Trangtri> data;

  int rowCount() const override { return static_cast<int>(data.size()); }
  int capmo(int row) const override { return data[size_t(row)].capmo; }
  std::string nameOf(int row) const override { return data[size_t(row)].name; }
  std::string iconOf(int row) const override { return data[size_t(row)].iconshop; }
  static const DataTrangTri* mmmGet();
  static const Trangtri* row(int kind);

  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             DataTrangTri& out);
  static std::optional<eng::DataError> load(const eng::Assets& assets, Catalogues& catalogues);
};

}  // namespace game
