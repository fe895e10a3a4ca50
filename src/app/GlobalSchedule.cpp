#include "app/GlobalSchedule.h"

GlobalSchedule* GlobalSchedule::m_pSchedule = nullptr;

GlobalSchedule* GlobalSchedule::startSchedule(float, float) {
  if (!m_pSchedule) {
    m_pSchedule = new GlobalSchedule();
    m_pSchedule->retain();  // never part of a screen: the tick owns itself until the process ends
  }
  return m_pSchedule;
}

GlobalSchedule::GlobalSchedule() {
  onEnter();
  schedule([](float dt) { globalUpdate(dt); }, "globalUpdate");
}

GlobalSchedule::~GlobalSchedule() {
  unschedule("globalUpdate");
  if (m_pSchedule == this) m_pSchedule = nullptr;
}

void GlobalSchedule::globalUpdate(float) {}
