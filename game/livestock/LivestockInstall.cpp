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

std::string plus(int n) {
  return "+" + std::to_string(n);
}

void setText(eng::Node* panel, int level, int t, const std::string& text) {
  if (eng::Text* cell = DialogInfo::rowText(panel, level, t)) cell->setText(text);
}

// Feed per meal, meal time, products, manure and experience by level.
void fillPen(DialogInfo& dialog, eng::Node* panel) {
  const VatNuoi* kind = DataVatNuoi::row(dialog.id);
  if (!kind) return;
  dialog.txtName->setText(QVRLanguage::mmmTranslation(kind->name));
  DialogInfo::setHeaderImage(panel, 1, kind->iconThucAn);
  DialogInfo::setHeaderImage(panel, 3, kind->iconsanpham);
  for (int L = 1; L <= DialogInfo::kLevels; ++L) {
    setText(panel, L, 1, "-" + std::to_string(DataVatNuoi::kMealFeed));
    setText(panel, L, 2, timeText(kind->time));
    setText(panel, L, 3, plus(kind->sanluong + L - 1));
    setText(panel, L, 4, plus(kind->sanluongphan + L - 1));
    setText(panel, L, 5, plus(kind->exp));
  }
}

ShopRow shopRow(int id) {
  const VatNuoi& kind = DataVatNuoi::mmmGet()->data[size_t(id)];
  ShopRow row;
  row.name = kind.name;
  row.capmo = kind.capmo;
  row.timexay = kind.timexay;
  row.giamuausd = kind.giamuausd;
  row.giamuacoin = kind.giamuacoin;
  row.congnhan = kind.congnhan;
  row.iconshop = kind.iconshop;
  row.templateKind = rowTemplate(ChuongVatNuoi::kFamily, id);
  row.products = {kind.iconsanpham};
  return row;
}

// Any pen of the kind makes its product.
eng::Node* penOfKind(eng::Scene& scene, int kind) {
  eng::Node* found = nullptr;
  scene.visit(
      [&found, kind](eng::Node& node) {
        auto* pen = found ? nullptr : node.getComponent<ChuongVatNuoi>();
        if (pen && pen->idchuong == kind) found = &node;
      },
      true);
  return found;
}

}  // namespace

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
  for (int kind = 0; kind < DataVatNuoi::kMaxRows; ++kind)
    registerTemplate(rowTemplate(ChuongVatNuoi::kFamily, kind),
                     [kind](eng::Scene& scene, eng::Node* parent, const std::string& name) {
                       return ChuongVatNuoi::mmmMake(scene, parent, name, kind);
                     });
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
  DialogUpgrade::registerRows(
      DialogUpgrade::Loai::chuongvatnuoi, [](int id) -> std::optional<DialogUpgrade::Row> {
        const VatNuoi* kind = DataVatNuoi::row(id);
        if (!kind) return std::nullopt;
        return DialogUpgrade::Row{kind->iconshop, kind->giamuacoin, kind->giamuausd, kind->timexay};
      });
  Manager::registerFinder(int(Loai::spvatnuoi), penOfKind);
}

}  // namespace game
