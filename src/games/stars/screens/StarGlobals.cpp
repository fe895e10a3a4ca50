/*
 * Holds the one StarGlobals, built on the first call to instance.
 */
#include "games/stars/screens/StarGlobals.h"

StarGlobals& StarGlobals::instance() {
  static StarGlobals globals;
  return globals;
}
