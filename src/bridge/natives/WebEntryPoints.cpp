// The native methods of JNIHelper, exported for the page: the page's stand-in for the Java part
// calls them as Module._JNIHelper_setEntries(...) and so on (texts as UTF-8 in the program's memory).
#include <emscripten.h>

#include "net/link/JavaCallbacks.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void JNIHelper_setEntries(int port, const char* host) {
  gh::onJavaSetEntries(port, host ? host : "");
}

// The user id comes as a double: JavaScript numbers hold every id exactly up to 2^53.
EMSCRIPTEN_KEEPALIVE void JNIHelper_setUserInfo(double userId, const char* text, int sexFlag, int diamonds,
                                                int userType) {
  gh::onJavaSetUserInfo(static_cast<int64_t>(userId), text ? text : "", sexFlag, diamonds, userType);
}

EMSCRIPTEN_KEEPALIVE void JNIHelper_onNetworkStateChanged(int state) { gh::onJavaNetworkStateChanged(state); }

EMSCRIPTEN_KEEPALIVE void JNIHelper_onLoginCallBack(int success) { gh::onJavaLoginCallBack(success != 0); }

EMSCRIPTEN_KEEPALIVE void JNIHelper_exitGame() { gh::onJavaExitGame(); }

}  // extern "C"
