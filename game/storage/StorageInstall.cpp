/*
 * Hands the storage feature's functions to the shared registries: how a goods id becomes a name,
 * picture and price, how the barn's info panel is filled, and what builds each template and the
 * warehouse dialog.
 */
#include "game/storage/StorageInstall.h"

#include <string>

#include "engine/ui/text.h"
#include "game/build/DataCongTrinh.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/orders/NhaCho.h"
#include "game/storage/Barn.h"
#include "game/storage/DialogKho.h"
#include "game/storage/GoodsCatalogue.h"
#include "game/storage/SmallHouse.h"
#include "game/world/Templates.h"

namespace game {

namespace {

void registerGoods() {
  GoodsCatalogue::registerTable<DataNongSan>(Loai::nongsan, CatalogueKind::NongSan,
                                             [](const DataNongSan& crops, size_t id) {
                                               // The id is a direct index into the crop table, and
                                               // one entry holds all three values.
                                               const NongSan& crop = crops.data[id];
                                               return GoodsRow{crop.product, crop.iconsanpham, crop.giaban};
                                             });
  GoodsCatalogue::registerTable<DataSanPhamNhaMay>(
      Loai::spnhamay, CatalogueKind::SanPhamNhaMay, [](const DataSanPhamNhaMay& goods, size_t id) {
        // Name and price come from one array and the picture from another, so both must keep the
        // same order: entry 4 of each describes the same good.
        const tenSPNhaMAY& good = goods.mangTenSPNhaMay[id];
        return GoodsRow{good.eng, goods.mangSpNhaMay[id], good.giaban};
      });
}

// The barn's table: the capacity each level gives.
void fillBarn(DialogInfo& dialog, eng::Node* panel) {
  dialog.txtName->setText(QVRLanguage::mmmTranslation("warehouse"));
  // Levels count from 1 and capacity grows evenly, so the row of level 3 shows three times
  // kCapacityPerUpgrade.
  for (int L = 1; L <= DialogInfo::kLevels; ++L)
    DialogInfo::setRowText(panel, L, 1, std::to_string(Barn::kCapacityPerUpgrade * L));
}

}  // namespace

void installStorage(eng::Engine&) {
  registerGoods();
  DialogInfo::registerPanel(DialogInfo::Loai::nhakho, {fillBarn, {}});
  registerTemplate(Barn::kKind, Barn::mmmMake);
  registerTemplate(NhaCho::kKind, NhaCho::mmmMake);
  // The house is registered under two names, its kind and its building row, and both lead to the
  // same builder.
  registerTemplate(SmallHouse::kKind, SmallHouse::mmmMake);
  registerTemplate(rowTemplate("congtrinh", DataCongTrinh::kSmallHouse), SmallHouse::mmmMake);
  registerFarmPart(DialogKho::kNodeName, [](eng::Scene& scene) { DialogKho::mmmBuild(scene); });
}

}  // namespace game
