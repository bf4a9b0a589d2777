/*
 * Keeps one registry for the process and lets static callers count rows without holding it. With
 * no registry the count is 0, so a loop over the rows does not run.
 */
#include "game/core/Catalogues.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/ProcessWide.h"

namespace game {

void Catalogues::awake() {
  if (!claimProcessWide(mIns, *this)) return;
}

void Catalogues::onDestroy() {
  releaseProcessWide(mIns, *this);
}

void Catalogues::add(CatalogueKind kind, std::unique_ptr<Catalogue> catalogue) {
  catalogues_[kind] = std::move(catalogue);
}

int Catalogues::mmmRowCount(CatalogueKind kind) {
  if (!mIns) return 0;
  auto it = mIns->catalogues_.find(kind);
  return it == mIns->catalogues_.end() ? 0 : it->second->rowCount();
}

}  // namespace game
