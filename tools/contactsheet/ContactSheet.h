#pragma once
#include <SDL.h>

#include <string>
#include <vector>

// A grid of thumbnails, each with its caption under it, on one picture.
struct SheetLayout {
  int columns = 8;
  int thumbWidth = 180;
  int thumbHeight = 320;
  int captionHeight = 22;
  int gap = 12;
};

// The pictures as a sheet, in the given order, each thumbnail scaled to fit its cell; null with
// a message on stderr when a picture or the caption font cannot be opened.
SDL_Surface* makeContactSheet(const std::vector<std::string>& pictures, const SheetLayout& layout);

// The caption of a picture: its file name without folder and extension.
std::string captionOf(const std::string& path);
