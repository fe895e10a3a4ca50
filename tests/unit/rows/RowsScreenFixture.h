#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/rows/screens/turkeyGameLayer.h"
#include "games/rows/screens/turkeyProfile.h"
#include "games/rows/turkeyBoard.h"
#include "games/rows/turkeyKeys.h"
#include "games/rows/turkeyLevel.h"
#include "games/rows/turkeyRole.h"
#include "kit/UIUtils.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

namespace rows_test {

// One block of a prepared board: real shapes, so the shape index is width − 1.
struct Placed {
  int row, col, width, colour;
};

// The real screens over the real files, on a fresh store, a fixed date and a fixed seed; the director
// runs frame by frame with the null renderer and touches go through the event dispatcher.
class RowsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    gh::SettingsStore::openShared(dir_.file("s.db"));
    gh::Clock::instance().setLocal(2026, 12, 23, 9, 0, 0);
    gh::Random::instance().seed(7);
    ASSERT_TRUE(gh::turkeyLevel::initStatic());
    ASSERT_TRUE(gh::turkeyRole::initStatic());
    turkeyProfile::initStatic();
  }
  void TearDown() override {
    gh::Director::getInstance().end();
    gh::turkeyLevel::s_levelVec.clear();
    gh::turkeyRole::s_roleVec.clear();
    gh::Audio::setEngine(nullptr);  // a fresh recorder: the sounds counted are the next test's own
    gh::Clock::instance().useSystemTime();
  }

  static gh::SettingsStore& store() { return gh::SettingsStore::instance(); }
  static void wait(float seconds) { screen::frames(static_cast<int>(seconds * 60 + 0.5f)); }
  static gh::Scene* running() { return gh::Director::getInstance().getRunningScene(); }
  // The first node NAME that shows, else the first of that name: several popups share one layout.
  static gh::Node* find(const std::string& name) {
    gh::Node* shown = firstShown(running(), name);
    return shown ? shown : UIUtils::seekNodeByName(running(), name);
  }
  static gh::Node* firstShown(gh::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name && root->isVisibleWithAncestors()) return root;
    for (const gh::Ptr<gh::Node>& child : root->getChildren())
      if (gh::Node* found = firstShown(child.get(), name)) return found;
    return nullptr;
  }
  static bool visible(const std::string& name) {
    gh::Node* node = find(name);
    return node && node->isVisibleWithAncestors();
  }
  static std::string text(const std::string& name) {
    auto* widget = dynamic_cast<gh::ui::Text*>(find(name));
    return widget ? widget->getString() : "<no text " + name + ">";
  }

  // Level 1 (five colours, no lightning in new rows) with the given blocks, no settle started.
  static std::unique_ptr<gh::turkeyBoard> boardWith(const std::vector<Placed>& blocks) {
    auto board = std::make_unique<gh::turkeyBoard>(gh::Random::instance(), gh::Clock::instance(), 1);
    for (const Placed& block : blocks)
      EXPECT_NE(board->addBlock(block.width - 1, block.row, block.col, block.colour), 0);
    board->updateMapData();
    return board;
  }
  // Opens the game screen on BOARD and runs its first frame.
  turkeyGameLayer* play(std::unique_ptr<gh::turkeyBoard> board) {
    gh::Ptr<turkeyGameLayer> layer = turkeyGameLayer::create(std::move(board));
    EXPECT_NE(layer, nullptr);
    if (!layer) return nullptr;
    gh::Ptr<gh::Scene> scene = gh::Scene::create();
    scene->addChild(layer);
    gh::Director::getInstance().runWithScene(scene);
    screen::frames(1);
    return layer.get();
  }
  // Runs frames until the board is at rest: no settle, no prop, no wait.
  static void settle(const turkeyGameLayer& game) {
    const gh::turkeyBoard& board = game.board();
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if (!board.busy() && !board.propActive() && !board.pendingWait()) return;
      screen::frames(1);
    }
    ADD_FAILURE() << "the board never came to rest";
  }

  // Once the leaving pictures have gone, each block of the board has one picture at its cell.
  static void expectPicturesMatchTheBoard(const turkeyGameLayer& game) {
    wait(1.5f);
    std::map<int, gh::Vec2> shown;
    for (const gh::Ptr<gh::Node>& child : game.getChildren()) {
      if (child->getName() != "block") continue;
      EXPECT_TRUE(shown.emplace(child->getTag(), child->getPosition()).second);
    }
    EXPECT_EQ(shown.size(), game.board().blocks().size());
    for (const gh::turkeyBlock& block : game.board().blocks()) {
      const auto picture = shown.find(block.id);
      ASSERT_NE(picture, shown.end()) << "no picture of block " << block.id;
      EXPECT_FLOAT_EQ(picture->second.x, gh::turkeyBoard::kGridLeft + 50.0f * block.col) << block.id;
      EXPECT_FLOAT_EQ(picture->second.y, gh::turkeyBoard::kGridBottom + 50.0f * block.row) << block.id;
    }
  }

  static void touch(gh::TouchPhase phase, gh::Vec2 at) {
    gh::Director::getInstance().getEventDispatcher().dispatchTouch(phase, at);
  }
  // Taps the centre of the visible widget NAME.
  static void press(const std::string& name) {
    auto* widget = dynamic_cast<gh::ui::Widget*>(find(name));
    ASSERT_NE(widget, nullptr) << name;
    ASSERT_TRUE(widget->isVisibleWithAncestors()) << name;
    const gh::Vec2 centre = widget->convertToWorldSpace(
        {widget->getContentSize().width / 2, widget->getContentSize().height / 2});
    touch(gh::TouchPhase::Began, centre);
    touch(gh::TouchPhase::Ended, centre);
    screen::frames(1);
  }
  // Presses the block starting at (row, fromCol), moves the finger column by column to toCol and
  // lets go, as a player drags.
  static void drag(int row, int fromCol, int toCol) {
    const auto cellX = [](int col) { return gh::turkeyBoard::kGridLeft + 50.0f * col + 25; };
    const auto targetX = [](int col) { return gh::turkeyBoard::kDragLeft + 50.0f * col + 25; };
    const float y = gh::turkeyBoard::kGridBottom + 50.0f * row + 25;
    touch(gh::TouchPhase::Began, {cellX(fromCol), y});
    const int step = toCol > fromCol ? 1 : -1;
    for (int col = fromCol; col != toCol;) {
      col += step;
      touch(gh::TouchPhase::Moved, {targetX(col), y});
    }
    touch(gh::TouchPhase::Ended, {targetX(toCol), y});
    screen::frames(1);
  }

  TempDir dir_;
};

}  // namespace rows_test
