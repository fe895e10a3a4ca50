#pragma once
#include <cstdint>
#include <string>

// The logged-in user, as the Java side reports it.
class UserData {
 public:
  static UserData* getInstance();
  void resetData();
  // What the server or the Java side says the user holds; a negative count is held as 0, with a line.
  void setDiamonds(int diamonds);

  int64_t userId = 0;
  int goldNum = 0;  // diamonds
  int userType = -1;
  std::string userString;
  char sex = 'm';

 private:
  UserData() = default;
};
