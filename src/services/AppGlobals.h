#pragma once
#include "net/GameVersion.h"  // g_game_version: the app version code written into every frame header

// Process-wide values shared by the screens.
extern int g_game_id;            // game id; sent in the configuration request and diamond exchange
extern bool IsPause;             // a round of the circle tile screen is paused
extern bool IsPause_New;         // a round of the skinned tile screen is paused
extern bool g_is_login_success;  // the Java login succeeded
