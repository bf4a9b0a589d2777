// The authored catalogues loaded for this run, by kind. Each subsystem adds its own catalogue when
// the process objects are built; a kind nobody added is absent and counts no rows.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"

namespace game {

enum class CatalogueKind {
  NongSan,        // crops (DataNongSan)
  CayLauNam,      // orchards (DataCayLauNam)
  CongTrinh,      // buildings (DataCongTrinh)
  VatNuoi,        // livestock (DataVatNuoi)
  TrangTri,       // decorations (DataTrangTri)
  SanPhamNhaMay,  // the factory-product table
  DonHang,        // order templates and their level table (DataDonHang)
  NhiemVu,        // missions (DataMission)
};

// What every catalogue tells the registry: how many rows it has.
class Catalogue {
 public:
  virtual ~Catalogue() = default;
  virtual int rowCount() const = 0;
};

// A catalogue whose rows the player sees by a name and a picture (the level-up dialog lists them).
class ShownCatalogue : public Catalogue {
 public:
  // The row's name as a translation key and its picture; "" when the row is not shown.
  virtual std::string nameOf(int) const { return {}; }
  virtual std::string iconOf(int) const { return {}; }
};

// Row `row` of a catalogue whose rows are its `data`; null without the catalogue or outside it.
template <class Table>
auto catalogueRow(const Table* table, int row) -> decltype(&table->data[0]) {
  return table && row >= 0 && size_t(row) < table->data.size() ? &table->data[size_t(row)] : nullptr;
}

class Catalogues final : public eng::Behaviour {
 public:
  static inline Catalogues* mIns = nullptr;

  void awake() override;
  void onDestroy() override;

  // Replaces the catalogue of that kind.
  void add(CatalogueKind kind, std::unique_ptr<Catalogue> catalogue);
  // The catalogue of that kind as its own type; null when absent or of another type.
  template <class T>
  const T* get(CatalogueKind kind) const {
    auto it = catalogues_.find(kind);
    return it == catalogues_.end() ? nullptr : dynamic_cast<const T*>(it->second.get());
  }
  // Rows of that kind in the catalogues of this run; 0 when there is no instance or no catalogue.
  static int mmmRowCount(CatalogueKind kind);

 private:
  std::map<CatalogueKind, std::unique_ptr<Catalogue>> catalogues_;
};

}  // namespace game
