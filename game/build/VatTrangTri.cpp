/*
 * Makes the farm's decorations and gives the shared Placeable behaviour their prices, rewards,
 * refunds and draw order. mmmMake looks up the catalogue row for a kind and builds the picture
 * from its pieces, with one press box around them. From then on the object keeps just the row
 * number, idtrangtri, and looks the row up again whenever it needs data. A kind without a row
 * yields empty or zero values.
 */
#include "game/build/VatTrangTri.h"

#include <algorithm>
#include <vector>

#include "engine/input/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/DataTrangTri.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/Detail.h"
#include "game/world/AmbientLife.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"
#include "game/world/PlaceableTemplate.h"

namespace game {

namespace child = placeable_child;

namespace {

constexpr int kNormal = 1;
// Shrinks the press box about its centre, so pieces spanning 2 units get a box 1.7 wide and
// presses at the outer edge miss.
constexpr float kHitScale = 0.85f;

// Derives the art size from the footprint and the highest piece. A 2 by 3 footprint gives a width
// of 5 * 0.8 = 4; a piece at 0.5 that is 1.2 high gives a height of 1.7 + 0.3 = 2. With no piece
// above 0.6 the height stays 0.9.
PlaceableLook lookOf(const DecoPicture& picture) {
  PlaceableLook look;
  look.sizeX = picture.sizeX;
  look.sizeZ = picture.sizeZ;
  look.ground = "";
  // The scaffold and markers are sized from the art; the pieces stand about this high.
  float top = 0.6f;
  for (const DecoPiece& p : picture.pieces) top = std::max(top, p.at.y + p.size.y);
  look.artSize = {float(picture.sizeX + picture.sizeZ) * 0.8f, top + 0.3f};
  look.artDrop = 0.3f;
  return look;
}

// Each piece's node stands on its sorting point; its picture is drawn from `at` upward.
void addPieces(eng::Node* picture, const DecoPicture& look) {
  int n = 0;
  for (const DecoPiece& p : look.pieces) {
    eng::Node* piece = picture->createChild(std::to_string(n++));
    // The node is raised by sort and the pivot lowers the picture by as much, so the art doesn't
    // move while the node's y can serve for sorting. With at.y 0.2, sort 0.3 and height 1.2, the
    // node is at 0.5, the pivot is 0.25 and the bottom is back at 0.2. The height must not be
    // zero.
    piece->setLocalPosition({p.at.x, p.at.y + p.sort, 0});
    auto* sprite = piece->addComponent<eng::SpriteRenderer>(p.sprite);
    sprite->setSize(p.size);
    sprite->setPivot({0.5f, p.sort / p.size.y});
    sprite->setFlipX(p.flip);
  }
}

// A press on any of the pieces reaches the object; the box covers them all.
void addHitBox(eng::Node* root, eng::Node* picture, const DecoPicture& look) {
  if (look.pieces.empty()) return;
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  const eng::SpriteRenderer* front = nullptr;
  float frontY = 1e9f;
  for (size_t i = 0; i < look.pieces.size(); ++i) {
    const DecoPiece& p = look.pieces[i];
    left = std::min(left, p.at.x - p.size.x / 2);
    right = std::max(right, p.at.x + p.size.x / 2);
    bottom = std::min(bottom, p.at.y);
    top = std::max(top, p.at.y + p.size.y);
    // The piece with the lowest sorting point is the frontmost; on a tie the earlier one stays.
    if (p.at.y + p.sort < frontY) {
      frontY = p.at.y + p.sort;
      // Relies on addPieces having run first, with child i being piece i.
      front = picture->child(i)->getComponent<eng::SpriteRenderer>();
    }
  }
  eng::Vec3 origin = picture->localPosition();
  eng::Vec2 size{(right - left) * kHitScale, (top - bottom) * kHitScale};
  // The collider sits on the root while the pieces are measured inside the picture, so the
  // picture's offset is added.
  eng::Vec2 centre{origin.x + (left + right) / 2, origin.y + (bottom + top) / 2};
  auto* box = root->addComponent<eng::Collider>(eng::Collider::Shape::Box, size, centre);
  box->setSortSource(front);
  // Colliders the root already had get the same sort source, so all of them rank with the front
  // piece.
  for (const auto& c : root->components())
    if (auto* collider = dynamic_cast<eng::Collider*>(c.get())) collider->setSortSource(front);
}

}  // namespace

// Cancelling a move works in the tutorial too; a decoration's construction is never shortened.
VatTrangTri::VatTrangTri()
    : Placeable({.cancelInTutorial = true, .tutorialShortBuild = false, .missionKind = report::kTrangTri}) {}

eng::Node* VatTrangTri::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name, int kind) {
  const Trangtri* r = DataTrangTri::row(kind);
  DecoPicture picture = r ? r->trangtri : DecoPicture{};
  VatTrangTri* deco = makePlaceable<VatTrangTri>(scene, parent, name, lookOf(picture));
  deco->idtrangtri = kind;
  eng::Node* root = deco->node();
  if (eng::Node* pic = root->child(child::kPicture)) {
    addPieces(pic, picture);
    addHitBox(root, pic, picture);
    if (picture.twitch) pic->addComponent<RandomAnim>();
  }
  return root;
}

// Never negative: a decoration priced at or below the loss gives back 0. The demolition dialog and
// the payout both use this, so they agree.
int VatTrangTri::refundFor(int giamuausd) {
  return std::max(0, giamuausd - kDemolitionLoss);
}

Placeable::CatalogueRow VatTrangTri::row() const {
  const Trangtri* r = DataTrangTri::row(idtrangtri);
  if (!r) return {};
  return {r->timexay, r->giamuausd, r->giamuacoin, 0, r->iconshop};
}

std::string VatTrangTri::counterKey() const {
  return "sltrangtri" + std::to_string(idtrangtri);
}

int VatTrangTri::expOnPlacement() const {
  const Trangtri* r = DataTrangTri::row(idtrangtri);
  return r ? r->exp : 0;
}

// The payment, the count, the mission, the experience: no level keys and no workers.
void VatTrangTri::firstPlacement() {
  eng::Prefs& store = prefs();
  // The count is kept per kind, under "sltrangtri3" for kind 3.
  store.setInt(counterKey(), store.getInt(counterKey()) + 1);
  Manager& manager = *Manager::instance;
  CatalogueRow price = row();
  if (usd)
    manager.TangUsd(-price.giamuausd);
  else
    manager.TangCoin(-price.giamuacoin);
  report::built(scene(), idtrangtri, traits().missionKind);
  eng::Node* picture = node()->child(child::kPicture);
  eng::Vec3 at = picture ? picture->position() : node()->position();
  if (int exp = expOnPlacement(); exp > 0) manager.IconFlyExp(exp, at.x, at.y);
  // Written only when missing, so a value already saved for this object is kept.
  if (!store.hasKey(key("quay"))) store.setInt(key("quay"), kNormal);
  if (checkXayDung) xayDung();
}

// ---- Tap ----

void VatTrangTri::onTutorialRelease(bool tap) {
  releaseInPlay(tap);
}

void VatTrangTri::selectInDialogs() {
  if (DialogInfo::instance)
    DialogInfo::instance->SelectOB(node()->name(), int(DialogInfo::Loai::trangtri), idtrangtri);
}

void VatTrangTri::onTap() {
  const Trangtri* r = DataTrangTri::row(idtrangtri);
  if (Detail::instance && r)
    Detail::instance->Open(QVRLanguage::mmmTranslation(r->name), false, 1, node()->name());
}

// ---- Demolition ----

void VatTrangTri::refundDemolition() {
  // Paid in dollars from the dollar price, even when the decoration was bought with coins.
  Manager::instance->TangUsd(refundFor(row().giamuausd));
}

DialogPhaHuy::ThongTin VatTrangTri::demolitionInfo() const {
  CatalogueRow price = row();
  return {DialogPhaHuy::Loai::trangtri, price.iconshop, refundFor(price.giamuausd), 0};
}

// ---- Draw order ----

void VatTrangTri::SetOder() {
  eng::Node* picture = node()->child(child::kPicture);
  if (!picture) return;
  // A picture with a sprite of its own is ordered as a whole, and its children are left alone.
  if (auto* own = picture->getComponent<eng::SpriteRenderer>()) {
    own->setSortingLayer(eng::SortingLayer::Default);
    own->setSortingOrder(drawOrder(picture->position().y));
    return;
  }
  // Otherwise each piece is ordered by its own sorting point, so something can stand behind one
  // piece and in front of another.
  for (const auto& piece : picture->children())
    if (auto* sprite = piece->getComponent<eng::SpriteRenderer>()) {
      sprite->setSortingLayer(eng::SortingLayer::Default);
      sprite->setSortingOrder(drawOrder(piece->position().y));
    }
}

}  // namespace game
