#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/RenderDevice.h"

// The desktop program's command line.
struct DesktopOptions {
  bool headless = false;
  bool mute = false;
  bool autoplay = false;
  std::string dataDir;
  std::string assetDir;
  std::string scriptPath;
  std::string recordPath;       // the session is written there as a scenario
  bool digest = false;          // print the digest of the end state at exit
  bool drawEveryFrame = false;  // headless too: every frame is drawn on the off-screen surface
  std::string frameTimesPath;   // each frame's time is written there
  std::optional<long> seed;
  std::optional<long> frames;
  float scale = 0;  // 0: fit the screen
  gh::WindowRenderer renderer = gh::WindowRenderer::Auto;
  std::string javaClassPath;  // the desktop Java part; empty: no Java side (offline)
  std::vector<std::string> javaOptions;

  // Parses argv; on a bad argument returns nothing and fills error.
  static std::optional<DesktopOptions> parse(int argc, char** argv, std::string& error);
  // The options, then the scenario commands.
  static std::string usage();
};
