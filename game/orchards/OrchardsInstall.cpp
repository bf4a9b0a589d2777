/*
 * Registers everything the game needs to handle orchards by kind: templates, dialog, shop rows,
 * goods, info panel, upgrade rows and a finder. installOrchards hands over functions along with
 * ids and counts, and those functions look rows up in the DataCayLauNam table when they run. The
 * same kind number serves as shop id, template row and goods id, so the order of the table's rows
 * must stay stable.
 */
#include "game/orchards/OrchardsInstall.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/build/DialogUpgrade.h"
#include "game/build/ShopBuildRows.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/orchards/CayLauNam.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/orchards/DialogTrongCayLauNam.h"
#include "game/storage/GoodsCatalogue.h"
#include "game/ui/TimeTexts.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"

namespace game {

namespace {

// Growth time, fruit, dry leaves and experience by level.
void fillOrchard(DialogInfo& dialog, eng::Node* panel) {
  // An id without a row leaves the panel as it is.
  const CayLauNamRow* kind = DataCayLauNam::row(dialog.id);
  if (!kind) return;
  dialog.txtName->setText(QVRLanguage::mmmTranslation(kind->name));
  DialogInfo::setHeaderImage(panel, 2, kind->iconsanpham);
  for (int L = 1; L <= DialogInfo::kLevels; ++L) {
    DialogInfo::setRowText(panel, L, 1, timeText(kind->time));
    // Fruit and dry leaves grow by one a level while time and experience stay the same: a sanluong
    // of 4 gives 6 at level 3.
    DialogInfo::setRowText(panel, L, 2, DialogInfo::gainText(kind->sanluong + L - 1));
    DialogInfo::setRowText(panel, L, 3, DialogInfo::gainText(kind->slLaKho + L - 1));
    DialogInfo::setRowText(panel, L, 4, DialogInfo::gainText(kind->exp));
  }
}

ShopRow shopRow(int id) {
  // The index is not checked: the table must be loaded and id must lie below its row count.
  const CayLauNamRow& kind = DataCayLauNam::mmmGet()->data[size_t(id)];
  return producerShopRow(kind, kind.giamuavuonusd, kind.giamuavuoncoin, rowTemplate(CayLauNam::kFamily, id));
}

eng::Node* orchardOfKind(eng::Scene& scene, int kind) {
  return Manager::firstObject(scene, [kind](eng::Node& node) {
    // Nodes without a CayLauNam component never match, so the search can pass over other farm
    // objects.
    auto* orchard = node.getComponent<CayLauNam>();
    return orchard && orchard->idCay == kind;
  });
}

}  // namespace

void installOrchards(eng::Engine&) {
  registerRowTemplates(CayLauNam::kFamily, DataCayLauNam::kMaxRows, CayLauNam::mmmMake);
  registerFarmPart(DialogTrongCayLauNam::kNodeName,
                   [](eng::Scene& scene) { DialogTrongCayLauNam::mmmBuild(scene); });
  // The row count is handed over as a function, unlike the fixed kMaxRows given for the templates
  // above.
  ShopBuildRows::mmmRegister(
      ItemBuild::Loai::CayLauNam, [] { return Catalogues::mmmRowCount(CatalogueKind::CayLauNam); }, shopRow);
  GoodsCatalogue::registerTable<DataCayLauNam>(Loai::cayanqua, CatalogueKind::CayLauNam,
                                               [](const DataCayLauNam& orchards, size_t id) {
                                                 const CayLauNamRow& kind = orchards.data[id];
                                                 return GoodsRow{kind.product, kind.iconsanpham, kind.giaban};
                                               });
  DialogInfo::registerPanel(DialogInfo::Loai::caylaunam, {fillOrchard, {}});
  DialogUpgrade::registerShopRows(DialogUpgrade::Loai::vuonanqua, ItemBuild::Loai::CayLauNam);
  Manager::registerFinder(int(Loai::cayanqua), orchardOfKind);
}

}  // namespace game
