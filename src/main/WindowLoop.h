#pragma once
#include <SDL.h>

#include "app/AppDelegate.h"

// Runs the game in its window until the player closes it: SDL events become touches, the back
// key, the games' keys and the app leaving or returning to the foreground; frames are paced to the
// frame interval. With autoplay on, the screen's player adds its inputs before each frame.
class WindowLoop {
 public:
  WindowLoop(AppDelegate& app, SDL_Window* window) : app_(app), window_(window) {}

  // Runs until the window closes or the director ends; MAX_FRAMES > 0 stops after that many frames.
  void run(long maxFrames);

 private:
  // False when the player asked to quit.
  bool handleEvents();

  AppDelegate& app_;
  SDL_Window* window_;
};
