/*
 * Keeps the one process-wide user record; resetData overwrites it in place, so pointers from
 * getInstance stay valid.
 */
#include "services/UserData.h"

#include "platform/Log.h"

UserData* UserData::getInstance() {
  static UserData* instance = new UserData();
  return instance;
}

void UserData::resetData() { *this = UserData(); }

void UserData::setDiamonds(int diamonds) {
  if (diamonds < 0) gh::log("UserData: %d diamonds reported; held as 0", diamonds);
  goldNum = diamonds < 0 ? 0 : diamonds;
}
