#include "kit/GlobalSchedule.h"

#include "net/link/CGameNetBean.h"

GlobalSchedule* GlobalSchedule::m_pSchedule = nullptr;

namespace {
constexpr const char* kTickKey = "globalUpdate";
}

GlobalSchedule* GlobalSchedule::startSchedule(float, float) {
  if (!m_pSchedule) {
    m_pSchedule = new GlobalSchedule();
    m_pSchedule->retain();  // never part of a screen: the tick owns itself until the process ends
  } else if (!m_pSchedule->isScheduled(kTickKey)) {
    m_pSchedule->schedule([](float dt) { globalUpdate(dt); }, kTickKey);  // the director was reset
  }
  return m_pSchedule;
}

GlobalSchedule::GlobalSchedule() {
  onEnter();
  schedule([](float dt) { globalUpdate(dt); }, kTickKey);
}

GlobalSchedule::~GlobalSchedule() {
  unschedule(kTickKey);
  if (m_pSchedule == this) m_pSchedule = nullptr;
}

void GlobalSchedule::globalUpdate(float) { gh::CGameNetBean::getInstance()->drive(); }
