#include "game/orders/XeVang.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/meta/btnSetting.h"
#include "game/orders/ControlXe.h"
#include "game/ui/Effects.h"
#include "game/world/Manager.h"
#include "game/world/RecieveCoin.h"
#include "game/world/TutorialSteps.h"

namespace game {

XeVang::XeVang() {
  registerOperation("mmmCollect", &XeVang::mmmCollect);
}

void XeVang::awake() {
  mIns = this;
}

void XeVang::onDestroy() {
  if (mIns == this) mIns = nullptr;
}

// The reward is credited the moment the truck is collected, and its saved trip ends with it: the
// flying icons only show it, so leaving the game while they fly loses nothing and pays nothing twice.
void XeVang::mmmCollect() {
  ControlXe* truck = ControlXe::instance;
  Manager* manager = Manager::instance;
  if (!truck || !manager || !node()->activeInHierarchy()) return;
  eng::Vec3 at = node()->position();
  int usd = truck->usd, coin = truck->coin, exp = truck->exp;
  bool tutorial = shop_tutorial::running();
  truck->thuTien();
  manager->IconFlyPaid(RecieveCoin::kExp, exp, at.x, at.y);
  if (usd != 0)
    manager->IconFlyPaid(RecieveCoin::kUsd, usd, at.x, at.y);
  else
    manager->IconFlyPaid(RecieveCoin::kCoin, coin, at.x, at.y);
  if (usd != 0)
    manager->TangUsd(usd);
  else
    manager->TangCoin(coin);
  manager->TangKinhNghiem(exp);
  if (tutorial) manager->node()->send("XongHuongDan");
  effects::burst(scene(), fx, at, kEffectSeconds);
  if (btnSetting::instance) btnSetting::instance->thuHoach();
}

}  // namespace game
