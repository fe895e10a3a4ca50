#pragma once
#include <memory>

#include "platform/ActionManager.h"
#include "platform/EventDispatcher.h"
#include "platform/Ptr.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/TextureCache.h"

namespace gh {

// Owns the running scene and runs the frame loop. mainLoop(dt) runs exactly one frame:
//   0. a scene switch asked for by replaceScene takes effect: the old scene exits (its whole tree)
//      and is cleaned up before the new one enters, so what a screen starts on enter (its music)
//      is never undone by the screen it replaces;
//   1. queued input is delivered (touches, keys);
//   2. the scheduler runs its updates, timers and the actions with dt x time scale;
//   3. the running scene is drawn, then the persistent (notification) node on top (unless drawing is
//      off: a headless host draws only when it wants a picture).
// While animation is stopped (the app is in the background) a frame does nothing.
class Director {
 public:
  static Director& getInstance();

  // Starts the first scene at once (it enters now); with a scene running it acts as replaceScene.
  void runWithScene(Ptr<Scene> scene);
  // Switches at the start of the next frame; fadeSeconds > 0 fades through colour (input is ignored
  // meanwhile, the new scene enters at the midpoint). Either way the old scene exits first.
  void replaceScene(Ptr<Scene> scene, float fadeSeconds = 0, Color3B fadeColor = {0, 0, 0});
  Scene* getRunningScene() const { return running_.get(); }
  bool isSwitchingScene() const { return next_ || fade_.active; }

  Size getVisibleSize() const { return kDesignSize; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  Size getWinSize() const { return getVisibleSize(); }

  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // A node outside the scenes: it enters now, is updated and drawn every frame above the scene, and
  // survives scene switches. Its listeners come before the scene's.
  void setNotificationNode(Ptr<Node> node);
  Node* getNotificationNode() const { return notificationNode_.get(); }

  // Set before any node loads pictures or text (nodes keep the textures they got); null restores the
  // NullRenderer.
  void setRenderer(std::unique_ptr<Renderer> renderer);
  Renderer& getRenderer() { return *renderer_; }
  void setClearColor(Color4B color) { clearColor_ = color; }

  Scheduler& getScheduler() { return *scheduler_; }
  ActionManager& getActionManager() { return *actionManager_; }
  EventDispatcher& getEventDispatcher() { return *dispatcher_; }
  TextureCache& getTextureCache() { return *textures_; }

  void mainLoop(float dt);
  unsigned long getTotalFrames() const { return frames_; }
  // Off: frames update everything but draw nothing. On by default.
  void setDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
  bool isDrawingEnabled() const { return drawingEnabled_; }
  // Draws the tree as it stands (a screenshot of a frame that was not drawn), whatever the setting.
  void drawFrame();

  // Releases the scenes, the persistent node, every timer, action, listener and picture. Called
  // during a frame it takes effect at the end of that frame. A later runWithScene starts afresh.
  void end();
  bool isEnded() const { return ended_; }

 private:
  Director();
  void purge();
  void switchScene();
  void advanceFade(float dt);

  struct Fade {
    bool active = false;
    bool switched = false;
    float duration = 0, elapsed = 0;
    Color3B color;
    Ptr<Scene> incoming;
  };

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> dispatcher_;
  Ptr<Scene> running_;
  Ptr<Scene> next_;
  Ptr<Node> notificationNode_;
  Fade fade_;
  Color4B clearColor_{0, 0, 0, 255};
  double animationInterval_ = 1.0 / 60;
  bool animating_ = true;
  bool drawingEnabled_ = true;
  bool inFrame_ = false;
  bool endRequested_ = false;
  bool ended_ = false;
  unsigned long frames_ = 0;
};

}  // namespace gh
