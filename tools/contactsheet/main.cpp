// contactsheet OUT.png COLUMNS PICTURE...: the pictures as one grid of captioned thumbnails.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ContactSheet.h"

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, so this check refuses that as well.
  if (argc < 4 || std::atoi(argv[2]) < 1) {
    std::fprintf(stderr, "usage: contactsheet OUT.png COLUMNS PICTURE...\n");
    return 2;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "contactsheet: SDL_ttf failed to start: %s\n", TTF_GetError());
    return 1;
  }
  SheetLayout layout;
  layout.columns = std::atoi(argv[2]);
  SDL_Surface* sheet = makeContactSheet(std::vector<std::string>(argv + 3, argv + argc), layout);
  // A null sheet has already been reported by makeContactSheet, so the message below covers only a
  // failed write.
  const bool saved = sheet && IMG_SavePNG(sheet, argv[1]) == 0;
  if (sheet && !saved) std::fprintf(stderr, "contactsheet: cannot write %s: %s\n", argv[1], IMG_GetError());
  // SDL accepts null here, so both outcomes share the clean-up.
  SDL_FreeSurface(sheet);
  TTF_Quit();
  return saved ? 0 : 1;
}
