// One crate at the pier: it asks for a quantity of one crop, fruit or animal product ("loaihang",
// "idhang", "slhang" + slot). Filling it pays twice the goods' sale value at once, its boat sails
// off and back, and the crate asks for something new; a crate loads again only after 105 seconds.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace eng {
class Image;
class Node;
class Scene;
class SpriteRenderer;
class Text;
}  // namespace eng

namespace game {

class Thuyen final : public eng::Behaviour {
 public:
  static constexpr float kCoolDownSeconds = 105;
  static constexpr float kUnitSeconds = 0.2f;
  static constexpr int kPayFactor = 2;

  int id = 0;
  std::string vpTha = "emoji:📦";  // the picture that flies aboard with each unit
  eng::Image* btnok = nullptr;
  eng::SpriteRenderer* thung = nullptr;
  eng::Image* icon = nullptr;
  eng::Text* txtName = nullptr;
  eng::Text* txtSL = nullptr;
  std::string thungOpen = "emoji:📦", thungLock = "emoji:🎁";
  std::string ok = "emoji:✅", unok = "emoji:⛔";
  int sl = 0, loai = 0, idvp = 0;
  bool check = false;
  int tien = 0;
  bool checkgiaoHang = false;
  int scaX = 1;

  // Crate slot at a world point, its card above it.
  static Thuyen* mmmMake(eng::Scene& scene, eng::Node* parent, int slot, eng::Vec3 at);

  Thuyen();
  void start() override;

  void Show();
  void checkSL();
  void giaoHang();
  void LoadIDNew();
  // Draws a request for slot and writes its three keys; false when no goods table has a row open.
  static bool drawRequest(eng::Scene& scene, int slot);

 private:
  eng::Routine wait();
  eng::Routine delayHieuUng(int units, std::string picture);
  int stock() const;
  eng::Vec3 at() const;

  bool redrawn_ = false;
};

}  // namespace game
