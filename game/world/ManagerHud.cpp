// Manager: the HUD refresh, notices, item animations, the boost effect and the HUD buttons.
#include <algorithm>
#include <string>

#include "engine/anim/self_destroy.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/DailyData.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"

namespace game {

namespace {

constexpr float kNoticeSeconds = 1.1f;

// A label that is not bound is skipped, so a HUD lacking some labels still refreshes the rest.
void setNumber(eng::Text* text, int value) {
  if (text) text->setText(std::to_string(value));
}

}  // namespace

// Recomputes the whole HUD from the player's amounts and keeps nothing between calls, so it can
// run after any change and as often as needed.
void Manager::mmmUIText(const eng::Arg&) {
  PlayerInfo* player = GameData::mPlayer();
  auto amount = [player](Items kind) { return player ? player->mmmItemGetAmount(kind) : 0; };
  // A gain raises one level at most, so a surplus can outrun the new requirement until the next
  // gain: the bar then reads full, never past its end.
  int expMax = std::max(amount(Items::KinhNghiemMax), 0);
  // The clamp needs an upper bound no lower than 0, which is why the requirement is floored first.
  // With 120 experience against 100, the text reads 100/100 and the bar is full.
  int exp = std::clamp(amount(Items::KinhNghiem), 0, expMax);
  setNumber(hud.txtCoin, amount(Items::Coin));
  setNumber(hud.txtUsd, amount(Items::Usd));
  if (hud.txtExp) hud.txtExp->setText(std::to_string(exp) + "/" + std::to_string(expMax));
  // A requirement of 0 shows an empty bar instead of dividing by zero.
  if (hud.imgExp) hud.imgExp->setFillAmount(expMax != 0 ? float(exp) / float(expMax) : 0.f);
  setNumber(hud.txtLevel, amount(Items::Level));
  setNumber(hud.txtCongNhan, amount(Items::Congnhan));
  // Without a player the labels above read 0, and the buttons below keep their present state.
  if (!player) return;
  int level = amount(Items::Level);
  // The storage button appears from level 2, the daily and online ones from level 3.
  if (hud.mGo_KhoBtn) hud.mGo_KhoBtn->setActive(level > 1);
  if (hud.mGo_Daily) hud.mGo_Daily->setActive(level > 2);
  if (hud.mGO_Online) hud.mGO_Online->setActive(level > 2);
  if (hud.mGO_DailyNoti) hud.mGO_DailyNoti->setActive(DailyData::isNotice());
}

// --- notices and effects ----------------------------------------------------------------------

void Manager::ThongBaoCanvas(const std::string& text) {
  // Without a camera the notice falls back to the world origin.
  eng::Node* camera = cameraNode();
  eng::Vec3 at = camera ? camera->position() : eng::Vec3{};
  // Sorting order 101 draws this notice above those of ThongBao, which use 10.
  showNotice(text, {at.x, at.y, 0}, 101);
}

void Manager::ThongBao(const std::string& text, float px, float py) {
  showNotice(text, {px, py, 0}, 10);
}

// The text sits under the template's first child, so that child must exist. The notice removes
// itself after kNoticeSeconds and callers keep no handle to it.
void Manager::showNotice(const std::string& text, eng::Vec3 at, int sortingOrder) {
  eng::Node* notice = instantiateAt("thongBao", scene(), nullptr, "thongBao", at);
  if (!notice) return;
  if (auto* canvas = notice->getComponent<eng::Canvas>()) canvas->setSortingOrder(sortingOrder);
  if (auto* label = notice->child(0)->getComponentInChildren<eng::Text>(true)) label->setText(text);
  notice->addComponent<eng::SelfDestroy>(kNoticeSeconds);
}

// The kind serves as both template name and node name. An empty sprite keeps the template's own
// picture, as buff relies on.
void Manager::spawnEffect(const char* kind, const std::string& sprite, eng::Vec3 at, float seconds) {
  eng::Node* effect = instantiateAt(kind, scene(), nullptr, kind, at);
  if (!effect) return;
  if (!sprite.empty())
    if (auto* picture = effect->child(0)->getComponent<eng::SpriteRenderer>()) picture->setSprite(sprite);
  effect->addComponent<eng::SelfDestroy>(seconds);
}

void Manager::SinhAnimThuNho(const std::string& sprite, float px, float py) {
  spawnEffect("animThuNho", sprite, {px, py, 0}, 0.8f);
}

void Manager::SinhAnimNongSan(const std::string& sprite, float px, float py) {
  spawnEffect("animnongsan", sprite, {px, py, 0}, 0.4f);
}

void Manager::buff(float px, float py, float pz) {
  spawnEffect("Buff", "", {px, py, pz}, 2.f);
}

// --- HUD buttons ------------------------------------------------------------------------------

void Manager::tatButton() {
  // Hides by scale rather than by the active flag, which mmmUIText sets on some HUD nodes, so
  // neither undoes the other.
  for (eng::Node* button : hud.mangButtonOff) button->setLocalScale({0, 0, 0});
}

void Manager::batButton() {
  // Sets full scale whatever the scale was before, so buttons in this list have to be authored at
  // scale 1.
  for (eng::Node* button : hud.mangButtonOff) button->setLocalScale({1, 1, 1});
}

void Manager::btnNext() {
  if (hud.scrol) hud.scrol->setLocalPosition(hud.scrol->localPosition() + eng::Vec3{20, 0, 0});
}

void Manager::btnPre() {
  if (hud.scrol) hud.scrol->setLocalPosition(hud.scrol->localPosition() - eng::Vec3{20, 0, 0});
}

void Manager::btnHome() {
  // During the tutorial the camera stays where it is and a notice is shown instead.
  if (tutorialRunning()) {
    ThongBaoCanvas(QVRLanguage::mmmTranslation("tutorial1"));
    return;
  }
  if (eng::Node* house = scene().find("MainHouse")) MoveCam(house->position().x, house->position().y);
}

}  // namespace game
