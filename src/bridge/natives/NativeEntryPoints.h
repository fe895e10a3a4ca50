#pragma once
#include <jni.h>

// The native methods of com.dorvak.util.JNIHelper. A JVM that loads the library finds them by
// their exported names; a JVM that the program starts gets them through registerJniHelperNatives.
// Each converts its arguments and calls the matching onJava… function (net/link/JavaCallbacks.h).
bool registerJniHelperNatives(JNIEnv* env);
