/*
 * Runs callbacks once per frame from a single update(dt) call, first the per-frame updates in
 * priority order, then the timers. Entries live in targets_, are looked up by address through
 * byTarget_ and carry the timers, update, pause flag and time scale of one target. Removal takes
 * two steps: drop() and dropUpdate() mark, and sweep() frees when updating_ is zero, so the loops
 * can hold raw pointers while callbacks change the schedule. frameSerial_ keeps anything scheduled
 * inside a frame from running before the next one.
 */
#include "platform/Scheduler.h"

#include <algorithm>

namespace gh {

namespace {
// Running sums of float steps can end just short of the due time; this slack saves such a timer
// from waiting one more frame.
constexpr double kEpsilon = 1e-6;
}

struct Scheduler::Timer {
  Callback callback;
  std::string key;
  double interval = 0;
  double delay = 0;
  unsigned repeat = kRepeatForever;
  unsigned calls = 0;
  double elapsed = 0;
  double sinceLastCall = 0;
  unsigned long firstFrame = 0;
  bool removed = false;
};

struct Scheduler::Target {
  const void* target = nullptr;
  bool paused = false;
  std::vector<std::unique_ptr<Timer>> timers;
  Callback update;
  bool hasUpdate = false;
  int priority = 0;
  unsigned long updateFirstFrame = 0;
  unsigned long order = 0;
  std::function<float()> timeScale;

  bool empty() const {
    if (hasUpdate) return false;
    return std::all_of(timers.begin(), timers.end(), [](const auto& t) { return t->removed; });
  }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Target* Scheduler::findTarget(const void* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

Scheduler::Target& Scheduler::targetFor(const void* target, bool paused) {
  if (Target* found = findTarget(target)) {
    // An entry left over from an earlier object at the same address takes the new state.
    if (found->empty()) {
      found->paused = paused;
      found->timeScale = nullptr;
    }
    // A live entry keeps its own pause state; the paused argument counts only for new or emptied
    // entries.
    return *found;
  }
  auto entry = std::make_unique<Target>();
  entry->target = target;
  entry->paused = paused;
  entry->order = ++targetSerial_;
  Target& ref = *entry;
  targets_.push_back(std::move(entry));
  byTarget_[target] = &ref;
  return ref;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         const std::string& key, bool paused) {
  if (!callback) return;
  Target& entry = targetFor(target, paused);
  // A timer with the same key is replaced, so its elapsed time and call count start again from
  // zero.
  for (auto& timer : entry.timers)
    if (!timer->removed && timer->key == key) drop(*timer);
  needsSweep_ = true;
  auto timer = std::make_unique<Timer>();
  timer->callback = std::move(callback);
  timer->key = key;
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat;
  // A timer made during a frame starts with the next one.
  timer->firstFrame = frameSerial_ + (updating_ ? 1 : 0);
  entry.timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, const void* target, float interval, const std::string& key,
                         bool paused) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0, key, paused);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, const std::string& key,
                             bool paused) {
  // Interval 0 and repeat 0 mean no calls after the first, so it fires once: when delay has
  // passed, or on the next frame if delay is 0.
  schedule(std::move(callback), target, 0, 0, delay, key, paused);
}

void Scheduler::drop(Timer& timer) {
  timer.removed = true;
  // Outside a frame nothing runs the callback, so what it holds can go now.
  if (!updating_) timer.callback = nullptr;
}

void Scheduler::dropUpdate(Target& entry) {
  entry.hasUpdate = false;
  if (!updating_) entry.update = nullptr;
  updateOrderDirty_ = true;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  Target* entry = findTarget(target);
  if (!entry) return;
  for (auto& timer : entry->timers)
    if (timer->key == key) drop(*timer);
  needsSweep_ = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  const Target* entry = findTarget(target);
  if (!entry) return false;
  return std::any_of(entry->timers.begin(), entry->timers.end(),
                     [&](const auto& t) { return !t->removed && t->key == key; });
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
  if (!callback) return;
  Target& entry = targetFor(target, paused);
  entry.update = std::move(callback);
  entry.hasUpdate = true;
  entry.priority = priority;
  entry.updateFirstFrame = frameSerial_ + (updating_ ? 1 : 0);
  updateOrderDirty_ = true;
}

void Scheduler::unscheduleUpdate(const void* target) {
  Target* entry = findTarget(target);
  if (!entry || !entry->hasUpdate) return;
  dropUpdate(*entry);
  needsSweep_ = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  Target* entry = findTarget(target);
  if (!entry) return;
  for (auto& timer : entry->timers) drop(*timer);
  if (entry->hasUpdate) dropUpdate(*entry);
  entry->timeScale = nullptr;  // it may read the target, which may be on its way out
  needsSweep_ = true;
}

void Scheduler::unscheduleAll() {
  for (auto& entry : targets_) {
    for (auto& timer : entry->timers) drop(*timer);
    if (entry->hasUpdate && entry->priority != kSystemPriority) dropUpdate(*entry);
  }
  needsSweep_ = true;
  // Outside a frame no loop holds pointers to the entries, so they can be freed at once.
  if (!updating_) sweep();
}

void Scheduler::setTimeScaleSource(const void* target, std::function<float()> source) {
  if (Target* entry = findTarget(target)) entry->timeScale = std::move(source);
}

float Scheduler::scaled(const Target& entry, float dt) {
  return entry.timeScale ? dt * entry.timeScale() : dt;
}

void Scheduler::pauseTarget(const void* target) {
  if (Target* entry = findTarget(target)) entry->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  if (Target* entry = findTarget(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
  const Target* entry = findTarget(target);
  return entry && entry->paused;
}

// Leaves out targets already paused, so passing the result to resumeTargets() does not wake what
// was paused separately before.
std::set<const void*> Scheduler::pauseAllTargets() {
  std::set<const void*> paused;
  for (auto& entry : targets_) {
    if (entry->paused || entry->empty()) continue;
    entry->paused = true;
    paused.insert(entry->target);
  }
  return paused;
}

void Scheduler::resumeTargets(const std::set<const void*>& targets) {
  for (const void* target : targets) resumeTarget(target);
}

size_t Scheduler::timerCount() const {
  size_t count = 0;
  for (const auto& entry : targets_)
    for (const auto& timer : entry->timers) count += timer->removed ? 0 : 1;
  return count;
}

void Scheduler::update(float rawDt) {
  const float dt = rawDt * timeScale_;
  // Advances before any callback: a timer made between frames 7 and 8 has firstFrame 7 and runs in
  // 8, while one made inside frame 8 gets 9 and waits.
  ++frameSerial_;
  if (needsSweep_ && !updating_) sweep();
  ++updating_;
  runUpdates(dt);
  runTimers(dt);
  --updating_;
  if (needsSweep_ && !updating_) sweep();
}

void Scheduler::runUpdates(float dt) {
  if (updateOrderDirty_) {
    updateOrder_.clear();
    for (auto& entry : targets_)
      if (entry->hasUpdate) updateOrder_.push_back(entry.get());
    // Equal priorities run in the order in which their target entries were created.
    std::stable_sort(updateOrder_.begin(), updateOrder_.end(), [](const Target* a, const Target* b) {
      return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    updateOrderDirty_ = false;
  }
  // The order is rebuilt only here, and entries stay allocated until the sweep, so callbacks that
  // (un)schedule updates cannot disturb this loop.
  for (Target* entry : updateOrder_) {
    // Checked right before the call, since an earlier callback in this loop may have dropped or
    // paused this target.
    if (!entry->hasUpdate || entry->paused || entry->updateFirstFrame > frameSerial_) continue;
    const Callback callback = entry->update;  // it may be replaced or dropped while it runs
    callback(scaled(*entry, dt));
  }
}

void Scheduler::runTimers(float dt) {
  // Targets added by callbacks lie beyond this count and wait for the next frame. The loop goes by
  // index because such an addition can reallocate the vector.
  const size_t targetCount = targets_.size();
  for (size_t t = 0; t < targetCount; ++t) {
    Target* entry = targets_[t].get();
    if (entry->paused) continue;
    const float targetDt = scaled(*entry, dt);
    const size_t timerCount = entry->timers.size();
    for (size_t i = 0; i < timerCount && !entry->paused; ++i) {
      Timer* timer = entry->timers[i].get();
      if (timer->removed || timer->firstFrame > frameSerial_) continue;
      timer->elapsed += targetDt;
      timer->sinceLastCall += targetDt;
      // With interval 0.4, no delay and frames of 0.25, elapsed reaches 0.5 on the second frame:
      // the callback gets 0.5 and 0.1 is kept. Two frames later elapsed is 0.6, so it fires again
      // and keeps 0.2.
      const double due = (timer->calls == 0 && timer->delay > 0) ? timer->delay : timer->interval;
      if (timer->elapsed + kEpsilon < due) continue;
      // The clamp matters when kEpsilon let the timer fire slightly early, which would leave a
      // negative remainder.
      timer->elapsed = due > 0 ? std::max(0.0, timer->elapsed - due) : 0;
      const float sinceLast = static_cast<float>(timer->sinceLastCall);
      timer->sinceLastCall = 0;
      ++timer->calls;
      // With repeat 2 the third call makes calls 3 and ends the timer. It is marked before the
      // callback runs, so isScheduled() already disregards it inside that last call.
      if (timer->repeat != kRepeatForever && timer->calls > timer->repeat) {
        timer->removed = true;
        needsSweep_ = true;
      }
      timer->callback(sinceLast);
    }
  }
}

// Must run only while updating_ is zero, since it frees timers and targets that the frame loops
// point to.
void Scheduler::sweep() {
  needsSweep_ = false;
  for (auto& entry : targets_) {
    auto& timers = entry->timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->removed; }),
                 timers.end());
  }
  const size_t before = targets_.size();
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [this](const std::unique_ptr<Target>& entry) {
                                  if (!entry->empty()) return false;
                                  // The map holds a raw pointer to this entry, so its key goes
                                  // before the entry is freed.
                                  byTarget_.erase(entry->target);
                                  return true;
                                }),
                 targets_.end());
  // updateOrder_ may still point to freed targets; the flag makes runUpdates() rebuild it before
  // using it.
  if (targets_.size() != before) updateOrderDirty_ = true;
}

}  // namespace gh
