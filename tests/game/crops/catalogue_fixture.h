// The authored catalogues loaded from a data folder in start-up order, for catalogue tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/data_error.h"
#include "engine/core/assets.h"
#include "game/build/DataCongTrinh.h"
#include "game/core/Catalogues.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "support/temp_dir.h"

namespace game::test {

// A data folder holding copies of some authored catalogues, for a test to break one of them.
class CatalogueCopy {
 public:
  // The subfolder is made first because copy_file does not create directories. It also throws when
  // the target exists, so a file may be listed only once.
  explicit CatalogueCopy(std::initializer_list<std::string_view> files) {
    std::filesystem::create_directories(dir_.path() + "/catalogues");
    for (std::string_view file : files)
      std::filesystem::copy_file(std::string(ISOFARM_DATA_DIR) + "/" + std::string(file), pathOf(file));
  }
  std::string pathOf(std::string_view file) const { return dir_.path() + "/" + std::string(file); }
  // Saves only after change returns; if change throws, the copy stays as it was.
  void edit(std::string_view file, const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(pathOf(file));
    nlohmann::json doc = nlohmann::json::parse(in);
    change(doc);
    write(file, doc.dump(2));
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader reads it.
  void write(std::string_view file, const std::string& text) { std::ofstream(pathOf(file)) << text; }
  const std::string& root() const { return dir_.path(); }

 private:
  TempDir dir_;
};

// Loads on construction and stops at the first error. Tables read before it stay registered, while
// the getters of later ones return null.
struct LoadedCatalogues {
  Catalogues registry;
  std::optional<eng::DataError> error;

  explicit LoadedCatalogues(const std::string& dataDir = ISOFARM_DATA_DIR) {
    eng::Assets assets(dataDir);
    // The order matters: building recipes are checked against the crops and goods already in the
    // registry.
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
