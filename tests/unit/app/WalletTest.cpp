/*
 * Exercises a wallet of named counts and owned skins kept in a settings store: damaged values, the
 * upper limit, refused spending, grouped changes and gifts. The tests drive the wallet over the
 * fixture's store and then look at the outcome from outside, through a second store opened on the
 * same file and through a counter raised by the wallet's change notice. A value the second store
 * lacks has not been flushed, which separates a change in memory from one that reached the file.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/CallbackOwner.h"
#include "platform/NotificationCenter.h"
#include "services/SharedKeys.h"
#include "services/StoredNumber.h"
#include "services/Wallet.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A store of its own, what a fresh start would read from its file, and the notices heard.
class WalletTest : public ::testing::Test {
 protected:
  WalletTest() {
    gh::NotificationCenter::getInstance().addObserver(
        listener_, [this](const std::any&) { ++notices_; }, Wallet::kChanged);
  }
  // Opens a new store on every call, so the answer comes from the file and not from what store_
  // holds in memory. "(none)" marks a key the file lacks, as distinct from a stored "0".
  std::string flushed(const std::string& key) const {
    gh::SettingsStore reader(dir_.file("settings.db"));
    return reader.getString(key, "(none)");
  }

  // Members are built in this order: the store needs the directory's path, and the wallet needs
  // the store.
  TempDir dir_;
  gh::SettingsStore store_{dir_.file("settings.db")};
  Wallet wallet_{store_};
  LogCapture log_;
  int notices_ = 0;
  // Declared last and so destroyed first, while the counter its callback writes to still exists.
  gh::CallbackOwner listener_;
};

TEST_F(WalletTest, DamagedCountsReadWithinZeroAndTheMostWithALine) {
  struct Case {
    const char* stored;
    int read;
    bool logged;
  } cases[] = {{"42", 42, false},
               {"0", 0, false},
               {"2147483647", Wallet::kMost, false},
               {"abc", 0, true},
               {"", 0, true},
               {"3.7", 3, true},
               {"1e308", Wallet::kMost, true},
               {"-1", 0, true},
               {"-2147483648", 0, true},
               {"99999999999999999999", Wallet::kMost, true}};
  for (const Case& c : cases) {
    log_.clear();
    store_.setString(keys::kNotes, c.stored);
    EXPECT_EQ(wallet_.count(keys::kNotes), c.read) << '"' << c.stored << '"';
    // Both "0" and "abc" read as 0, but only the second may leave a line, so the log is what tells
    // a real zero from a damaged value.
    EXPECT_EQ(log_.contains("the damaged value \"" + std::string(c.stored) + "\" of system_prop_1 reads as"),
              c.logged)
        << '"' << c.stored << '"';
  }
  EXPECT_EQ(wallet_.count("never_written"), 0);
}

TEST_F(WalletTest, AddStopsAtTheMostAndEachChangeIsFlushedAndAnnouncedOnce) {
  store_.setInt(keys::kNotes, Wallet::kMost - 5);
  // The plain sum would pass the largest int by 10; the count must stop there and not wrap round.
  wallet_.add(keys::kNotes, 15);
  EXPECT_EQ(flushed(keys::kNotes), "2147483647");
  EXPECT_EQ(notices_, 1);
  // The count is already at the limit, yet this call still raises a notice: it is the second of
  // the two counted at the end, as the zero and negative adds raise none.
  wallet_.add(keys::kNotes, Wallet::kMost);
  EXPECT_EQ(wallet_.count(keys::kNotes), Wallet::kMost);
  wallet_.add(keys::kShields, 0);
  wallet_.add(keys::kShields, -3);
  EXPECT_EQ(flushed(keys::kShields), "(none)") << "nothing added is no change";
  EXPECT_EQ(notices_, 2);
}

TEST_F(WalletTest, SpendRefusesWhenShortAndChangesNothing) {
  store_.setInt(keys::kNotes, 299);
  // Flushed first, so that a pending change seen below could only come from a refused spend.
  store_.flush();
  EXPECT_FALSE(wallet_.spend(keys::kNotes, 300));
  EXPECT_FALSE(wallet_.spend(keys::kNotes, -1));
  EXPECT_EQ(store_.getString(keys::kNotes), "299");
  EXPECT_FALSE(store_.hasPendingChanges());
  EXPECT_EQ(notices_, 0);
  EXPECT_TRUE(wallet_.spend(keys::kNotes, 299));
  EXPECT_EQ(flushed(keys::kNotes), "0");
  EXPECT_EQ(notices_, 1);
  store_.setString(keys::kShields, "-50");
  EXPECT_FALSE(wallet_.spend(keys::kShields, 1)) << "a damaged negative count holds nothing to spend";
}

TEST_F(WalletTest, AChangeLandsEverythingSetDuringItInOneFlushAndOneNotice) {
  store_.setInt(keys::kNotes, 500);
  {
    Wallet::Change change(wallet_);
    store_.setBool("given_today", true);
    ASSERT_TRUE(wallet_.spend(keys::kNotes, 300));
    // The store write, the spend and this skin all wait for the end of the scope, where 500 - 300
    // = 200 is written along with them.
    wallet_.own(keys::skinKey(2));
    EXPECT_EQ(flushed(keys::kNotes), "(none)") << "nothing lands before the change ends";
    EXPECT_EQ(notices_, 0);
  }
  EXPECT_EQ(flushed(keys::kNotes), "200");
  EXPECT_EQ(flushed(keys::skinKey(2)), "-1");
  EXPECT_EQ(flushed("given_today"), "true");
  EXPECT_EQ(notices_, 1);
  {
    Wallet::Change refused(wallet_);
    EXPECT_FALSE(wallet_.spend(keys::kNotes, 300));
  }
  EXPECT_EQ(notices_, 1) << "a refused purchase announces nothing";
}

TEST_F(WalletTest, GiftsByPropIdOwnSkinsAndAddToCounts) {
  wallet_.give(1, 30);
  wallet_.give(2, 2);
  wallet_.give(4, 5);
  // The skin is held as the mark -1 and not as a count, so the amount 5 has no effect and the
  // repeat leaves three notices for four gifts.
  wallet_.give(4, 5);
  EXPECT_EQ(wallet_.count(keys::kNotes), 30);
  EXPECT_EQ(wallet_.count(keys::kShields), 2);
  EXPECT_EQ(flushed(keys::skinKey(2)), "-1");
  EXPECT_TRUE(wallet_.owns(keys::skinKey(2)));
  EXPECT_FALSE(wallet_.owns(keys::skinKey(3)));
  EXPECT_EQ(notices_, 3) << "owning a skin already owned is no change";
}

TEST(StoredNumber, BoundsAndFallsBackWithALine) {
  TempDir dir;
  gh::SettingsStore store(dir.file("s.db"));
  LogCapture log;
  // The arguments after the key are the lower bound, the upper bound and the fallback. Numbers out
  // of range go to the nearer bound (51 reads as 50), while text that is no number takes the
  // fallback.
  EXPECT_EQ(readStoredInt(store, "max_level", 1, 50, 1), 1) << "never written";
  struct Case {
    const char* stored;
    int read;
  } cases[] = {{"7", 7}, {"abc", 1}, {"0", 1}, {"51", 50}, {"-3", 1}, {"1e308", 50}, {"nan", 1}};
  for (const Case& c : cases) {
    store.setString("max_level", c.stored);
    EXPECT_EQ(readStoredInt(store, "max_level", 1, 50, 1), c.read) << c.stored;
  }
  EXPECT_FALSE(log.contains("\"7\""));
  EXPECT_TRUE(log.contains("the damaged value \"abc\" of max_level reads as 1"));
}

}  // namespace
