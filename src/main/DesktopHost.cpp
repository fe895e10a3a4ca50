/*
 * Drives the app on the desktop: it runs frames of a fixed 1/60 s, feeds in touches, wheel turns,
 * keys and a login, and answers questions about the node tree and the sounds. Autoplay's choices
 * go through the same touch() and key() as outside input, so the recorder sees both. Input is only
 * queued here; runFrame() adds autoplay's share before it calls mainLoop(). The recorder and the
 * frame timer are optional and tested before each use.
 */
#include "main/DesktopHost.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "kit/AutoPlay.h"
#include "main/StateDigest.h"
#include "net/link/JavaCallbacks.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/ScrollView.h"

namespace {
constexpr int kFramesPerSecond = 60;
constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

// Milliseconds from the first frame to the end of frame N, so the clock never drifts from the
// frame count however the millisecond steps round.
int64_t millisAfterFrames(unsigned long frames) {
  // Multiplying first keeps the total exact: frames 1, 2 and 3 end at 16, 33 and 50 ms, and frame
  // 60 at 1000.
  return static_cast<int64_t>(frames) * 1000 / kFramesPerSecond;
}

double wallSeconds() {
  using namespace std::chrono;
  // A steady clock does not jump when the system time is set; only differences between two
  // readings mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Looks at a parent before its children. With visibleOnly a hidden node ends its whole branch, so
// a visible child under it is not found.
gh::Node* findFirst(gh::Node* node, const std::string& name, bool visibleOnly) {
  if (!node || (visibleOnly && !node->isVisible())) return nullptr;
  if (node->getName() == name) return node;
  for (const gh::Ptr<gh::Node>& child : node->getChildren())
    if (gh::Node* found = findFirst(child.get(), name, visibleOnly)) return found;
  return nullptr;
}

ScenarioHost::TouchPhase scenarioPhase(gh::TouchPhase phase) {
  switch (phase) {
    case gh::TouchPhase::Began:
      return ScenarioHost::TouchPhase::Down;
    case gh::TouchPhase::Moved:
      return ScenarioHost::TouchPhase::Move;
    case gh::TouchPhase::Ended:
      return ScenarioHost::TouchPhase::Up;
    case gh::TouchPhase::Cancelled:
      break;
  }
  // Cancelled leaves the switch to end here, so the function returns a value on every path.
  return ScenarioHost::TouchPhase::Cancel;
}

void describe(gh::Node* node, int depth, int maxDepth, std::string& out) {
  if (!node || depth > maxDepth) return;
  // An unnamed node prints nothing but still counts as a level, so a named child at depth 2 is
  // indented by four spaces even under an unnamed parent.
  if (!node->getName().empty())
    out += std::string(depth * 2, ' ') + node->getName() + (node->isVisible() ? "" : " (hidden)") + "\n";
  for (const gh::Ptr<gh::Node>& child : node->getChildren()) describe(child.get(), depth + 1, maxDepth, out);
}
}  // namespace

void DesktopHost::runFrame() {
  // Measured frames keep a window's pace while pictures are decoded ahead, so that the decoding
  // gets the time it would get between frames.
  if (realtime_ || (frameTimes_ && !gh::Director::getInstance().getTextureCache().preloadsDone())) {
    // If 10 ms have passed since the last frame, this waits about 6.7 ms more. A late frame does
    // not wait, and the time lost is not caught up, as the next wait counts from now.
    const double wait = lastFrameSeconds_ + kFrameSeconds - wallSeconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    lastFrameSeconds_ = wallSeconds();
  }
  // Comes before frameRan(), so a recording has autoplay's input ahead of the frame that handles
  // it.
  queueAutoplayInputs();
  if (recorder_) recorder_->frameRan();
  gh::Director& director = gh::Director::getInstance();
  // The step is the difference between two frame ends, 16 or 17 ms; a fixed 16 would lose 40 ms
  // every second. The clock moves before mainLoop(), so the frame's code reads the new time.
  gh::Clock::instance().advanceMillis(millisAfterFrames(frames_ + 1) - millisAfterFrames(frames_));
  ++frames_;
  // Taken after the pacing sleep and the input, so the figure covers mainLoop() alone.
  const double started = frameTimes_ ? wallSeconds() : 0;
  director.mainLoop(kFrameSeconds);
  if (frameTimes_) frameTimes_->frame(frames_, director.getRunningScene(), (wallSeconds() - started) * 1000);
}

void DesktopHost::queueAutoplayInputs() {
  AutoPlayer* player = AutoPlay::isEnabled() ? AutoPlay::current() : nullptr;
  if (!player) {
    AutoPlay::step(gh::Director::getInstance().getEventDispatcher());  // says once that none plays
    return;
  }
  std::vector<AutoPlayInput> inputs;
  player->chooseInputs(inputs);
  for (const AutoPlayInput& input : inputs) {
    // Any kind but Touch is a key, and any key kind but KeyPressed is a release.
    if (input.kind == AutoPlayInput::Kind::Touch)
      touch(scenarioPhase(input.phase), {input.at.x, input.at.y});
    else
      key(input.key, input.kind == AutoPlayInput::Kind::KeyPressed);
  }
}

void DesktopHost::setAutoplay(bool on) { AutoPlay::setEnabled(on); }

void DesktopHost::recordCommand(const std::string& line) {
  if (recorder_) recorder_->command(line);
}

void DesktopHost::touch(TouchPhase phase, Point at) {
  // Indexed by the number of the scenario's phase, so the entries must keep the order in which
  // ScenarioHost::TouchPhase declares Down, Move, Up and Cancel.
  static const gh::TouchPhase phases[] = {gh::TouchPhase::Began, gh::TouchPhase::Moved, gh::TouchPhase::Ended,
                                          gh::TouchPhase::Cancelled};
  if (recorder_) recorder_->touch(phase, at);
  gh::Director::getInstance().getEventDispatcher().queueTouch(phases[static_cast<int>(phase)],
                                                              gh::Vec2{at.x, at.y});
}

void DesktopHost::wheel(Point at, Point notches) {
  // Recorded even when nothing under the pointer takes the wheel. The touches made below go
  // straight to the dispatcher and not through touch(), so the recording holds the wheel turn
  // alone.
  if (recorder_) recorder_->wheel(at, notches);
  gh::Director& director = gh::Director::getInstance();
  const gh::Vec2 from{at.x, at.y};
  gh::ui::ScrollView* view = gh::ui::ScrollView::under(director.getNotificationNode(), from);
  if (!view) view = gh::ui::ScrollView::under(director.getRunningScene(), from);
  gh::EventDispatcher& events = director.getEventDispatcher();
  if (!view && !events.wheelListenerAt(from)) return;
  // A scroll view works out its own drag. Otherwise the drag is vertical with the sign turned: 2
  // notches in y move it by -2 * kWheelNotch.
  const gh::Vec2 drag =
      view ? view->wheelDrag({notches.x, notches.y}) : gh::Vec2{0, -notches.y * gh::Touch::kWheelNotch};
  const gh::Vec2 to{from.x + drag.x, from.y + drag.y};
  // The whole gesture is queued at once, under an id of its own that tells it from other touches.
  events.queueTouch(gh::TouchPhase::Began, from, gh::Touch::kWheelId);
  events.queueTouch(gh::TouchPhase::Moved, to, gh::Touch::kWheelId);
  events.queueTouch(gh::TouchPhase::Ended, to, gh::Touch::kWheelId);
}

void DesktopHost::key(gh::KeyCode key, bool pressed) {
  if (recorder_) recorder_->key(key, pressed);
  gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
  if (pressed)
    events.queueKeyPressed(key);
  else
    events.queueKeyReleased(key);
}

// What the Java side does at login: the user record and the server address, then the notice.
void DesktopHost::login(const LoginRequest& request) {
  gh::onJavaSetUserInfo(request.userId, request.text, request.sexFlag, request.diamonds, request.userType);
  // An empty host with a negative port means no address was given, and the entries stay as they
  // are. This and the user record come before the login callback, which may then rely on them.
  if (!request.host.empty() || request.port >= 0) gh::onJavaSetEntries(request.port, request.host);
  gh::onJavaLoginCallBack(request.success);
}

gh::Node* DesktopHost::find(const std::string& name, bool visibleOnly) {
  gh::Director& director = gh::Director::getInstance();
  // The running scene wins when both trees have a node of this name.
  if (gh::Node* found = findFirst(director.getRunningScene(), name, visibleOnly)) return found;
  return findFirst(director.getNotificationNode(), name, visibleOnly);
}

std::optional<ScenarioHost::Point> DesktopHost::visibleNodeCentre(const std::string& name) {
  gh::Node* node = find(name, true);
  if (!node) return std::nullopt;
  const gh::Size size = node->getContentSize();
  // World coordinates, so the point can be passed to touch() wherever the node sits in the tree.
  const gh::Vec2 centre = node->convertToWorldSpace(gh::Vec2{size.width / 2, size.height / 2});
  return Point{centre.x, centre.y};
}

std::optional<ScenarioHost::Point> DesktopHost::nodePosition(const std::string& name) {
  gh::Node* node = find(name, false);
  if (!node) return std::nullopt;
  // Unlike visibleNodeCentre(), this is the position within the node's parent, and hidden nodes
  // count too.
  return Point{node->getPosition().x, node->getPosition().y};
}

bool DesktopHost::sceneIs(const std::string& name) {
  gh::Scene* scene = gh::Director::getInstance().getRunningScene();
  // The name may be the scene's own or that of a child, for a screen that is a named layer in a
  // scene.
  return scene && (scene->getName() == name || scene->getChildByName(name));
}

bool DesktopHost::nodeExists(const std::string& name) { return find(name, false) != nullptr; }

bool DesktopHost::nodeVisible(const std::string& name) {
  gh::Node* node = find(name, true);
  return node && node->isVisibleWithAncestors();
}

std::optional<std::string> DesktopHost::nodeText(const std::string& name) {
  return state_digest::textShownBy(find(name, false));
}

std::string DesktopHost::describeScene() {
  std::string out = "\n";
  // Prints the scene and at most three levels below it.
  describe(gh::Director::getInstance().getRunningScene(), 0, 3, out);
  return out;
}

bool DesktopHost::saveScreenshot(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A failure here is not reported by itself; the result of saving the picture is what the caller
  // gets.
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  gh::Director& director = gh::Director::getInstance();
  if (!director.isDrawingEnabled()) director.drawFrame();  // the tree as it stands
  return director.getRenderer().saveScreenshot(path);
}

namespace {
// Null when the current engine does not record; markSounds() then does nothing and soundPlayed()
// is false for every path.
gh::RecordingAudio* recordedSounds() { return dynamic_cast<gh::RecordingAudio*>(&gh::Audio::engine()); }
}  // namespace

void DesktopHost::markSounds() {
  // Forgets what was played so far, so soundPlayed() answers for the time since the last mark.
  if (gh::RecordingAudio* recorder = recordedSounds()) recorder->clear();
}

bool DesktopHost::soundPlayed(const std::string& path) {
  const gh::RecordingAudio* recorder = recordedSounds();
  return recorder && recorder->played(path);
}
