#pragma once
#include <filesystem>
#include <string>

// Where the program finds its assets when no --assets names them.
struct AssetLayout {
  std::filesystem::path buildProgramDir;  // the folder the program is built in
  std::filesystem::path builtAssets;      // the build's asset folder
  std::filesystem::path installedAssets;  // as installed, relative to the program's folder
};

struct AssetFolder {
  std::filesystem::path path;
  bool found = false;  // the folder holds the marker file
};

// PROGRAM is the running program's own file, empty when unknown. A program run from the folder it
// was built in, or one that cannot know its own file (a browser has none), uses the build's assets;
// any other copy is an installed one and looks beside itself, through every symbolic link to it.
AssetFolder locateAssets(const std::filesystem::path& program, const AssetLayout& layout,
                         const std::string& marker);

// The running program's own file with every link resolved; empty where the system does not say.
std::filesystem::path runningProgram();
