#include "net/GameVersion.h"

namespace gh {

int g_game_version = 20;

}  // namespace gh
