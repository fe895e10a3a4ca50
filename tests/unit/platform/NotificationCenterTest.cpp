/*
 * Checks how posted notifications reach observers, which are keyed by an owner and a name.
 * Delivery follows the order of registration, the set of observers may change while a post is
 * under way, and an owner's end removes its observers. The center is one shared instance, so each
 * test has to leave no observers behind for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CallbackOwner.h"
#include "platform/Node.h"
#include "platform/NotificationCenter.h"

namespace {

TEST(NotificationCenter, DeliversInRegistrationOrderWithTheObject) {
  gh::NotificationCenter& center = gh::NotificationCenter::getInstance();
  std::vector<std::string> log;
  gh::CallbackOwner a, b;
  // "b" registers before "a", so delivery in this order can't be mistaken for sorting by
  // declaration.
  center.addObserver(
      b, [&](const std::any& object) { log.push_back("b " + std::to_string(std::any_cast<int>(object))); },
      "n");
  center.addObserver(
      a, [&](const std::any&) { log.push_back("a"); }, "n");
  center.addObserver(
      a, [&](const std::any&) { log.push_back("a again"); }, "n");  // same pair: ignored
  center.addObserver(
      a, [&](const std::any&) { log.push_back("other"); }, "other");
  center.postNotification("n", 5);
  EXPECT_EQ(log, (std::vector<std::string>{"b 5", "a"}));
  // This callback casts the object to int, which throws for anything else, so "b" has to be gone
  // before the post without a number.
  center.removeObserver(&b, "n");
  center.postNotification("n");
  EXPECT_EQ(log.back(), "a");
  // Two, not three: the repeated registration for "n" was ignored, which leaves "n" and "other".
  EXPECT_EQ(center.removeAllObservers(&a), 2);
  center.postNotification("other");
  EXPECT_EQ(log.size(), 3u);
}

TEST(NotificationCenter, RemovingDuringDeliveryIsSafe) {
  gh::NotificationCenter& center = gh::NotificationCenter::getInstance();
  std::vector<std::string> log;
  gh::CallbackOwner first, second, third;
  center.addObserver(
      first,
      [&](const std::any&) {
        // The callback changes the list that is being delivered: it drops its own entry, drops one
        // whose turn has not come, and adds a new one. The second must not be called any more, and
        // the third must wait.
        log.push_back("first");
        center.removeObserver(&first, "n");   // itself
        center.removeObserver(&second, "n");  // one still to come
        center.addObserver(
            third, [&](const std::any&) { log.push_back("third"); }, "n");
      },
      "n");
  center.addObserver(
      second, [&](const std::any&) { log.push_back("second"); }, "n");
  center.postNotification("n");
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));  // one added meanwhile waits for the next post
  center.postNotification("n");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  center.removeAllObservers(&third);
}

TEST(NotificationCenter, ObserversGoWithTheirOwner) {
  gh::NotificationCenter& center = gh::NotificationCenter::getInstance();
  std::vector<std::string> log;
  {
    // Both owners end with this block, the node when its last pointer goes. Neither is removed by
    // hand, so the second post reaches nobody only if their end does it.
    gh::CallbackOwner owner;
    center.addObserver(
        owner, [&](const std::any&) { log.push_back("owner"); }, "n");
    gh::Ptr<gh::Node> node = gh::Node::create();
    center.addObserver(
        node.get(), [&](const std::any&) { log.push_back("node"); }, "n");
    center.postNotification("n");
  }
  center.postNotification("n");
  EXPECT_EQ(log, (std::vector<std::string>{"owner", "node"}));
}

}  // namespace
