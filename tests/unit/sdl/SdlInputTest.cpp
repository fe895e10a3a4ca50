/*
 * Feeds hand-made SDL events to SdlInput and checks the game events that come out. Helpers build
 * the events, so no window or video driver is needed. An SdlInput remembers the window size, the
 * touch in progress and keys it has swallowed, so most tests send a sequence to one object and the
 * order of their steps matters. Positions are expected in the 540x960 design area with y running
 * upwards.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"

namespace gh {
namespace {

using Kind = InputEvent::Kind;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The button mask says what is held during the move. The default keeps a drag going; passing 0
// imitates a move that arrives after a release went unseen.
SDL_Event mouseMotion(int x, int y, Uint32 buttons = SDL_BUTTON_LMASK) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = buttons;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event repeated(SDL_Keycode sym) {
  SDL_Event e = key(SDL_KEYDOWN, sym);
  e.key.repeat = 1;
  return e;
}

// The two data fields carry the new width and height for a size change and are left at 0 for
// events without any.
SDL_Event window(Uint8 event, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

TEST(SdlInputTest, MouseBecomesDesignSpaceTouches) {
  SdlInput input(270, 480);  // half the design size
  struct Step {
    SDL_Event event;
    Kind kind;
    float x, y;
  };
  // A mouse position stands for the centre of its pixel: in this half-size window (0, 0) maps to
  // 0.5 * 2 = 1 across and 960 - 1 = 959 up. The steps share one input, so the last release finds
  // no touch left to end.
  const Step steps[] = {
      {mouseMotion(10, 10), Kind::None, 0, 0},  // hovering is no touch
      {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), Kind::TouchBegan, 1, 959},
      {mouseMotion(135, 240), Kind::TouchMoved, 271, 479},
      {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), Kind::None, 0, 0},
      {mouseButton(SDL_MOUSEBUTTONUP, 269, 479), Kind::TouchEnded, 539, 1},
      {mouseButton(SDL_MOUSEBUTTONUP, 100, 100), Kind::None, 0, 0},
  };
  for (const Step& step : steps) {
    InputEvent got = input.translate(step.event);
    EXPECT_EQ(got.kind, step.kind) << "event type " << step.event.type;
    // The position is checked only for steps that yield an event.
    if (step.kind == Kind::None) continue;
    EXPECT_NEAR(got.point.x, step.x, 0.01);
    EXPECT_NEAR(got.point.y, step.y, 0.01);
  }
}

TEST(SdlInputTest, ADragMayLeaveTheWindowAndComeBack) {
  SdlInput input(540, 960);
  EXPECT_EQ(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)).kind, Kind::TouchBegan);
  EXPECT_EQ(input.translate(window(SDL_WINDOWEVENT_LEAVE)).kind, Kind::None);
  // Left of the window, yet still a move: leaving while the button is held neither ends nor
  // cancels the touch.
  EXPECT_EQ(input.translate(mouseMotion(-40, 100)).kind, Kind::TouchMoved);
  EXPECT_EQ(input.translate(mouseMotion(20, 100)).kind, Kind::TouchMoved);
  const InputEvent ended = input.translate(mouseButton(SDL_MOUSEBUTTONUP, 20, 100));
  EXPECT_EQ(ended.kind, Kind::TouchEnded);
  EXPECT_NEAR(ended.point.x, 20.5, 0.01);
  EXPECT_FALSE(input.touching());
}

// However a press ends without its release in the window, the touch is cancelled where it last
// was, once, and the next press starts a new one.
TEST(SdlInputTest, APressThatCannotEndInTheWindowIsCancelled) {
  const struct {
    const char* what;
    SDL_Event event;
  } endings[] = {
      {"release outside", mouseButton(SDL_MOUSEBUTTONUP, 600, 100)},
      {"release above", mouseButton(SDL_MOUSEBUTTONUP, 50, -1)},
      {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST)},
      {"minimised", window(SDL_WINDOWEVENT_MINIMIZED)},
      {"hidden", window(SDL_WINDOWEVENT_HIDDEN)},
      {"moved with the button up", mouseMotion(300, 300, 0)},
  };
  for (const auto& ending : endings) {
    SdlInput input(540, 960);
    input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    input.translate(mouseMotion(120, 100));
    const InputEvent cancelled = input.translate(ending.event);
    EXPECT_EQ(cancelled.kind, Kind::TouchCancelled) << ending.what;
    // The point is that of the last move, x = 120 plus half a pixel, even where the ending event
    // carries a position of its own, such as 600.
    EXPECT_NEAR(cancelled.point.x, 120.5, 0.01) << ending.what;
    EXPECT_FALSE(input.touching()) << ending.what;
    // The same ending sent twice must not cancel twice, and a release that turns up late must not
    // end a touch that is already over.
    EXPECT_EQ(input.translate(ending.event).kind, Kind::None) << ending.what;
    EXPECT_EQ(input.translate(mouseButton(SDL_MOUSEBUTTONUP, 120, 100)).kind, Kind::None) << ending.what;
    EXPECT_EQ(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 130, 100)).kind, Kind::TouchBegan)
        << ending.what;
  }
}

// The window hidden mid-press: SDL never saw the release, so it drops the next press; the pass's
// poll begins that touch instead, and SDL's release ends it.
TEST(SdlInputTest, APressSdlDropsAfterAMissedReleaseStillTouches) {
  // In the missedPress calls the first flag is the state SDL believes in and the second the
  // button's real state. After a cancel, a poll with the button up has to come before a held
  // button can count as a new press; without that step the cancelled hold would begin again by
  // itself.
  SdlInput input(540, 960);
  input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  EXPECT_EQ(input.missedPress(true, true, 100, 100).kind, Kind::None) << "an ordinary hold";
  EXPECT_EQ(input.translate(window(SDL_WINDOWEVENT_MINIMIZED)).kind, Kind::TouchCancelled);
  EXPECT_EQ(input.missedPress(true, true, 100, 100).kind, Kind::None) << "still the cancelled hold";
  EXPECT_EQ(input.missedPress(true, false, 100, 100).kind, Kind::None) << "released where SDL missed it";
  const InputEvent began = input.missedPress(true, true, 200, 300);
  EXPECT_EQ(began.kind, Kind::TouchBegan);
  EXPECT_NEAR(began.point.x, 200.5, 0.01);
  EXPECT_EQ(input.missedPress(true, true, 210, 300).kind, Kind::None) << "began once";
  EXPECT_EQ(input.translate(mouseButton(SDL_MOUSEBUTTONUP, 210, 300)).kind, Kind::TouchEnded);
  EXPECT_EQ(input.missedPress(false, false, 210, 300).kind, Kind::None);
  // With the release seen by SDL the special handling is over, so a held button is left to SDL's
  // own press event again.
  EXPECT_EQ(input.missedPress(true, true, 210, 300).kind, Kind::None) << "SDL and the button agree again";
}

// Notches come from the precise fields, so fractions survive, and a flipped direction negates both
// axes. The pointer goes through the same pixel-centre mapping as a press: (135, 0) becomes (271,
// 959).
TEST(SdlInputTest, TheWheelReportsNotchesAndThePointer) {
  SdlInput input(270, 480);
  const struct {
    float x, y;
    Uint32 direction;
    float wantX, wantY;
  } cases[] = {
      {0, 1, SDL_MOUSEWHEEL_NORMAL, 0, 1},
      {0, -0.25f, SDL_MOUSEWHEEL_NORMAL, 0, -0.25f},  // a trackpad's fraction
      {1.5f, 2, SDL_MOUSEWHEEL_FLIPPED, -1.5f, -2},   // "natural" scrolling reports turned round
  };
  for (const auto& c : cases) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = c.x;
    e.wheel.preciseY = c.y;
    e.wheel.direction = c.direction;
    e.wheel.mouseX = 135;
    e.wheel.mouseY = 0;
    const InputEvent got = input.translate(e);
    EXPECT_EQ(got.kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(got.notches.x, c.wantX);
    EXPECT_FLOAT_EQ(got.notches.y, c.wantY);
    EXPECT_NEAR(got.point.x, 271, 0.01);
    EXPECT_NEAR(got.point.y, 959, 0.01);
  }
}

// A window of another shape shows the design area as large as fits, between bars: pointer
// positions map through it and a press on a bar touches nothing.
TEST(SdlInputTest, PositionsMapThroughTheLetterbox) {
  const struct {
    int width, height;  // the window
    int x, y;           // a press
    bool touches;
    float designX, designY;
  } cases[] = {
      {1080, 960, 269, 500, false, 0, 0},  // bars left and right, 270 wide
      {1080, 960, 270, 0, true, 0.5f, 959.5f},
      {1080, 960, 809, 959, true, 539.5f, 0.5f},
      {1080, 960, 810, 500, false, 0, 0},
      {540, 1920, 100, 479, false, 0, 0},  // bars above and below, 480 high
      {540, 1920, 100, 480, true, 100.5f, 959.5f},
      {1, 1, 0, 0, true, 270, 480},  // the smallest window still maps
      {8000, 8000, 1750, 0, true, 0.06f, 959.94f},
  };
  for (const auto& c : cases) {
    SdlInput input(540, 960);
    // Starts at the design size and is resized by the event, so the mapping must follow the size
    // change and not the constructor's arguments.
    input.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED, c.width, c.height));
    const InputEvent got = input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y));
    EXPECT_EQ(got.kind, c.touches ? Kind::TouchBegan : Kind::None)
        << c.width << "x" << c.height << " at " << c.x;
    if (!c.touches) continue;
    EXPECT_NEAR(got.point.x, c.designX, 0.01) << c.width << "x" << c.height << " at " << c.x;
    EXPECT_NEAR(got.point.y, c.designY, 0.01) << c.width << "x" << c.height << " at " << c.x;
  }
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event fromTouch(SDL_Event e) {
  e.button.which = SDL_TOUCH_MOUSEID;  // the same field in the motion and wheel events
  return e;
}

// One touch at a time: the first finger; the mouse events SDL makes up from it never count, and
// the mouse and a second finger wait until it is up.
TEST(SdlInputTest, TheFirstFingerTouchesAlone) {
  // Finger 3 at (0.5, 0.25) is at window pixel (540, 240), which is 270 past the left bar and 720
  // up. No half pixel is added for fingers, whereas the mouse at the same x of 540 gives 270.5.
  // Finger 7, at x = 108, comes down on the bar and so owns no touch.
  SdlInput input(1080, 960);  // the design area at 270..810
  struct Step {
    SDL_Event event;
    Kind kind;
    float x, y;
  };
  const Step steps[] = {
      {finger(SDL_FINGERDOWN, 7, 0.1f, 0.5f), Kind::None, 0, 0},  // on the bar
      {finger(SDL_FINGERUP, 7, 0.1f, 0.5f), Kind::None, 0, 0},
      {finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f), Kind::TouchBegan, 270, 720},
      {fromTouch(mouseButton(SDL_MOUSEBUTTONDOWN, 540, 240)), Kind::None, 0, 0},
      {finger(SDL_FINGERDOWN, 4, 0.6f, 0.5f), Kind::None, 0, 0},
      {mouseButton(SDL_MOUSEBUTTONDOWN, 400, 400), Kind::None, 0, 0},
      {finger(SDL_FINGERMOTION, 4, 0.7f, 0.5f), Kind::None, 0, 0},
      {finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f), Kind::TouchMoved, 270, 480},
      {fromTouch(mouseMotion(540, 480)), Kind::None, 0, 0},
      {mouseButton(SDL_MOUSEBUTTONUP, 400, 400), Kind::None, 0, 0},
      {finger(SDL_FINGERUP, 4, 0.7f, 0.5f), Kind::None, 0, 0},
      {finger(SDL_FINGERUP, 3, 0.75f, 0.5f), Kind::TouchEnded, 540, 480},
      {fromTouch(mouseButton(SDL_MOUSEBUTTONUP, 810, 480)), Kind::None, 0, 0},
      {mouseButton(SDL_MOUSEBUTTONDOWN, 540, 480), Kind::TouchBegan, 270.5f, 479.5f},
      {finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Kind::None, 0, 0},
      {finger(SDL_FINGERUP, 5, 0.5f, 0.5f), Kind::None, 0, 0},
      {mouseButton(SDL_MOUSEBUTTONUP, 540, 480), Kind::TouchEnded, 270.5f, 479.5f},
  };
  int index = 0;
  // Ownership passes on within this run: finger 3 holds the touch until its own release, which
  // still ends it at x = 810, right on the edge of the area. Then the mouse holds it, and finger 5
  // is ignored in turn.
  for (const Step& step : steps) {
    const InputEvent got = input.translate(step.event);
    EXPECT_EQ(got.kind, step.kind) << "step " << index;
    if (step.kind != Kind::None) {
      EXPECT_NEAR(got.point.x, step.x, 0.01) << "step " << index;
      EXPECT_NEAR(got.point.y, step.y, 0.01) << "step " << index;
    }
    ++index;
  }
  EXPECT_FALSE(input.touching());
}

TEST(SdlInputTest, AFingerIsCancelledLikeTheMouse) {
  SdlInput input(540, 960);
  input.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  EXPECT_EQ(input.translate(window(SDL_WINDOWEVENT_FOCUS_LOST)).kind, Kind::TouchCancelled);
  // The finger's own release comes after the cancel and must yield nothing, as with the mouse.
  EXPECT_EQ(input.translate(finger(SDL_FINGERUP, 1, 0.5f, 0.5f)).kind, Kind::None);
}

// Back is reported when the key comes up, and Backspace and the Android back key need no press
// seen beforehand. Closing the window and SDL's quit event both end as Quit.
TEST(SdlInputTest, BackKeyOnReleaseAndCloseAsQuit) {
  SdlInput input(540, 960);
  const struct {
    SDL_Event event;
    Kind kind;
  } cases[] = {
      {key(SDL_KEYDOWN, SDLK_ESCAPE), Kind::None},     {key(SDL_KEYUP, SDLK_ESCAPE), Kind::BackKey},
      {key(SDL_KEYUP, SDLK_BACKSPACE), Kind::BackKey}, {key(SDL_KEYUP, SDLK_AC_BACK), Kind::BackKey},
      {window(SDL_WINDOWEVENT_CLOSE), Kind::Quit},
  };
  for (const auto& c : cases) EXPECT_EQ(input.translate(c.event).kind, c.kind);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(input.translate(quit).kind, Kind::Quit);
}

// F11 and Alt+Enter toggle fullscreen once per press; the game never sees those keys.
TEST(SdlInputTest, FullscreenKeys) {
  SdlInput input(540, 960);
  SDL_Event altEnter = key(SDL_KEYDOWN, SDLK_RETURN);
  altEnter.key.keysym.mod = KMOD_LALT;
  SDL_Event heldAltEnter = altEnter;
  heldAltEnter.key.repeat = 1;
  const struct {
    SDL_Event event;
    Kind kind;
  } cases[] = {
      {key(SDL_KEYDOWN, SDLK_F11), Kind::ToggleFullscreen},
      {key(SDL_KEYUP, SDLK_F11), Kind::None},
      {altEnter, Kind::ToggleFullscreen},
      {heldAltEnter, Kind::None},
      {key(SDL_KEYUP, SDLK_RETURN), Kind::None},
      {key(SDL_KEYDOWN, SDLK_RETURN), Kind::KeyPressed},
      {key(SDL_KEYUP, SDLK_RETURN), Kind::KeyReleased},
  };
  int index = 0;
  for (const auto& c : cases) EXPECT_EQ(input.translate(c.event).kind, c.kind) << "step " << index++;
}

// Auto-repeat yields nothing and leaves the symbol at 0. A release is passed on even when its
// press was not seen, as with Space and A here.
TEST(SdlInputTest, OtherKeysGoDownAndUpOnceEach) {
  SdlInput input(540, 960);
  const struct {
    SDL_Event event;
    Kind kind;
    SDL_Keycode symbol;
  } cases[] = {
      {key(SDL_KEYDOWN, SDLK_d), Kind::KeyPressed, SDLK_d},
      {repeated(SDLK_d), Kind::None, 0},
      {key(SDL_KEYUP, SDLK_d), Kind::KeyReleased, SDLK_d},
      {key(SDL_KEYDOWN, SDLK_LEFT), Kind::KeyPressed, SDLK_LEFT},
      {key(SDL_KEYUP, SDLK_SPACE), Kind::KeyReleased, SDLK_SPACE},
      {key(SDL_KEYUP, SDLK_a), Kind::KeyReleased, SDLK_a},
  };
  for (const auto& c : cases) {
    const InputEvent got = input.translate(c.event);
    EXPECT_EQ(got.kind, c.kind) << "key " << c.event.key.keysym.sym;
    EXPECT_EQ(got.keySymbol, c.symbol) << "key " << c.event.key.keysym.sym;
  }
}

}  // namespace
}  // namespace gh
