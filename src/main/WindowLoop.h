#pragma once
#include <SDL.h>

#include "main/DesktopHost.h"
#include "platform/sdl/SdlInput.h"

// Runs the game in its window until the player closes it: SDL events become touches, the back
// key, the games' keys and the app leaving or returning to the foreground, all through the host
// (so a recording sees them). The game advances in fixed 1/60 s frames, as many as the wall clock
// asks for before each picture, at most a few after a stall; with autoplay on, the screen's player
// adds its inputs before each frame.
class WindowLoop {
 public:
  WindowLoop(DesktopHost& host, SDL_Window* window) : host_(host), window_(window) {}

  // Runs until the window closes or the director ends; MAX_FRAMES > 0 stops after that many frames.
  void run(long maxFrames);

 private:
  // False when the player asked to quit.
  bool handleEvents();
  void queueInput(const gh::InputEvent& input);

  DesktopHost& host_;
  SDL_Window* window_;
};
