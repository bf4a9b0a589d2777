#include "game/storage/StorageInstall.h"

#include <string>

#include "engine/ui/text.h"
#include "game/build/DataCongTrinh.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogDungVang.h"
#include "game/factories/DialogInfo.h"
#include "game/factories/DialogXemTime.h"
#include "game/factories/InfoPanels.h"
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
  GoodsCatalogue::registerKind(
      Loai::nongsan, [] { return Catalogues::mmmRowCount(CatalogueKind::NongSan); },
      [](int id) -> std::optional<GoodsRow> {
        const DataNongSan* crops = DataNongSan::mmmGet();
        if (!crops) return std::nullopt;
        const NongSan& crop = crops->data[size_t(id)];
        return GoodsRow{crop.product, crop.iconsanpham, crop.giaban};
      });
  GoodsCatalogue::registerKind(
      Loai::spnhamay, [] { return Catalogues::mmmRowCount(CatalogueKind::SanPhamNhaMay); },
      [](int id) -> std::optional<GoodsRow> {
        const DataSanPhamNhaMay* goods = DataSanPhamNhaMay::mmmGet();
        if (!goods) return std::nullopt;
        const tenSPNhaMAY& good = goods->mangTenSPNhaMay[size_t(id)];
        return GoodsRow{good.eng, goods->mangSpNhaMay[size_t(id)], good.giaban};
      });
}

// The barn's table: the capacity each level gives.
void fillBarn(DialogInfo& dialog, eng::Node* panel) {
  dialog.txtName->setText(QVRLanguage::mmmTranslation("warehouse"));
  for (int L = 1; L <= DialogInfo::kLevels; ++L)
    if (eng::Text* cell = DialogInfo::rowText(panel, L, 1)) cell->setText(std::to_string(Barn::kCapacityPerUpgrade * L));
}

}  // namespace

void installStorage(eng::Engine&) {
  registerGoods();
  registerInfoPanels();
  DialogInfo::registerPanel(DialogInfo::Loai::nhakho, {fillBarn, {}});
  registerTemplate(Barn::kKind, Barn::mmmMake);
  registerTemplate(NhaCho::kKind, NhaCho::mmmMake);
  registerTemplate(SmallHouse::kKind, SmallHouse::mmmMake);
  registerTemplate(rowTemplate("congtrinh", DataCongTrinh::kSmallHouse), SmallHouse::mmmMake);
  registerFarmPart(DialogKho::kNodeName, [](eng::Scene& scene) { DialogKho::mmmBuild(scene); });
  registerFarmPart(DialogXemTime::kNodeName, [](eng::Scene& scene) { DialogXemTime::mmmBuild(scene); });
  registerFarmPart(DialogInfo::kNodeName, [](eng::Scene& scene) { DialogInfo::mmmBuild(scene); });
  registerFarmPart(DialogDungVang::kNodeName, [](eng::Scene& scene) { DialogDungVang::mmmBuild(scene); });
}

}  // namespace game
