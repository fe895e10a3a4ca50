/*
 * Keeps one user record for the process, created on first use and reset in place.
 */
#include "app/UserData.h"

UserData* UserData::getInstance() {
  static UserData* instance = new UserData();
  return instance;
}

// Assigns over the same object, so pointers from getInstance stay valid.
void UserData::resetData() { *this = UserData(); }
