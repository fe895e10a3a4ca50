#pragma once
#include <string>

// Keeps a second copy of the desktop program off a data folder that one copy is using: two copies
// on one settings store would each see a first start or lose the other's progress.
class DataFolderLock {
 public:
  // True when this process now holds the folder (for as long as it runs), or when the folder
  // cannot hold a lock file at all (a read-only folder, which no copy can write anyway).
  static bool acquire(const std::string& folder);
};
