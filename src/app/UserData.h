#pragma once
#include <cstdint>
#include <string>

// The logged-in user, as the Java side reports it.
class UserData {
 public:
  static UserData* getInstance();
  void resetData();

  int64_t userId = 0;
  int goldNum = 0;  // diamonds
  int userType = -1;
  std::string userString;
  char sex = 'm';

 private:
  UserData() = default;
};
