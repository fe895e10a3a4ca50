#pragma once
#include <string>

#include "platform/SettingsStore.h"
#include "services/StoredNumber.h"

// Every count the player owns, under its own stored key: the shared notes, shields and tile skins
// ("system_prop_%d"), and each game's currency and props under the game's keys.
//
// A count reads within 0 ... kMost (a damaged value is bounded with a log line). add() stops at
// kMost, spend() refuses when the count is short and then changes nothing. Every change is flushed
// once and announced once with the notice kChanged, so that every label showing a count refreshes.
// Changes made while a Change lives are flushed and announced together when it ends, with whatever
// else the caller set in the store meanwhile (a reward lands with the mark that it was given).
class Wallet {
 public:
  static constexpr int kMost = kMostStored;
  static constexpr int kOwned = -1;  // a tile skin's key once the skin is owned
  static constexpr const char* kChanged = "updateNote";

  explicit Wallet(gh::SettingsStore& store) : store_(store) {}
  // The wallet of the process-wide store.
  static Wallet shared() { return Wallet(gh::SettingsStore::instance()); }

  int count(const std::string& item) const;
  // N more of ITEM (N <= 0 changes nothing), at most kMost in all.
  void add(const std::string& item, int n);
  // Takes N of ITEM; false, and nothing changes, when fewer than N are held.
  bool spend(const std::string& item, int n);
  bool owns(const std::string& skin, int ownedMark = kOwned) const;
  void own(const std::string& skin, int ownedMark = kOwned);
  // A new player's first stock: ITEM holds N (0 ... kMost) whatever it held.
  void stock(const std::string& item, int n);
  // A reward by prop id ("system_prop_<id>"): a tile skin (ids 3-6) becomes owned, any other item
  // grows by N.
  void give(int propId, int n);
  static bool isSkin(int propId) { return propId >= 3 && propId <= 6; }

  // Holds the flush and the notice of every change of its wallet until it ends.
  class Change {
   public:
    explicit Change(Wallet& wallet) : wallet_(wallet) { ++wallet_.openChanges_; }
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

   private:
    Wallet& wallet_;
  };

 private:
  void set(const std::string& item, int value);
  void settle();

  gh::SettingsStore& store_;
  int openChanges_ = 0;
  bool changed_ = false;
};
