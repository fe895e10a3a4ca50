#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Renderer.h"

// The application object: launch, and the app leaving and returning to the foreground.
class AppDelegate {
 public:
  // Makes the view (window or off-screen surface) when the platform has none yet.
  using ViewFactory = std::function<std::unique_ptr<gh::Renderer>(const std::string& name)>;

  explicit AppDelegate(ViewFactory makeView = {}) : makeView_(std::move(makeView)) {}

  // False when the first screen cannot be built (the log says why); the program then ends.
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  // True once the Java side (or a signal) asked the app to end; the frame loop then ends the director.
  static bool exitRequested();
  // Safe from any thread and from a signal handler.
  static void requestExit();

 private:
  ViewFactory makeView_;
};
