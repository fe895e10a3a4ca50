#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace gh {

// Timed and per-frame callbacks, grouped by target (any object address, usually a Node).
//
// Timing: a timer's elapsed time grows by each frame's dt (times the time scale) from the first frame
// after it was scheduled. With delay > 0 the first call comes on the first frame where elapsed reaches
// delay, otherwise where it reaches interval (interval 0 = every frame). Later calls come each time a
// further interval has passed (at most one call per frame; the remainder is kept). repeat counts the
// calls after the first; kRepeatForever never ends. Callbacks get the time since their previous call.
// Callbacks may schedule and unschedule anything, themselves included.
class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = UINT_MAX;
  // Update targets with this priority run first and survive unscheduleAll (the action manager).
  static constexpr int kSystemPriority = INT_MIN;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Schedules (or re-times, when target already has key) a timer.
  void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                const std::string& key, bool paused = false);
  void schedule(Callback callback, const void* target, float interval, const std::string& key,
                bool paused = false);
  void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key,
                    bool paused = false);
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  // A per-frame callback of target, run before the timers, lower priority first.
  void scheduleUpdate(Callback callback, const void* target, int priority = 0, bool paused = false);
  void unscheduleUpdate(const void* target);

  void unscheduleAllForTarget(const void* target);
  // Everything but the system-priority updates.
  void unscheduleAll();

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;
  // Pauses every target that was running and returns them, for resumeTargets.
  std::set<const void*> pauseAllTargets();
  void resumeTargets(const std::set<const void*>& targets);

  // The global scale: it multiplies every dt, the system updates' too.
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }
  // A target's own scale, read each frame and applied on top of the global one to its timers and
  // update. The target must have something scheduled; the source goes with the target's last timer.
  void setTimeScaleSource(const void* target, std::function<float()> source);

  // Runs one frame: updates, then timers, with dt * time scale.
  void update(float dt);

  size_t timerCount() const;

 private:
  struct Timer;
  struct Target;
  Target& targetFor(const void* target, bool paused);
  Target* findTarget(const void* target) const;
  void runUpdates(float dt);
  void runTimers(float dt);
  static float scaled(const Target& entry, float dt);
  void drop(Timer& timer);
  void dropUpdate(Target& entry);
  void sweep();

  std::vector<std::unique_ptr<Target>> targets_;
  std::unordered_map<const void*, Target*> byTarget_;
  std::vector<Target*> updateOrder_;
  bool updateOrderDirty_ = false;
  bool needsSweep_ = false;
  int updating_ = 0;
  float timeScale_ = 1.0f;
  unsigned long frameSerial_ = 0;
  unsigned long targetSerial_ = 0;
};

}  // namespace gh
