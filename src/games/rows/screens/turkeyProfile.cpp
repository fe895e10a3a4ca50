/*
 * Keeps one shared profile behind a static pointer, made and retained on first use; initStatic
 * stores the replacement before releasing the old one.
 */
#include "games/rows/screens/turkeyProfile.h"

turkeyProfile* turkeyProfile::s_pProfile = nullptr;

namespace {
turkeyProfile* held(turkeyProfile* profile) {
  profile->retain();
  return profile;
}
}  // namespace

turkeyProfile* turkeyProfile::getInstance() {
  if (!s_pProfile) s_pProfile = held(new turkeyProfile());
  return s_pProfile;
}

void turkeyProfile::initStatic() {
  turkeyProfile* old = s_pProfile;
  s_pProfile = held(new turkeyProfile());
  if (old) old->release();
}
