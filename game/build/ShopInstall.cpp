/*
 * Connects the shop to the rest of the game by registering callbacks and templates. The building
 * page later reads its rows through buildingCount and buildingRow, so the catalogue is looked up
 * when asked and not during installation. Decorations get their object templates and their info
 * panel here, and the dialog itself is built by the farm part callback.
 */
#include "game/build/ShopInstall.h"

#include "engine/ui/text.h"
#include "game/build/DataCongTrinh.h"
#include "game/build/DataTrangTri.h"
#include "game/build/DialogShop.h"
#include "game/build/ShopBuildRows.h"
#include "game/build/VatTrangTri.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/Templates.h"

namespace game {

namespace {

int buildingCount() {
  const DataCongTrinh* buildings = DataCongTrinh::mmmGet();
  return buildings ? buildings->rowCount() : 0;
}

// The plot shows every crop it can grow; the small house gives workers and makes nothing; the
// other buildings show their recipes' goods.
std::vector<std::string> products(int id, const CongTrinh& building) {
  std::vector<std::string> icons;
  if (id == DataCongTrinh::kOdat) {
    if (const DataNongSan* crops = DataNongSan::mmmGet())
      for (const NongSan& crop : crops->data) icons.push_back(crop.iconsanpham);
  } else if (id != DataCongTrinh::kSmallHouse) {
    for (const VatPham& recipe : building.vp) icons.push_back(recipe.iconOpen);
  }
  return icons;
}

// Needs a loaded catalogue and a valid id. ShopBuildRows::mmmRow ensures both by checking the id
// against buildingCount, which is 0 without a catalogue.
ShopRow buildingRow(int id) {
  const CongTrinh& b = DataCongTrinh::mmmGet()->data[size_t(id)];
  // The values are matched by position, so their order must follow the fields of ShopRow; the last
  // one, congtrinh, lands in templateKind.
  ShopRow row{b.name, b.capmo, b.timexay, b.giamuausd, b.giamuacoin, b.congnhan, b.iconshop, b.congtrinh};
  row.products = products(id, b);
  row.addsWorkers = id == DataCongTrinh::kSmallHouse;
  return row;
}

// A decoration's table: its name and the energy it is worth.
void fillDecoration(DialogInfo& dialog, eng::Node* panel) {
  const Trangtri* row = DataTrangTri::row(dialog.id);
  // An id without a row leaves the panel's texts as they were.
  if (!row) return;
  if (dialog.txtName) dialog.txtName->setText(QVRLanguage::mmmTranslation(row->name));
  DialogInfo::setRowText(panel, 1, 1, DialogInfo::gainText(row->energy));
}

}  // namespace

void installShop(eng::Engine&) {
  ShopBuildRows::mmmRegister(ItemBuild::Loai::Congtrinh, buildingCount, buildingRow);
  registerRowTemplates(VatTrangTri::kFamily, DataTrangTri::kMaxRows, VatTrangTri::mmmMake);
  DialogInfo::registerPanel(DialogInfo::Loai::trangtri, {fillDecoration, {}});
  registerFarmPart(DialogShop::kNodeName, [](eng::Scene& scene) { DialogShop::mmmBuild(scene); });
}

}  // namespace game
