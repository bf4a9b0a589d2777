/*
 * Connects the livestock to the farm's shared registries, mostly through callbacks that read the
 * DataVatNuoi table when they are called. installLivestock does all the registering. The livestock
 * row number ties the entries together: it picks the template, the shop row, the goods row and the
 * pen that makes a product. checkLivestockRigs stands apart and only compares the same table with
 * the animation library.
 */
#include "game/livestock/LivestockInstall.h"

#include <string>

#include "engine/anim/anim_library.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/build/DialogUpgrade.h"
#include "game/build/ShopBuildRows.h"
#include "game/factories/DialogHienTime.h"
#include "game/factories/DialogInfo.h"
#include "game/livestock/ChuongVatNuoi.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/livestock/DialogChoVatNuoiAn.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/GoodsCatalogue.h"
#include "game/ui/TimeTexts.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"

namespace game {

namespace {

// Feed per meal, meal time, products, manure and experience by level.
void fillPen(DialogInfo& dialog, eng::Node* panel) {
  // dialog.id selects the livestock row; an id without a row leaves the panel untouched.
  const VatNuoi* kind = DataVatNuoi::row(dialog.id);
  if (!kind) return;
  dialog.txtName->setText(QVRLanguage::mmmTranslation(kind->name));
  DialogInfo::setHeaderImage(panel, 1, kind->iconThucAn);
  DialogInfo::setHeaderImage(panel, 3, kind->iconsanpham);
  // Feed, time and experience are the same at each level, while products and manure grow by one
  // per level: a sanluong of 2 gives 2 at level 1 and 2 + 3 - 1 = 4 at level 3.
  for (int L = 1; L <= DialogInfo::kLevels; ++L) {
    DialogInfo::setRowText(panel, L, 1, "-" + std::to_string(DataVatNuoi::kMealFeed));
    DialogInfo::setRowText(panel, L, 2, timeText(kind->time));
    DialogInfo::setRowText(panel, L, 3, DialogInfo::gainText(kind->sanluong + L - 1));
    DialogInfo::setRowText(panel, L, 4, DialogInfo::gainText(kind->sanluongphan + L - 1));
    DialogInfo::setRowText(panel, L, 5, DialogInfo::gainText(kind->exp));
  }
}

// id indexes the data directly, so the table must be loaded and id must be one of its rows.
ShopRow shopRow(int id) {
  const VatNuoi& kind = DataVatNuoi::mmmGet()->data[size_t(id)];
  return producerShopRow(kind, kind.giamuausd, kind.giamuacoin, rowTemplate(ChuongVatNuoi::kFamily, id));
}

// Any pen of the kind makes its product.
eng::Node* penOfKind(eng::Scene& scene, int kind) {
  return Manager::firstObject(scene, [kind](eng::Node& node) {
    // Nodes without the pen component yield null here and are passed over before idchuong is read.
    auto* pen = node.getComponent<ChuongVatNuoi>();
    return pen && pen->idchuong == kind;
  });
}

}  // namespace

// Stops at the first kind whose rig check fails and returns that problem. Without a table the
// result is empty, just as on success, so the check only means something once the table is loaded.
std::optional<eng::DataError> checkLivestockRigs(const eng::AnimLibrary& animations) {
  const DataVatNuoi* kinds = DataVatNuoi::mmmGet();
  if (!kinds) return std::nullopt;
  for (const VatNuoi& kind : kinds->data)
    if (auto problem = animations.requireRig(
            kind.rig, {ChuongVatNuoi::kHungry, ChuongVatNuoi::kEating, ChuongVatNuoi::kReady}))
      return problem;
  return std::nullopt;
}

void installLivestock(eng::Engine&) {
  // A named place of the farm scene the tutorial points the camera at (the first pen goes there).
  registerTemplate("Marker", [](eng::Scene& scene, eng::Node* parent, const std::string& name) {
    return scene.createNode(name, parent);
  });
  // Covers the fixed kMaxRows rather than the number of rows the table holds.
  registerRowTemplates(ChuongVatNuoi::kFamily, DataVatNuoi::kMaxRows, ChuongVatNuoi::mmmMake);
  registerFarmPart(DialogChoVatNuoiAn::kNodeName,
                   [](eng::Scene& scene) { DialogChoVatNuoiAn::mmmBuild(scene); });
  registerFarmPart(DialogHienTime::kNodeName, [](eng::Scene& scene) { DialogHienTime::mmmBuild(scene); });
  ShopBuildRows::mmmRegister(
      ItemBuild::Loai::Chuong, [] { return Catalogues::mmmRowCount(CatalogueKind::VatNuoi); }, shopRow);
  GoodsCatalogue::registerTable<DataVatNuoi>(Loai::spvatnuoi, CatalogueKind::VatNuoi,
                                             [](const DataVatNuoi& livestock, size_t id) {
                                               const VatNuoi& kind = livestock.data[id];
                                               return GoodsRow{kind.product, kind.iconsanpham, kind.giaban};
                                             });
  DialogInfo::registerPanel(DialogInfo::Loai::chuongvatnuoi, {fillPen, {}});
  DialogUpgrade::registerShopRows(DialogUpgrade::Loai::chuongvatnuoi, ItemBuild::Loai::Chuong);
  // Uses the same Loai::spvatnuoi key as the goods table above, because a product's row there is
  // also the idchuong of the pens that make it.
  Manager::registerFinder(int(Loai::spvatnuoi), penOfKind);
}

}  // namespace game
