/*
 * Carries calls from Java into the game: each exported function turns its JNI arguments into plain
 * C++ values and passes them straight to the matching gh::onJava function, on the thread Java
 * called from. The registration at the end binds the same functions by hand, for a VM that did not
 * load this library itself.
 */
#include "bridge/natives/NativeEntryPoints.h"

#include "bridge/JavaString.h"
#include "net/link/JavaCallbacks.h"

namespace {

constexpr const char* kJniHelper = "com/dorvak/util/JNIHelper";

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_dorvak_util_JNIHelper_setEntries(JNIEnv* env, jclass, jint port,
                                                                 jstring host) {
  gh::onJavaSetEntries(port, JavaString::toUtf8(env, host));
}

JNIEXPORT void JNICALL Java_com_dorvak_util_JNIHelper_setUserInfo(JNIEnv* env, jclass, jlong userId,
                                                                  jstring text, jint sexFlag, jint diamonds,
                                                                  jint userType) {
  gh::onJavaSetUserInfo(userId, JavaString::toUtf8(env, text), sexFlag, diamonds, userType);
}

JNIEXPORT void JNICALL Java_com_dorvak_util_JNIHelper_onNetworkStateChanged(JNIEnv*, jclass, jint state) {
  gh::onJavaNetworkStateChanged(state);
}

JNIEXPORT void JNICALL Java_com_dorvak_util_JNIHelper_onLoginCallBack(JNIEnv*, jclass, jboolean success) {
  gh::onJavaLoginCallBack(success == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_dorvak_util_JNIHelper_exitGame(JNIEnv*, jclass) { gh::onJavaExitGame(); }

}  // extern "C"

bool registerJniHelperNatives(JNIEnv* env) {
  // Each signature must agree with both the Java declaration and the C++ parameters:
  // "(JLjava/lang/String;III)V" is a long, a String and three ints, returning void.
  // RegisterNatives does not check the C++ side.
  static const JNINativeMethod methods[] = {
      {const_cast<char*>("setEntries"), const_cast<char*>("(ILjava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_com_dorvak_util_JNIHelper_setEntries)},
      {const_cast<char*>("setUserInfo"), const_cast<char*>("(JLjava/lang/String;III)V"),
       reinterpret_cast<void*>(&Java_com_dorvak_util_JNIHelper_setUserInfo)},
      {const_cast<char*>("onNetworkStateChanged"), const_cast<char*>("(I)V"),
       reinterpret_cast<void*>(&Java_com_dorvak_util_JNIHelper_onNetworkStateChanged)},
      {const_cast<char*>("onLoginCallBack"), const_cast<char*>("(Z)V"),
       reinterpret_cast<void*>(&Java_com_dorvak_util_JNIHelper_onLoginCallBack)},
      {const_cast<char*>("exitGame"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&Java_com_dorvak_util_JNIHelper_exitGame)},
  };
  jclass helper = env->FindClass(kJniHelper);
  if (!helper) {
    // FindClass leaves an exception pending when it fails, and most JNI calls are not allowed
    // until it is cleared.
    env->ExceptionClear();
    return false;
  }
  const bool ok = env->RegisterNatives(helper, methods, sizeof methods / sizeof methods[0]) == JNI_OK;
  // A name or signature that the class lacks raises NoSuchMethodError, cleared here so that the
  // caller sees just false.
  if (!ok) env->ExceptionClear();
  // When called from native code with no Java frame to return to, the local reference would
  // otherwise linger until the thread detaches.
  env->DeleteLocalRef(helper);
  return ok;
}
