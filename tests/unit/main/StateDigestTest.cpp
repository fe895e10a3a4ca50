/*
 * Checks the digest of a program's end state, which is made from its stored values and a text form
 * of its node tree. One small state is built afresh for every case, changed in one way and
 * compared with the unchanged digest: real differences must show, while order and tiny position
 * drift must not. The hash and the reading of stored values from a file are tested on their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "main/StateDigest.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/SettingsStore.h"
#include "support/TempDir.h"

namespace {

using state_digest::StoredValues;

// A small end state: two stored values and a tree with a text node and a hidden node.
struct EndState {
  EndState() {
    root->setName("Scene");
    board->setName("board");
    board->setPosition(10, 20);
    score->setName("score");
    score->setPosition(1.5f, 2);
    banner->setName("banner");
    banner->setVisible(false);
    root->addChild(board);
    board->addChild(score);
    root->addChild(banner);
  }
  std::string digest() const { return state_digest::digest(values, state_digest::treeText(root.get())); }

  // These members are set before the constructor body runs, so the body can name the nodes and
  // join them into a tree.
  StoredValues values{{"coins", "5"}, {"name", "ann"}};
  gh::Ptr<gh::Node> root = gh::Node::create();
  gh::Ptr<gh::Node> board = gh::Node::create();
  gh::Ptr<gh::Label> score = gh::Label::createWithSystemFont("12", "", 20);
  gh::Ptr<gh::Node> banner = gh::Node::create();
};

struct Change {
  const char* what;
  std::function<void(EndState&)> apply;
};

}  // namespace

TEST(StateDigestTest, OneChangedValueOrNodeChangesTheDigest) {
  const std::string base = EndState().digest();
  const Change changes[] = {
      {"a stored value", [](EndState& s) { s.values[0].second = "6"; }},
      {"a stored key", [](EndState& s) { s.values[1].first = "nick"; }},
      {"one more key", [](EndState& s) { s.values.emplace_back("extra", ""); }},
      {"a position by 0.01", [](EndState& s) { s.board->setPosition(10.01f, 20); }},
      {"a child's position", [](EndState& s) { s.score->setPosition(1.5f, 1.99f); }},
      {"a visibility", [](EndState& s) { s.banner->setVisible(true); }},
      {"a text", [](EndState& s) { s.score->setString("13"); }},
      {"a name", [](EndState& s) { s.banner->setName("banner2"); }},
      {"a node moved to another parent",
       [](EndState& s) {
         // The node leaves its old parent before it joins the new one; s.score keeps it alive in
         // between.
         s.score->removeFromParent();
         s.root->addChild(s.score);
       }},
      {"a value moved into the key",
       [](EndState& s) {
         // Key and value joined read "coins5" both before and after, so a digest that ran them
         // together would miss this change.
         s.values[0] = {"coins5", ""};
       }},
  };
  for (const Change& change : changes) {
    EndState state;
    change.apply(state);
    EXPECT_NE(state.digest(), base) << change.what;
  }
}

TEST(StateDigestTest, OrderOfValuesAndDriftBelowAHundredthDoNotCount) {
  const std::string base = EndState().digest();
  EndState state;
  std::swap(state.values[0], state.values[1]);
  // To two decimals these are still 10.00 and 20.00. The 10.01 in the test above is the smallest
  // step that counts.
  state.board->setPosition(10.001f, 19.998f);
  EXPECT_EQ(state.digest(), base);
  // A 64-bit hash written in hex takes 16 digits.
  EXPECT_EQ(base.size(), 16u);
}

TEST(StateDigestTest, Fnv1aOfKnownTexts) {
  EXPECT_EQ(state_digest::fnv1a64(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(state_digest::fnv1a64("a"), 0xaf63dc4c8601ec8cull);
}

TEST(StateDigestTest, StoredValuesAreReadBackSortedByKey) {
  TempDir dir;
  {
    gh::SettingsStore store(dir.file("s.db"));
    store.setString("zeta", "last");
    store.setInt("alpha", 3);
    store.setBool("mid", true);
    ASSERT_TRUE(store.flush());
  }
  const auto values = state_digest::readStoredValues(dir.file("s.db"));
  ASSERT_TRUE(values);
  // Written as zeta, alpha, mid and read back in key order, with the number and the boolean as
  // text.
  EXPECT_EQ(*values, (StoredValues{{"alpha", "3"}, {"mid", "true"}, {"zeta", "last"}}));
  // A missing file gives no result at all, not an empty list.
  EXPECT_FALSE(state_digest::readStoredValues(dir.file("none.db")));
}
