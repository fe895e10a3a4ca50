#pragma once
#include <jni.h>

#include <string>

// Text between our UTF-8 and Java strings. The VM's own "UTF" calls speak its modified UTF-8, which
// splits a character outside the basic plane into two three-byte halves and trips over bytes that
// are not UTF-8, so text goes through UTF-16 instead. Bytes that are not UTF-8, and lone surrogates,
// become U+FFFD.
class JavaString {
 public:
  // A new local reference; null when the VM cannot make the string (an exception is then cleared).
  static jstring toJava(JNIEnv* env, const std::string& utf8);
  // Empty for a null string.
  static std::string toUtf8(JNIEnv* env, jstring text);

  static std::u16string utf16(const std::string& utf8);
  static std::string utf8(const std::u16string& utf16);
};
