// The game's calls into the app's Java part, one per Java method, over either bridge.
#include "bridge/JavaBridge.h"

namespace {

// Slashes rather than dots, the form JNI's FindClass expects. The browser bridge uses only the
// part after the last slash, so this one becomes Module.java.AppHandler there.
constexpr const char* kAppHandler = "com/dorvak/AppHandler";
constexpr const char* kPlatformSdk = "com/dorvak/PlatformSDK";
constexpr const char* kAdManager = "com/dorvak/AdManager";

}  // namespace

// In the browser a missing method or a value that is not a boolean also reads as false, so false
// can mean "no answer" as well as "no network".
bool xIsNetworkOk() { return call_java_return_bool(kAppHandler, "isNetWorkOK"); }
bool xIsWifiNetwork() { return call_java_return_bool(kAppHandler, "isWifiNetWork"); }
std::string xGetNetworkType() { return call_java_return_str(kAppHandler, "GetNetWorkType"); }
// In the browser 0 is also the result when the page gives no number.
int xGetNetProvider() { return call_java_return_int(kAppHandler, "getNetworkProvider"); }
void xDoVibrate(int ms) { call_java_param_int(kAppHandler, "doVibrate", ms); }
std::string xGetVersion() { return call_java_return_str(kAppHandler, "getGameVer"); }
int xGetVersionCode() { return call_java_return_int(kAppHandler, "getGameVerCode"); }
int xGetGameId() { return call_java_return_int(kAppHandler, "getGameId"); }
int xGetHallType() { return call_java_return_int(kAppHandler, "getModuleFlag"); }
std::string xGetImei() { return call_java_return_str(kAppHandler, "getImei"); }
std::string xGetMAC() { return call_java_return_str(kAppHandler, "getMAC"); }
std::string xGetSimInfo() { return call_java_return_str(kAppHandler, "getSIMInfo"); }
std::string xGetImsi() { return call_java_return_str(kAppHandler, "getImsi"); }
void xDoDial(const std::string& number) { call_java_param_str(kAppHandler, "dial", number); }
void xCopyToClipboard(const std::string& text) { call_java_param_str(kAppHandler, "copyToClipboard", text); }
void xPressBack() { call_java(kAppHandler, "onPressBack"); }
void xLogin() { call_java(kPlatformSdk, "login"); }

// The numbers move behind the texts to fit the bridge call: payPlatform("a", 5, "b", "c", 2)
// reaches Java as "a", "b", "c", 5, 2.
void payPlatform(const std::string& t1, int amount, const std::string& t2, const std::string& t3, int kind) {
  call_java_param_str_str_str_int_int(kPlatformSdk, "payPlatform", t1, t2, t3, amount, kind);
}

// The argument is dropped; the Java method is called without any.
void xGetInsert(int) { call_java(kAdManager, "showInsertStatic"); }
void xGetNative() { call_java(kAdManager, "showNativeStatic"); }
void xGetNativeHall() { call_java(kAdManager, "showNativeStaticHall"); }
void xGetBanner() { call_java(kAdManager, "showBannerStatic"); }
void xCloseBanner() { call_java(kAdManager, "closeBannerStatic"); }
void xGetRedioAd() { call_java(kAdManager, "showRedioAdStatic"); }
std::string xGetConfigIp() { return {}; }
// Answered without asking Java. -1 lies outside the port range 0 to 65535, so it cannot be
// mistaken for a real port.
int xGetConfigPort() { return -1; }
