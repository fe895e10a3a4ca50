/*
 * Runs static Java methods through JNI and hands their results back as C++ values. Each public
 * function pairs a fixed signature with its arguments and goes through a StaticCall, directly or
 * by way of callVoid or callReturnString. The class and method are looked up afresh for that one
 * call, and nothing is cached between calls. A failed lookup is logged and gives an empty, zero or
 * false result, while an exception thrown by the Java method is cleared before control returns to
 * the caller.
 */
#include "bridge/JavaBridge.h"

#include <jni.h>

#include <functional>
#include <memory>
#include <vector>

#include "bridge/JavaString.h"
#include "bridge/JavaVmHolder.h"
#include "platform/Log.h"

namespace {

// One static method, looked up for one call; releases every local reference it made.
class StaticCall {
 public:
  // Stops at the first step that fails, leaving method_ null, which is what ok() tests. Callers
  // must check ok() before using the other members, since env_ itself may be null.
  StaticCall(const char* cls, const char* method, const char* signature) : env_(JavaVmHolder::env()) {
    if (!env_) return;
    class_ = env_->FindClass(cls);
    if (!class_) {
      // A failed FindClass leaves a Java exception pending, and most JNI functions must not be
      // called until it is cleared.
      env_->ExceptionClear();
      return;
    }
    method_ = env_->GetStaticMethodID(class_, method, signature);
    if (!method_) env_->ExceptionClear();
  }
  // Local references are otherwise freed only when native code returns to Java or the thread
  // detaches, so a long-running native loop could fill the table. With a null env_ there is
  // nothing to delete and it is not touched.
  ~StaticCall() {
    for (jobject ref : locals_) env_->DeleteLocalRef(ref);
    if (class_) env_->DeleteLocalRef(class_);
  }
  // A copy would delete the same references a second time.
  StaticCall(const StaticCall&) = delete;
  StaticCall& operator=(const StaticCall&) = delete;

  bool ok() const { return method_ != nullptr; }
  JNIEnv* env() const { return env_; }
  jclass cls() const { return class_; }
  jmethodID method() const { return method_; }

  // The reference belongs to this object and stays valid until it is destroyed, so the caller must
  // not delete it.
  jstring string(const std::string& text) {
    jstring value = JavaString::toJava(env_, text);
    if (value) locals_.push_back(value);
    return value;
  }

  // Takes over the local reference and copies its characters out; null gives an empty string. The
  // cast is unchecked, so the signature must promise a String.
  std::string text(jobject value) {
    if (!value) return {};
    locals_.push_back(value);
    return JavaString::toUtf8(env_, static_cast<jstring>(value));
  }

  // A Java exception thrown by the method must not stay pending in native code.
  void clearException() {
    if (env_->ExceptionCheck()) env_->ExceptionClear();
  }

 private:
  JNIEnv* env_ = nullptr;
  jclass class_ = nullptr;
  jmethodID method_ = nullptr;
  std::vector<jobject> locals_;
};

// Each argument is an adaptor that is called with the live StaticCall, so Java strings are created
// only after the lookup has succeeded. True means the method was invoked, even if it threw.
template <typename... Args>
bool callVoid(const char* logName, const char* cls, const char* method, const char* signature,
              Args&&... args) {
  StaticCall call(cls, method, signature);
  if (!call.ok()) {
    gh::log("%s can not call function:%s", logName, method);
    return false;
  }
  call.env()->CallStaticVoidMethod(call.cls(), call.method(), args(call)...);
  call.clearException();
  return true;
}

// Argument adaptors: each turns a C++ value into a JNI value while the call is alive.
auto str(const std::string& s) {
  // Holds only a reference to the string, which must outlive the callVoid that uses it; the
  // wrappers' own parameters do.
  return [&s](StaticCall& call) { return call.string(s); };
}
auto num(int i) {
  // JNI reads variadic arguments by the signature without checking them, so the value is made
  // exactly the jint that "I" stands for.
  return [i](StaticCall&) { return static_cast<jint>(i); };
}

// The invoke callback makes the actual JNI call, which lets methods with different parameters
// share the lookup, the exception handling and the conversion of the result.
std::string callReturnString(const char* logName, const char* cls, const char* method, const char* signature,
                             const std::function<jobject(StaticCall&)>& invoke) {
  StaticCall call(cls, method, signature);
  if (!call.ok()) {
    gh::log("%s can not call function:%s", logName, method);
    return {};
  }
  jobject value = invoke(call);
  // Must come before text(), because reading a Java string is not allowed while an exception is
  // pending.
  call.clearException();
  return call.text(value);
}

}  // namespace

void call_java(const char* cls, const char* method) { callVoid("call_java", cls, method, "()V"); }

// False also stands for a failed lookup, so a caller cannot tell that from a Java method that
// answered false.
bool call_java_return_bool(const char* cls, const char* method) {
  StaticCall call(cls, method, "()Z");
  if (!call.ok()) {
    gh::log("call_java_return_bool can not call function:%s", method);
    return false;
  }
  const jboolean value = call.env()->CallStaticBooleanMethod(call.cls(), call.method());
  call.clearException();
  return value == JNI_TRUE;
}

int call_java_return_int(const char* cls, const char* method) {
  StaticCall call(cls, method, "()I");
  if (!call.ok()) {
    gh::log("call_java_return_int can not call function:%s", method);
    return 0;
  }
  const jint value = call.env()->CallStaticIntMethod(call.cls(), call.method());
  call.clearException();
  return value;
}

std::string call_java_return_str(const char* cls, const char* method) {
  return callReturnString("call_java_return_str", cls, method, "()Ljava/lang/String;", [](StaticCall& call) {
    return call.env()->CallStaticObjectMethod(call.cls(), call.method());
  });
}

void call_java_param_str(const char* cls, const char* method, const std::string& s) {
  callVoid("call_java_interface_with_str", cls, method, "(Ljava/lang/String;)V", str(s));
}

void call_java_param_int(const char* cls, const char* method, int i) {
  callVoid("call_java_param_int", cls, method, "(I)V", num(i));
}

// Adaptors must follow the signature's order: here "I" takes num(i) first, then the String takes
// str(s). A swap would still compile but pass Java the wrong kind of value.
void call_java_param_int_str(const char* cls, const char* method, int i, const std::string& s) {
  callVoid("call_java_param_int_str", cls, method, "(ILjava/lang/String;)V", num(i), str(s));
}

void call_java_param_str_str(const char* cls, const char* method, const std::string& s1,
                             const std::string& s2) {
  callVoid("call_java_param_str_str", cls, method, "(Ljava/lang/String;Ljava/lang/String;)V", str(s1),
           str(s2));
}

void call_java_param_str_str_str(const char* cls, const char* method, const std::string& s1,
                                 const std::string& s2, const std::string& s3) {
  callVoid("call_java_param_str_str_str", cls, method,
           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", str(s1), str(s2), str(s3));
}

void call_java_param_str_str_int(const char* cls, const char* method, const std::string& s1,
                                 const std::string& s2, int i) {
  callVoid("call_java_param_str_str_int", cls, method, "(Ljava/lang/String;Ljava/lang/String;I)V", str(s1),
           str(s2), num(i));
}

void call_java_param_str_str_str_int(const char* cls, const char* method, const std::string& s1,
                                     const std::string& s2, const std::string& s3, int i) {
  callVoid("call_java_param_str_str_str_int", cls, method,
           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", str(s1), str(s2), str(s3), num(i));
}

void call_java_param_str_str_str_int_int(const char* cls, const char* method, const std::string& s1,
                                         const std::string& s2, const std::string& s3, int i1, int i2) {
  callVoid("call_java_param_str_str_str_int_int", cls, method,
           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V", str(s1), str(s2), str(s3), num(i1),
           num(i2));
}

// Overload picked by a third trailing int; the signature then ends in "III" instead of "II", so it
// reaches a different Java overload.
void call_java_param_str_str_str_int_int(const char* cls, const char* method, const std::string& s1,
                                         const std::string& s2, const std::string& s3, int i1, int i2,
                                         int i3) {
  callVoid("call_java_param_str_str_str_int_int", cls, method,
           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;III)V", str(s1), str(s2), str(s3), num(i1),
           num(i2), num(i3));
}

std::string call_java_param_int_return_str(const char* cls, const char* method, int i) {
  return callReturnString(
      "call_java_param_int_return_str", cls, method, "(I)Ljava/lang/String;", [i](StaticCall& call) {
        return call.env()->CallStaticObjectMethod(call.cls(), call.method(), static_cast<jint>(i));
      });
}

std::string call_java_param_str_return_str(const char* cls, const char* method, const std::string& s) {
  return callReturnString("call_java_param_str_return_str", cls, method,
                          "(Ljava/lang/String;)Ljava/lang/String;", [&s](StaticCall& call) {
                            // The argument string and the returned one are both released when
                            // callReturnString ends, after the result has been copied into a
                            // std::string.
                            return call.env()->CallStaticObjectMethod(call.cls(), call.method(),
                                                                      call.string(s));
                          });
}
