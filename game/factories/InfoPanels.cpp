/*
 * Supplies the info dialog with a fill function for each of three kinds: plots, small houses and
 * factories. The filler reads the dialog's current selection, looks up its catalogue row, then
 * writes the name and one table row per level. Plots and factories also supply a function that
 * counts their entries. The fillers keep no state, so the dialog's fields alone decide what is
 * shown.
 */
#include "game/factories/InfoPanels.h"

#include <string>

#include "engine/ui/text.h"
#include "game/build/DataCongTrinh.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/ui/TimeTexts.h"
#include "game/world/DialogTimeXay.h"

namespace game {

namespace {

constexpr int kHouseWorkers = 8, kHouseWorkersPerLevel = 4;
// Matches NhaMay::kSecondsPerLevel; change both together, or the table and the real production
// times drift apart.
constexpr int kFactorySecondsPerLevel = 10;

// The crop planted on the plot, or the one browsed to: seed price, growth time, yield by level, experience.
void fillField(DialogInfo& dialog, eng::Node* panel) {
  // An id without a catalogue row leaves the panel's texts as they were.
  const NongSan* crop = DataNongSan::row(dialog.id);
  if (!crop) return;
  dialog.txtName->setText(QVRLanguage::mmmTranslation(crop->name));
  DialogInfo::setHeaderImage(panel, 1, crop->iconShop);
  DialogInfo::setHeaderImage(panel, 2, crop->iconShop);
  for (int L = 1; L <= DialogInfo::kLevels; ++L) {
    DialogInfo::setRowText(panel, L, 1, "-" + std::to_string(crop->giamua));
    DialogInfo::setRowText(panel, L, 2, timeText(crop->time));
    // Only the yield grows with level, by one each: a base of 4 reads 4, 5, 6 from level 1 on.
    DialogInfo::setRowText(panel, L, 3, DialogInfo::gainText(crop->sanluong + L - 1));
    DialogInfo::setRowText(panel, L, 4, DialogInfo::gainText(crop->exp));
  }
}

void fillHouse(DialogInfo& dialog, eng::Node* panel) {
  // The house row is fixed, so dialog.id plays no part here, and the worker figures are written
  // even without a catalogue row. Level 2 gives 8 + 4 = 12.
  if (const DataCongTrinh::CongTrinh* house = DataCongTrinh::row(DataCongTrinh::kSmallHouse))
    dialog.txtName->setText(QVRLanguage::mmmTranslation(house->name));
  for (int L = 1; L <= DialogInfo::kLevels; ++L)
    DialogInfo::setRowText(panel, L, 1, std::to_string(kHouseWorkers + kHouseWorkersPerLevel * (L - 1)));
}

const DataCongTrinh::VatPham* recipeOf(const DialogInfo& dialog) {
  const DataCongTrinh::CongTrinh* factory = DataCongTrinh::row(dialog.id);
  // The index is checked against this factory's own recipes, as their number can differ between
  // rows.
  if (!factory || dialog.idspNhaMay < 0 || dialog.idspNhaMay >= int(factory->vp.size())) return nullptr;
  return &factory->vp[size_t(dialog.idspNhaMay)];
}

// Each factory level makes the recipe 10 s faster.
void fillFactory(DialogInfo& dialog, eng::Node* panel) {
  const DataCongTrinh::VatPham* recipe = recipeOf(dialog);
  if (!recipe) return;
  dialog.txtName->setText(QVRLanguage::mmmTranslation(recipe->namevp));
  DialogInfo::setHeaderImage(panel, 2, recipe->iconOpen);
  for (int L = 1; L <= DialogInfo::kLevels; ++L) {
    // Level 1 shows the catalogue time unchanged: a 60 s recipe reads 60 s, then 50 s at level 2.
    DialogInfo::setRowText(panel, L, 1, timeText(recipe->timesanxuat - kFactorySecondsPerLevel * (L - 1)));
    DialogInfo::setRowText(panel, L, 2, DialogInfo::gainText(recipe->sanluong));
    DialogInfo::setRowText(panel, L, 3, DialogInfo::gainText(recipe->exp));
  }
}

int recipeCount(const DialogInfo& dialog) {
  const DataCongTrinh::CongTrinh* factory = DataCongTrinh::row(dialog.id);
  return factory ? int(factory->vp.size()) : 0;
}

}  // namespace

void registerInfoPanels() {
  // The plot counter spans the whole crop catalogue, while recipeCount covers one factory, because
  // there dialog.id picks the building and idspNhaMay the recipe.
  DialogInfo::registerPanel(DialogInfo::Loai::odat, {fillField, [](const DialogInfo&) {
                                                       return Catalogues::mmmRowCount(CatalogueKind::NongSan);
                                                     }});
  DialogInfo::registerPanel(DialogInfo::Loai::nhadan, {fillHouse, {}});
  DialogInfo::registerPanel(DialogInfo::Loai::nhamay, {fillFactory, recipeCount});
}

}  // namespace game
