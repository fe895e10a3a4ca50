#pragma once

// Process-wide values shared by the screens.
extern int g_game_version;       // app version code; written into every command frame header
extern int g_game_id;            // game id; sent in the configuration request and diamond exchange
extern bool IsPause;             // a round of the circle tile screen is paused
extern bool IsPause_New;         // a round of the skinned tile screen is paused
extern bool g_is_login_success;  // the Java login succeeded
