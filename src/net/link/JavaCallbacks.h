#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace gh {

// What the Java side's callbacks do, as plain functions: the native entry points call them after
// converting their arguments, and so does the scenario runner's login. All may run on any thread.
//
// setEntries writes the address at once (under its lock); setUserInfo hands the user record to the
// main thread, which takes it at its next frame before any notice queued after it. So the Java side
// calls them before the login notice that makes the game use them. The two notices reach the main
// thread through the driver's queue, one per frame: "kEventLoginCallBack" carries a bool,
// "EVENT_NETWORK_CHANGE" an int.
void onJavaSetEntries(int port, const std::string& host);
// At the next frame: resets the user record, then fills it; sex is 'm' for sexFlag 1 and 'f'
// otherwise.
void onJavaSetUserInfo(int64_t userId, const std::string& text, int sexFlag, int diamonds, int userType);
void onJavaNetworkStateChanged(int state);
void onJavaLoginCallBack(bool success);
// Asks the app to end through its orderly shutdown, by the hook the app sets (it must be safe to
// call from any thread); without a hook it is logged and ignored.
void onJavaExitGame();
void setJavaExitGameHook(std::function<void()> hook);

}  // namespace gh
