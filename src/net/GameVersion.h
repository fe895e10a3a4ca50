#pragma once

namespace gh {

// The app's version code (20 until the launch replaces it with the Java side's). Every command frame
// created afterwards carries it in its header.
extern int g_game_version;

}  // namespace gh
