#include "platform/Director.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/NullRenderer.h"
#include "platform/SettingsStore.h"

namespace gh {

namespace {
// What a frame may spend making textures of pictures decoded ahead.
constexpr double kPreloadSecondsPerFrame = 0.0015;
}  // namespace

Director& Director::getInstance() {
  // Never destroyed: nodes released during exit still find their scheduler and dispatcher.
  static Director* director = new Director;
  return *director;
}

// The texture cache takes a raw pointer to the renderer, so renderer_ must be initialised before
// textures_.
Director::Director()
    : renderer_(std::make_unique<NullRenderer>()),
      textures_(std::make_unique<TextureCache>(renderer_.get())),
      scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {
  scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); }, actionManager_.get(),
                             Scheduler::kSystemPriority);
  dispatcher_->setRootsProvider([this] {
    std::vector<Node*> roots;
    if (running_ && !fade_.active) roots.push_back(running_.get());
    if (notificationNode_) roots.push_back(notificationNode_.get());
    return roots;
  });
}

void Director::runWithScene(Ptr<Scene> scene) {
  if (!scene) return;
  if (running_) return replaceScene(std::move(scene));
  ended_ = false;
  // Set before onEnter, so that the scene already finds itself as the running one while it enters.
  running_ = std::move(scene);
  running_->onEnter();
}

void Director::replaceScene(Ptr<Scene> scene, float fadeSeconds, Color3B fadeColor) {
  if (!scene) return;
  if (!running_) return runWithScene(std::move(scene));
  if (fadeSeconds > 0) {
    // A fade replaces a plain switch that is still waiting.
    next_ = nullptr;
    fade_ = {true, false, fadeSeconds, 0, fadeColor, std::move(scene)};
    return;
  }
  next_ = std::move(scene);
}

void Director::switchScene() {
  // Emptied before the new scene enters, so that a plain replaceScene called from its onEnter
  // stays in next_ for the next frame.
  Ptr<Scene> incoming = std::move(next_);
  if (running_) {
    // Keeps the old scene alive through onExit and cleanup, then lets go of it before the new one
    // enters.
    Ptr<Scene> outgoing = std::move(running_);
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
  }
  running_ = std::move(incoming);
  // A screen's slow motion or fast forward ends with the screen.
  scheduler_->setTimeScale(1.0f);
  if (running_ && !running_->isRunning()) running_->onEnter();
}

void Director::setNotificationNode(Ptr<Node> node) {
  // Setting the same node again must not make it exit and enter.
  if (node == notificationNode_) return;
  Ptr<Node> old = std::move(notificationNode_);
  if (old) {
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  notificationNode_ = std::move(node);
  if (notificationNode_ && !notificationNode_->isRunning()) notificationNode_->onEnter();
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
  if (running_ || notificationNode_)
    gh::log("Director: renderer replaced while nodes hold textures of the old one");
  renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
  // The cache holds a plain pointer, so it has to be told whenever the renderer changes.
  textures_->setRenderer(renderer_.get());
}

void Director::mainLoop(float dt) {
  if (ended_ || !animating_) return;
  inFrame_ = true;
  SettingsStore::beginFrame();
  if (next_) switchScene();
  if (fade_.active) {
    dispatcher_->discardQueued();
    advanceFade(dt);
  } else {
    dispatcher_->deliverQueued();
  }
  scheduler_->update(dt);
  SettingsStore::endFrame();
  if (drawingEnabled_) drawFrame();
  textures_->finishPreloads(kPreloadSecondsPerFrame);
  ++frames_;
  inFrame_ = false;
  if (endRequested_) purge();
}

void Director::advanceFade(float dt) {
  fade_.elapsed += dt;
  // A 1 second fade in frames of 0.25 switches at 0.5 and ends at 1. The switched flag stops later
  // frames from switching again, and a frame longer than the whole fade switches and ends it in
  // one call.
  if (!fade_.switched && fade_.elapsed * 2 >= fade_.duration) {
    fade_.switched = true;
    next_ = std::move(fade_.incoming);
    switchScene();
  }
  if (fade_.elapsed >= fade_.duration) fade_ = {};
}

void Director::drawFrame() {
  Renderer& renderer = *renderer_;
  renderer.beginFrame(clearColor_);
  const Affine identity;
  if (running_) running_->visit(renderer, identity);
  if (notificationNode_) notificationNode_->visit(renderer, identity);
  if (fade_.active && fade_.duration > 0) {
    // Up to full colour at the midpoint, then back down.
    const float half = fade_.duration / 2;
    // In a 1 second fade, t is 0.5 both at 0.25 and at 0.75, giving alpha 127.
    const float t = fade_.elapsed < half ? fade_.elapsed / half : (fade_.duration - fade_.elapsed) / half;
    const auto alpha = static_cast<uint8_t>(255 * std::clamp(t, 0.0f, 1.0f));
    const Size size = getVisibleSize();
    renderer.fillRect({0, 0, size.width, size.height}, identity,
                      {fade_.color.r, fade_.color.g, fade_.color.b, alpha});
  }
  renderer.endFrame();
}

void Director::end() {
  if (inFrame_) {
    endRequested_ = true;
    return;
  }
  purge();
}

void Director::purge() {
  endRequested_ = false;
  ended_ = true;
  // Scenes still waiting here or in next_ are dropped without entering.
  fade_ = {};
  next_ = nullptr;
  setNotificationNode(nullptr);
  if (running_) {
    Ptr<Scene> outgoing = std::move(running_);
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
  }
  // The services are emptied only after the nodes have exited, since exit and cleanup code may
  // still use them.
  dispatcher_->discardQueued();
  dispatcher_->removeAllEventListeners();
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  scheduler_->resumeTarget(actionManager_.get());  // in case everything was paused
  scheduler_->setTimeScale(1.0f);
  textures_->clear();
  // Otherwise a stopped animation would keep a later runWithScene from getting any frames.
  animating_ = true;
}

}  // namespace gh
