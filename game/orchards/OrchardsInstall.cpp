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

std::string plus(int n) {
  return "+" + std::to_string(n);
}

void setText(eng::Node* panel, int level, int t, const std::string& text) {
  if (eng::Text* cell = DialogInfo::rowText(panel, level, t)) cell->setText(text);
}

// Growth time, fruit, dry leaves and experience by level.
void fillOrchard(DialogInfo& dialog, eng::Node* panel) {
  const CayLauNamRow* kind = DataCayLauNam::row(dialog.id);
  if (!kind) return;
  dialog.txtName->setText(QVRLanguage::mmmTranslation(kind->name));
  DialogInfo::setHeaderImage(panel, 2, kind->iconsanpham);
  for (int L = 1; L <= DialogInfo::kLevels; ++L) {
    setText(panel, L, 1, timeText(kind->time));
    setText(panel, L, 2, plus(kind->sanluong + L - 1));
    setText(panel, L, 3, plus(kind->slLaKho + L - 1));
    setText(panel, L, 4, plus(kind->exp));
  }
}

ShopRow shopRow(int id) {
  const CayLauNamRow& kind = DataCayLauNam::mmmGet()->data[size_t(id)];
  ShopRow row;
  row.name = kind.name;
  row.capmo = kind.capmo;
  row.timexay = kind.timexay;
  row.giamuausd = kind.giamuavuonusd;
  row.giamuacoin = kind.giamuavuoncoin;
  row.congnhan = kind.congnhan;
  row.iconshop = kind.iconshop;
  row.templateKind = rowTemplate(CayLauNam::kFamily, id);
  row.products = {kind.iconsanpham};
  return row;
}

eng::Node* orchardOfKind(eng::Scene& scene, int kind) {
  eng::Node* found = nullptr;
  scene.visit(
      [&found, kind](eng::Node& node) {
        auto* orchard = found ? nullptr : node.getComponent<CayLauNam>();
        if (orchard && orchard->idCay == kind) found = &node;
      },
      true);
  return found;
}

}  // namespace

void installOrchards(eng::Engine&) {
  for (int kind = 0; kind < DataCayLauNam::kMaxRows; ++kind)
    registerTemplate(rowTemplate(CayLauNam::kFamily, kind),
                     [kind](eng::Scene& scene, eng::Node* parent, const std::string& name) {
                       return CayLauNam::mmmMake(scene, parent, name, kind);
                     });
  registerFarmPart(DialogTrongCayLauNam::kNodeName,
                   [](eng::Scene& scene) { DialogTrongCayLauNam::mmmBuild(scene); });
  ShopBuildRows::mmmRegister(
      ItemBuild::Loai::CayLauNam, [] { return Catalogues::mmmRowCount(CatalogueKind::CayLauNam); }, shopRow);
  GoodsCatalogue::registerTable<DataCayLauNam>(Loai::cayanqua, CatalogueKind::CayLauNam,
                                               [](const DataCayLauNam& orchards, size_t id) {
                                                 const CayLauNamRow& kind = orchards.data[id];
                                                 return GoodsRow{kind.product, kind.iconsanpham, kind.giaban};
                                               });
  DialogInfo::registerPanel(DialogInfo::Loai::caylaunam, {fillOrchard, {}});
  DialogUpgrade::registerRows(
      DialogUpgrade::Loai::vuonanqua, [](int id) -> std::optional<DialogUpgrade::Row> {
        const CayLauNamRow* kind = DataCayLauNam::row(id);
        if (!kind) return std::nullopt;
        return DialogUpgrade::Row{kind->iconshop, kind->giamuavuoncoin, kind->giamuavuonusd, kind->timexay};
      });
  Manager::registerFinder(int(Loai::cayanqua), orchardOfKind);
}

}  // namespace game
