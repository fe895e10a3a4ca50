#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameToast.h"
#include "app/UIUtils.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "support/TempDir.h"

// What the screen tests share: a fresh settings store, frames of 1/60 s through the real director,
// the running scene and its nodes by name, a tap on a node as a person makes it, the back key and
// the toast's text. The director ends after each test, so no screen outlives its test.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { gh::SettingsStore::openShared(store_.file("s.db")); }
  void TearDown() override { gh::Director::getInstance().end(); }

  static void frames(int count) {
    for (int i = 0; i < count; ++i) gh::Director::getInstance().mainLoop(1.0f / 60);
  }
  static gh::Scene* running() { return gh::Director::getInstance().getRunningScene(); }
  static gh::Node* find(const std::string& name) { return UIUtils::seekNodeByName(running(), name); }
  static bool shows(const std::string& name) { return find(name) != nullptr; }
  // Presses and releases at the centre of node NAME, then runs two frames.
  static void tap(const std::string& name) {
    gh::Node* node = find(name);
    ASSERT_NE(node, nullptr) << name;
    const gh::Size size = node->getContentSize();
    const gh::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
    events.dispatchTouch(gh::TouchPhase::Began, centre);
    events.dispatchTouch(gh::TouchPhase::Ended, centre);
    frames(2);
  }
  static void backKey() {
    gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
    events.dispatchKey(gh::KeyCode::Back, true);
    events.dispatchKey(gh::KeyCode::Back, false);
  }
  // The text of the toast on screen; none when no toast shows.
  static std::optional<std::string> toastText() {
    gh::Node* toast = find(GameToast::kPanelName);
    if (!toast) return std::nullopt;
    for (const gh::Ptr<gh::Node>& child : toast->getChildren())
      if (auto* label = dynamic_cast<gh::Label*>(child.get())) return label->getString();
    return std::string();
  }

 private:
  TempDir store_;
};
