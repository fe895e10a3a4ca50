#include "games/blocks/ElsfkGlobals.h"

ElsfkGlobals& ElsfkGlobals::instance() {
  static ElsfkGlobals globals;
  return globals;
}
