#pragma once
#include <string>

// Calls into the app's Java part: static methods looked up by class, name and signature.
// Without a Java VM (or without the class or method) each call writes its log line and returns
// its default, so the game stays fully playable offline.

void call_java(const char* cls, const char* method);
bool call_java_return_bool(const char* cls, const char* method);
int call_java_return_int(const char* cls, const char* method);
std::string call_java_return_str(const char* cls, const char* method);
void call_java_param_str(const char* cls, const char* method, const std::string& s);
void call_java_param_int(const char* cls, const char* method, int i);
void call_java_param_int_str(const char* cls, const char* method, int i, const std::string& s);
void call_java_param_str_str(const char* cls, const char* method, const std::string& s1,
                             const std::string& s2);
void call_java_param_str_str_str(const char* cls, const char* method, const std::string& s1,
                                 const std::string& s2, const std::string& s3);
void call_java_param_str_str_int(const char* cls, const char* method, const std::string& s1,
                                 const std::string& s2, int i);
void call_java_param_str_str_str_int(const char* cls, const char* method, const std::string& s1,
                                     const std::string& s2, const std::string& s3, int i);
void call_java_param_str_str_str_int_int(const char* cls, const char* method, const std::string& s1,
                                         const std::string& s2, const std::string& s3, int i1, int i2);
void call_java_param_str_str_str_int_int(const char* cls, const char* method, const std::string& s1,
                                         const std::string& s2, const std::string& s3, int i1, int i2,
                                         int i3);
std::string call_java_param_int_return_str(const char* cls, const char* method, int i);
std::string call_java_param_str_return_str(const char* cls, const char* method, const std::string& s);

// The game's calls into Java, one per Java method.
bool xIsNetworkOk();
bool xIsWifiNetwork();
std::string xGetNetworkType();
int xGetNetProvider();
void xDoVibrate(int ms);
std::string xGetVersion();
int xGetVersionCode();
int xGetGameId();
int xGetHallType();
std::string xGetImei();
std::string xGetMAC();
std::string xGetSimInfo();
std::string xGetImsi();
void xDoDial(const std::string& number);
void xCopyToClipboard(const std::string& text);
void xPressBack();
void xLogin();
void payPlatform(const std::string& t1, int amount, const std::string& t2, const std::string& t3, int kind);
void xGetInsert(int n);
void xGetNative();
void xGetNativeHall();
void xGetBanner();
void xCloseBanner();
void xGetRedioAd();
// Built-in overrides of the hall-server address; shipped off (empty host, port -1).
std::string xGetConfigIp();
int xGetConfigPort();
