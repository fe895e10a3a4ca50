/*
 * Sets the starting state: game 1, nothing paused, not logged in.
 */
#include "services/AppGlobals.h"

int g_game_id = 1;
bool IsPause = false;
bool IsPause_New = false;
bool g_is_login_success = false;
