#pragma once
#include "hall/AppDelegate.h"
#include "main/FrameTimeLog.h"
#include "main/ScenarioHost.h"
#include "main/SessionRecorder.h"
#include "platform/Node.h"

// The running program as a scenario sees it: frames of exactly 1/60 s for both the scheduler and
// the program's clock, input queued into the director (the autoplay player's too, and the window's),
// and lookups in the running scene and the persistent node.
class DesktopHost : public ScenarioHost {
 public:
  explicit DesktopHost(AppDelegate& app) : app_(app) {}

  void runFrame() override;
  bool endRequested() const override { return AppDelegate::exitRequested(); }
  void setRealtime(bool on) override { realtime_ = on; }
  void setAutoplay(bool on) override;
  void touch(TouchPhase phase, Point at) override;
  void key(gh::KeyCode key, bool pressed) override;
  void wheel(Point at, Point notches) override;
  void enterBackground() override { app_.applicationDidEnterBackground(); }
  void enterForeground() override { app_.applicationWillEnterForeground(); }
  void login(const LoginRequest& request) override;
  void recordCommand(const std::string& line) override;

  std::optional<Point> visibleNodeCentre(const std::string& name) override;
  std::optional<Point> nodePosition(const std::string& name) override;
  bool sceneIs(const std::string& name) override;
  bool nodeExists(const std::string& name) override;
  bool nodeVisible(const std::string& name) override;
  std::optional<std::string> nodeText(const std::string& name) override;
  std::string describeScene() override;
  bool saveScreenshot(const std::string& path) override;
  void markSounds() override;
  bool soundPlayed(const std::string& path) override;

  unsigned long framesRun() const { return frames_; }
  // From now on every input, frame and recorded command goes to RECORDER too (null: none).
  void setRecorder(SessionRecorder* recorder) { recorder_ = recorder; }
  // From now on each frame's time (update and drawing) goes to LOG too (null: none).
  void setFrameTimes(FrameTimeLog* log) { frameTimes_ = log; }

 private:
  // The first node of that name: running scene first, then the persistent node.
  gh::Node* find(const std::string& name, bool visibleOnly);
  // The autoplay player's inputs for this frame, queued like a person's.
  void queueAutoplayInputs();

  AppDelegate& app_;
  SessionRecorder* recorder_ = nullptr;
  FrameTimeLog* frameTimes_ = nullptr;
  bool realtime_ = false;
  double lastFrameSeconds_ = 0;
  unsigned long frames_ = 0;
};
