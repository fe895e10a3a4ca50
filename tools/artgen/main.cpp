// artgen ART_DIR SOURCE_ASSET_DIR OUT_DIR: draws the pictures and synthesises the sounds that the
// manifests in ART_DIR describe, into OUT_DIR; real files under SOURCE_ASSET_DIR win.
#include <cstdio>
#include <string>

#include "ArtGenerator.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: artgen ART_DIR SOURCE_ASSET_DIR OUT_DIR\n");
    return 2;
  }
  gh::art::ArtGenerator generator(argv[1], argv[2], argv[3]);
  std::string error;
  if (!generator.run(error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("artgen: %d pictures and sounds made, %d real files kept\n", generator.written(),
              generator.kept());
  return 0;
}

// fontconfig keeps its configuration cache until exit; the leak checker of sanitizer builds is
// told so (the hook is unused in other builds).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
