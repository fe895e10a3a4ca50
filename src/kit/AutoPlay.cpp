/*
 * Lets a bot play the screen on view by feeding its chosen inputs into the event queue. Screens
 * register players with attach() and detach(), and step() asks the latest one for inputs while the
 * switch is on. One static registry holds the players, the switch and the log flag.
 */
#include "kit/AutoPlay.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/Node.h"

namespace {
struct Registry {
  // Neither pointer is owned, so a screen must detach before its player dies.
  std::vector<std::pair<gh::Node*, AutoPlayer*>> players;  // in order of attachment
  bool enabled = false;
  bool reportedMissing = false;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

void queue(gh::EventDispatcher& events, const AutoPlayInput& input) {
  switch (input.kind) {
    case AutoPlayInput::Kind::Touch:
      events.queueTouch(input.phase, input.at, input.touchId);
      break;
    case AutoPlayInput::Kind::KeyPressed:
      events.queueKeyPressed(input.key);
      break;
    case AutoPlayInput::Kind::KeyReleased:
      events.queueKeyReleased(input.key);
      break;
  }
}
}  // namespace

void AutoPlay::attach(gh::Node* screen, AutoPlayer* player) {
  // Removing the old entry first prevents duplicates and moves the screen to the end, making it
  // current. A null player therefore just detaches.
  detach(screen);
  if (screen && player) registry().players.emplace_back(screen, player);
  registry().reportedMissing = false;
}

void AutoPlay::detach(gh::Node* screen) {
  auto& players = registry().players;
  players.erase(
      std::remove_if(players.begin(), players.end(), [screen](auto& entry) { return entry.first == screen; }),
      players.end());
  registry().reportedMissing = false;
}

AutoPlayer* AutoPlay::current() {
  const auto& players = registry().players;
  // With A then B attached, B plays; detaching A changes nothing, detaching B hands over to A.
  return players.empty() ? nullptr : players.back().second;
}

void AutoPlay::setEnabled(bool on) {
  registry().enabled = on;
  registry().reportedMissing = false;
}

bool AutoPlay::isEnabled() { return registry().enabled; }

void AutoPlay::step(gh::EventDispatcher& events) {
  Registry& state = registry();
  if (!state.enabled) return;
  AutoPlayer* player = current();
  if (!player) {
    if (!state.reportedMissing) gh::log("autoplay: this screen has no player; autoplay waits");
    // Limits the message to one until a player is attached or detached or the switch is set.
    state.reportedMissing = true;
    return;
  }
  std::vector<AutoPlayInput> inputs;
  player->chooseInputs(inputs);
  for (const AutoPlayInput& input : inputs) queue(events, input);
}
