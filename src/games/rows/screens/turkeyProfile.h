#pragma once
#include "platform/Ref.h"

// The level chosen in the hall (0 when made); the game screen plays level 1 + this.
class turkeyProfile : public gh::Ref {
 public:
  static turkeyProfile* s_pProfile;

  static turkeyProfile* getInstance();
  // Replaces the profile by a new one at level 0.
  static void initStatic();

  int getSeleLevelID() const { return seleLevelID_; }
  void setSeleLevelID(int level) { seleLevelID_ = level; }

 private:
  int seleLevelID_ = 0;
};
