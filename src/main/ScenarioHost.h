#pragma once
#include <optional>
#include <string>

#include "platform/KeyCode.h"

// What a scenario can do to the running program and what it can look at. The desktop program
// implements it over the director, the node tree, the settings store and the recorded sounds.
class ScenarioHost {
 public:
  enum class TouchPhase { Down, Move, Up, Cancel };
  struct Point {
    float x = 0, y = 0;
  };
  struct LoginRequest {
    bool success = true;
    long long userId = 0;
    int diamonds = 0;
    int userType = -1;
    std::string text;
    int sexFlag = 1;
    std::string host;
    int port = -1;
  };

  virtual ~ScenarioHost() = default;

  // Runs one frame of 1/60 s (paced by the wall clock when realtime is on).
  virtual void runFrame() = 0;
  // The program was asked to end (a signal, the Java side): the scenario stops at its next line.
  virtual bool endRequested() const { return false; }
  virtual void setRealtime(bool on) = 0;
  // Lets the running screen's player choose the input of every frame.
  virtual void setAutoplay(bool on) = 0;
  // Queue one touch phase at a design point, or a key going down or up; delivered on the next frame.
  virtual void touch(TouchPhase phase, Point at) = 0;
  virtual void key(gh::KeyCode key, bool pressed) = 0;
  // NOTCHES turns of the mouse wheel (y away from the player, x to the right) with the pointer at
  // a design point: the scroll view there, if any, takes them as a short drag on the next frame.
  virtual void wheel(Point at, Point notches) = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  virtual void login(const LoginRequest& request) = 0;
  // A command that changed the program other than by input ran; a recording of the session keeps
  // its line.
  virtual void recordCommand(const std::string& line) = 0;

  // The centre of the first visible node of that name (running scene, then the persistent node).
  virtual std::optional<Point> visibleNodeCentre(const std::string& name) = 0;
  // Where the first node of that name stands in its parent, shown or not (as a layout places it).
  virtual std::optional<Point> nodePosition(const std::string& name) = 0;
  // True when the running scene or one of its direct children has that name.
  virtual bool sceneIs(const std::string& name) = 0;
  virtual bool nodeExists(const std::string& name) = 0;
  // Visible with all its ancestors.
  virtual bool nodeVisible(const std::string& name) = 0;
  // The text a text node shows; nothing when no such node or it shows no text.
  virtual std::optional<std::string> nodeText(const std::string& name) = 0;
  virtual std::string describeScene() = 0;
  virtual bool saveScreenshot(const std::string& path) = 0;
  // Sounds count from the last mark, or from the start of the program before any mark.
  virtual void markSounds() = 0;
  virtual bool soundPlayed(const std::string& path) = 0;
};
