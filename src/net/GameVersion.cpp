#include "net/GameVersion.h"

int g_game_version = 20;
