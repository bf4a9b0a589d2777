/*
 * Reads the mission table from its JSON text and gives out its rows by index. parse checks the
 * file as a whole and readMission checks one row, using the catalogues loaded so far to test that
 * a mission's target exists. Names in the file become enum values through two name arrays, which
 * also turn the values back into names. Load order matters: the buildings must be there before the
 * missions.
 */
#include "game/missions/DataMission.h"

#include <array>
#include <utility>

#include "game/core/CatalogueFile.h"
#include "game/world/DataFile.h"

namespace game {

namespace {

using Loai = DataMission::Loai;

// The order must follow the LoaiNV enumerators: readEnum casts the position to the enum, and
// name() uses the enum as the position.
constexpr std::array<std::string_view, 5> kKindNames = {"nvxaydung", "nvthuhoach", "nvmorongdat", "nvnangcap",
                                                        "nvsanxuat"};
// The same rule ties this order to the Loai enumerators.
constexpr std::array<std::string_view, 10> kCategoryNames = {
    "nongsan",   "cayanqua", "vatnuoi",   "trangtri",   "modat",
    "congtrinh", "spnhamay", "spvatnuoi", "spcayanqua", "kho"};

// The categories each kind of report can name; any other pair would never count.
bool reported(LoaiNV kind, Loai category) {
  // For example, nvthuhoach with nongsan passes, while nvthuhoach with modat makes readMission
  // refuse the row.
  switch (kind) {
    case LoaiNV::nvxaydung:
      return category == Loai::congtrinh || category == Loai::cayanqua || category == Loai::vatnuoi ||
             category == Loai::trangtri;
    case LoaiNV::nvthuhoach:
      return category == Loai::nongsan || category == Loai::spcayanqua || category == Loai::spvatnuoi ||
             category == Loai::spnhamay;
    case LoaiNV::nvmorongdat:
      return category == Loai::modat;
    case LoaiNV::nvnangcap:
      return category == Loai::kho || category == Loai::congtrinh || category == Loai::cayanqua ||
             category == Loai::vatnuoi;
    case LoaiNV::nvsanxuat:
      return category == Loai::spnhamay;
  }
  return false;
}

// The catalogue whose rows a category's id names; none for the storage and land.
std::optional<CatalogueKind> targetCatalogue(Loai category) {
  switch (category) {
    case Loai::nongsan:
      return CatalogueKind::NongSan;
    case Loai::cayanqua:
    // A product of a tree or an animal has no catalogue of its own here: its id is the row of the
    // tree or animal.
    case Loai::spcayanqua:
      return CatalogueKind::CayLauNam;
    case Loai::vatnuoi:
    case Loai::spvatnuoi:
      return CatalogueKind::VatNuoi;
    case Loai::trangtri:
      return CatalogueKind::TrangTri;
    case Loai::congtrinh:
      return CatalogueKind::CongTrinh;
    case Loai::spnhamay:
      return CatalogueKind::SanPhamNhaMay;
    case Loai::modat:
    case Loai::kho:
      return std::nullopt;
  }
  return std::nullopt;
}

// The result is the position of the matching name, compared exactly, case included. A mismatch
// ends in fail, which must not return, as no value follows it.
template <class E, size_t N>
E readEnum(const eng::JsonFields& f, const std::array<std::string_view, N>& names) {
  const std::string text = f.asText();
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(i);
  std::string expected;
  for (std::string_view n : names) expected += (expected.empty() ? "" : ", ") + std::string(n);
  f.fail("expected one of " + expected);
}

// Both ends are allowed: with 1 and 5, the values 1 and 5 pass and 6 fails.
int readBetween(const eng::JsonFields& row, std::string_view key, int min, int max,
                std::optional<int> fallback) {
  int value = readAtLeast(row, key, min, fallback);
  if (value > max) row.field(key).fail("must be at most " + std::to_string(max));
  return value;
}

mangNhiemVu readMission(const eng::JsonFields& row, const Catalogues& loaded) {
  row.allowOnly({"Name", "detail", "id", "soluong", "capmo", "exp", "usd", "coin", "icon", "loainv", "loai"});
  mangNhiemVu m;
  m.Name = readName(row, "Name");
  m.detail = readName(row, "detail");
  m.loainv = readEnum<LoaiNV>(row.field("loainv"), kKindNames);
  m.loai = readEnum<Loai>(row.field("loai"), kCategoryNames);
  if (!reported(m.loainv, m.loai))
    row.field("loai").fail("no " + std::string(DataMission::name(m.loainv)) + " report names this category");
  std::optional<CatalogueKind> target = targetCatalogue(m.loai);
  // Without a catalogue the count is 1, so 0 is the one id accepted, and it is also the fallback.
  // With a catalogue of 8 rows, ids 0 to 7 pass. A negative count, as for a catalogue not loaded
  // yet, skips the test.
  int rows = target ? loadedRows(loaded, *target) : 1;
  m.id = readBetween(row, "id", 0, 99, target ? std::nullopt : std::optional<int>(0));
  if (rows >= 0 && m.id >= rows)
    row.field("id").fail("no row " + std::to_string(m.id) + " in that catalogue");
  m.soluong = readBetween(row, "soluong", 1, DataMission::kMaxCount, std::nullopt);
  m.capmo = readBetween(row, "capmo", 1, DataMission::kMaxLevel, std::nullopt);
  m.exp = readBetween(row, "exp", 0, DataMission::kMaxExp, 0);
  m.usd = readBetween(row, "usd", 0, DataMission::kMaxUsd, 0);
  m.coin = readBetween(row, "coin", 0, DataMission::kMaxCoin, 0);
  m.icon = readSprite(row.field("icon"));
  return m;
}

}  // namespace

std::string_view DataMission::name(LoaiNV kind) {
  return kKindNames[size_t(kind)];
}
std::string_view DataMission::name(Loai category) {
  return kCategoryNames[size_t(category)];
}

const DataMission* DataMission::mmmGet() {
  return Catalogues::mIns ? Catalogues::mIns->get<DataMission>(CatalogueKind::NhiemVu) : nullptr;
}

const mangNhiemVu* DataMission::mmmMission(int id) {
  const DataMission* table = mmmGet();
  // Null stands for a missing table as well as an id outside it, so callers must check the result.
  if (!table || id < 0 || id >= table->rowCount()) return nullptr;
  return &table->listNV[size_t(id)];
}

std::optional<eng::DataError> DataMission::parse(const std::string& file, std::string_view text,
                                                 const Catalogues& loaded, DataMission& out) {
  // The buildings are the one catalogue demanded here; if another is absent, readMission lets the
  // row number through without comparing it.
  if (loadedRows(loaded, CatalogueKind::CongTrinh) < 0)
    return eng::DataError{file, "the buildings must be read first"};
  return readDataFile(file, text, [&](const eng::JsonFields& root) {
    root.allowOnly({"listNV"});
    // Rows collect in a local list and reach `out` after the last one has passed, so a bad row
    // leaves the previous list as it was.
    std::vector<mangNhiemVu> missions;
    std::vector<eng::JsonFields> rows = root.field("listNV").items();
    if (rows.empty() || rows.size() > size_t(kMaxMissions))
      root.field("listNV").fail("needs 1 to " + std::to_string(kMaxMissions) + " missions");
    for (const eng::JsonFields& row : rows) missions.push_back(readMission(row, loaded));
    out.listNV = std::move(missions);
  });
}

std::optional<eng::DataError> DataMission::load(const eng::Assets& assets, Catalogues& catalogues) {
  return loadCatalogue<DataMission>(assets, catalogues, CatalogueKind::NhiemVu, kFile, &DataMission::parse);
}

}  // namespace game
