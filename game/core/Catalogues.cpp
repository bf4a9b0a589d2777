#include "game/core/Catalogues.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace game {

void Catalogues::awake() {
  if (mIns && mIns != this) {
    node()->destroy();
    return;
  }
  mIns = this;
  scene().keepAcrossLoads(node());
}

void Catalogues::onDestroy() {
  if (mIns == this) mIns = nullptr;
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
