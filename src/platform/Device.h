#pragma once

namespace gh {

// What the device running the program offers beyond a touch screen. A desktop window and a web
// page have keys; a phone app that loads the library has none, and its start-up says so.
class Device {
 public:
  static bool hasKeys() { return hasKeys_; }
  static void setHasKeys(bool hasKeys) { hasKeys_ = hasKeys; }

 private:
  static inline bool hasKeys_ = true;
};

}  // namespace gh
