#pragma once
#include <SDL.h>

#include "main/DesktopHost.h"
#include "platform/sdl/SdlInput.h"

// Runs the game in its window until the player closes it: SDL events become touches, the back
// key, the games' keys and the app leaving or returning to the foreground, all through the host
// (so a recording sees them). The game advances in fixed 1/60 s frames, as many as the wall clock
// asks for before each picture, at most a few after a stall; with autoplay on, the screen's player
// adds its inputs before each frame; each frame is drawn and shown once. One input translator
// serves the window's whole life, so a press and its release may arrive in different passes.
// A minimised or hidden window is the app in the background: no frames run, nothing is drawn and
// the loop sleeps until the window is back; the program's clock then catches up on the time away.
class WindowLoop {
 public:
  // MAX_FRAMES > 0 ends the session after that many frames.
  WindowLoop(DesktopHost& host, SDL_Window* window, long maxFrames = 0);

  // Passes until the window closes, the director ends or the frames are done.
  void run();
  // One pass: the events that came, the frames the wall clock owes and, when any ran, the picture.
  // False when the session is over. A host with its own frame clock (a browser) calls it once per
  // frame.
  bool step();
  // Seconds until the next frame is due, from the end of the last pass.
  double secondsToNextFrame() const;
  // Whether the window is minimised or hidden (the app in the background).
  bool hidden() const { return hidden_; }

 private:
  // False when the player asked to quit.
  bool handleEvents();
  void queueInput(const gh::InputEvent& input);
  // The pass's wheel turns, as one: none while the mouse is pressed, at most a few notches a pass.
  void queueWheel();
  // Follows the window into and out of the background.
  void followVisibility();
  bool framesDone() const { return maxFrames_ > 0 && frames_ >= maxFrames_; }

  DesktopHost& host_;
  SDL_Window* window_;
  gh::SdlInput input_;
  long maxFrames_;
  long frames_ = 0;
  gh::Vec2 wheelAt_, wheelNotches_;  // the pass's wheel turns so far
  double owed_ = 0;                  // game seconds the wall clock has asked for and no frame has run yet
  Uint64 last_;                      // performance counter at the last pass
  bool hidden_ = false;
  Uint64 hiddenSince_ = 0;
};
