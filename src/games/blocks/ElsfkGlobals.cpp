/*
 * Creates the shared game values on the first instance() call.
 */
#include "games/blocks/ElsfkGlobals.h"

namespace gh {

ElsfkGlobals& ElsfkGlobals::instance() {
  static ElsfkGlobals globals;
  return globals;
}

}  // namespace gh
