// The authored catalogues loaded from a data folder in start-up order, for catalogue tests.
#pragma once

#include <optional>
#include <string>

#include "engine/anim/data_error.h"
#include "engine/core/assets.h"
#include "game/build/DataCongTrinh.h"
#include "game/core/Catalogues.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DataSanPhamNhaMay.h"

namespace game::test {

struct LoadedCatalogues {
  Catalogues registry;
  std::optional<eng::DataError> error;

  explicit LoadedCatalogues(const std::string& dataDir = ISOFARM_DATA_DIR) {
    eng::Assets assets(dataDir);
    for (auto load : {&DataNongSan::load, &DataSanPhamNhaMay::load, &DataCongTrinh::load}) {
      error = load(assets, registry);
      if (error) return;
    }
  }

  const DataNongSan* crops() const { return registry.get<DataNongSan>(CatalogueKind::NongSan); }
  const DataSanPhamNhaMay* goods() const {
    return registry.get<DataSanPhamNhaMay>(CatalogueKind::SanPhamNhaMay);
  }
  const DataCongTrinh* buildings() const { return registry.get<DataCongTrinh>(CatalogueKind::CongTrinh); }
};

}  // namespace game::test
