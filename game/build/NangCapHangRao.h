// The farm's gate, standing in the gap of the start land's fence. From level 10 a tap offers the
// fence upgrade; once bought ("hangrao" 1) the gate and every parcel's fence show their new look.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "game/core/Names.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class NangCapHangRao final : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = names::kNangCapHangRao;
  static constexpr int kLevel = 10;

  std::string congNew = "shape:gate2";  // the upgraded gate

  // Stands the gate in the first gap of a parcel's fence; nothing when no parcel has one.
  static NangCapHangRao* mmmBuild(eng::Scene& scene);

  NangCapHangRao();

  void nangcap();
  bool upgraded() const;

  void start() override;
  void onPointerUp(const eng::PointerEvent& e) override;
};

}  // namespace game
