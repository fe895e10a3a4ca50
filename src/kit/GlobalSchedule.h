#pragma once
#include "platform/Node.h"

// The per-frame global tick that drives the hall-server link. A node outside every screen that
// counts as running, so its callback runs every frame whatever screen is shown.
class GlobalSchedule : public gh::Node {
 public:
  static GlobalSchedule* m_pSchedule;

  // Creates the one instance; both arguments are ignored.
  static GlobalSchedule* startSchedule(float, float);
  static void globalUpdate(float dt);

  GlobalSchedule();
  ~GlobalSchedule() override;
};
