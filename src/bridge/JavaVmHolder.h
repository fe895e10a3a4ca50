#pragma once
#include <jni.h>

// The Java VM the bridge calls into: the one that loaded the library (JNI_OnLoad), or one the
// desktop program started. Null when the game runs without Java.
class JavaVmHolder {
 public:
  static JavaVM* vm();
  static void setVm(JavaVM* vm);
  // The calling thread's environment, attaching the thread when needed; null without a VM.
  static JNIEnv* env();
};
