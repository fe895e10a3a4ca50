/*
 * Chooses between the build's assets and the installed ones, and reports whether the marker file
 * is there.
 */
#include "main/AssetFolder.h"

namespace fs = std::filesystem;

AssetFolder locateAssets(const fs::path& program, const AssetLayout& layout, const std::string& marker) {
  std::error_code error;
  const fs::path programDir = program.parent_path();
  // Compares the folders themselves, not their spelling; an error counts as not equal.
  const bool fromBuild = program.empty() || fs::equivalent(programDir, layout.buildProgramDir, error);
  AssetFolder folder;
  // From /opt/app/bin, "../share" gives /opt/app/share.
  folder.path = fromBuild ? layout.builtAssets : (programDir / layout.installedAssets).lexically_normal();
  folder.found = fs::is_regular_file(folder.path / marker, error);
  return folder;
}

fs::path runningProgram() {
#ifdef __EMSCRIPTEN__
  return {};  // the process is the JavaScript runtime, not the program
#endif
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program;
}
