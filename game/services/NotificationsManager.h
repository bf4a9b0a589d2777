// The holder for local notifications: one per run, keeping a list of texts; nothing is scheduled.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace game {

class NotificationsManager final : public eng::Behaviour {
 public:
  static inline NotificationsManager* instance = nullptr;

  std::vector<std::string> lst_noti;

  void awake() override;
  void onDestroy() override;
};

}  // namespace game
