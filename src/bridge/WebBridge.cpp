// The Java calls in the browser: each goes to the page's stand-in for the app's Java part,
// Module.java, whose members are the Java classes by their short names ("AppHandler") holding
// methods of the same names and arguments. A class or method the page lacks logs and returns the
// default, as a call without a VM does on the desktop.
#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "bridge/JavaBridge.h"
#include "platform/Log.h"

namespace {

using nlohmann::json;

// The method's value as JSON text (malloc'd), or null when the page has no such method.
// An exception thrown by the method is reported on the console and reads as no value.
// clang-format off
EM_JS(char*, web_java_call, (const char* cls, const char* method, const char* args), {
  const java = Module["java"];
  const target = java && java[UTF8ToString(cls).split("/").pop()];
  const name = UTF8ToString(method);
  if (!target || typeof target[name] != "function") return 0;
  let value = null;
  try {
    value = target[name].apply(target, JSON.parse(UTF8ToString(args)));
  } catch (error) {
    console.error("java " + name + ":", error);
  }
  const text = JSON.stringify(value == null ? null : value);
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

std::optional<json> callPage(const char* logName, const char* cls, const char* method, const json& args) {
  char* text = web_java_call(cls, method, args.dump().c_str());
  if (!text) {
    gh::log("%s can not call function:%s", logName, method);
    return std::nullopt;
  }
  json value = json::parse(text, nullptr, false);
  std::free(text);
  return value;
}

template <typename T>
T valueOr(const std::optional<json>& value, T fallback) {
  if constexpr (std::is_same_v<T, bool>) {
    return value && value->is_boolean() ? value->get<bool>() : fallback;
  } else if constexpr (std::is_same_v<T, int>) {
    return value && value->is_number() ? static_cast<int>(value->get<double>()) : fallback;
  } else {
    return value && value->is_string() ? value->get<std::string>() : fallback;
  }
}

}  // namespace

void call_java(const char* cls, const char* method) { callPage("call_java", cls, method, json::array()); }

bool call_java_return_bool(const char* cls, const char* method) {
  return valueOr(callPage("call_java_return_bool", cls, method, json::array()), false);
}

int call_java_return_int(const char* cls, const char* method) {
  return valueOr(callPage("call_java_return_int", cls, method, json::array()), 0);
}

std::string call_java_return_str(const char* cls, const char* method) {
  return valueOr(callPage("call_java_return_str", cls, method, json::array()), std::string());
}

void call_java_param_str(const char* cls, const char* method, const std::string& s) {
  callPage("call_java_interface_with_str", cls, method, json::array({s}));
}

void call_java_param_int(const char* cls, const char* method, int i) {
  callPage("call_java_param_int", cls, method, json::array({i}));
}

void call_java_param_int_str(const char* cls, const char* method, int i, const std::string& s) {
  callPage("call_java_param_int_str", cls, method, json::array({i, s}));
}

void call_java_param_str_str(const char* cls, const char* method, const std::string& s1,
                             const std::string& s2) {
  callPage("call_java_param_str_str", cls, method, json::array({s1, s2}));
}

void call_java_param_str_str_str(const char* cls, const char* method, const std::string& s1,
                                 const std::string& s2, const std::string& s3) {
  callPage("call_java_param_str_str_str", cls, method, json::array({s1, s2, s3}));
}

void call_java_param_str_str_int(const char* cls, const char* method, const std::string& s1,
                                 const std::string& s2, int i) {
  callPage("call_java_param_str_str_int", cls, method, json::array({s1, s2, i}));
}

void call_java_param_str_str_str_int(const char* cls, const char* method, const std::string& s1,
                                     const std::string& s2, const std::string& s3, int i) {
  callPage("call_java_param_str_str_str_int", cls, method, json::array({s1, s2, s3, i}));
}

void call_java_param_str_str_str_int_int(const char* cls, const char* method, const std::string& s1,
                                         const std::string& s2, const std::string& s3, int i1, int i2) {
  callPage("call_java_param_str_str_str_int_int", cls, method, json::array({s1, s2, s3, i1, i2}));
}

void call_java_param_str_str_str_int_int(const char* cls, const char* method, const std::string& s1,
                                         const std::string& s2, const std::string& s3, int i1, int i2,
                                         int i3) {
  callPage("call_java_param_str_str_str_int_int", cls, method, json::array({s1, s2, s3, i1, i2, i3}));
}

std::string call_java_param_int_return_str(const char* cls, const char* method, int i) {
  return valueOr(callPage("call_java_param_int_return_str", cls, method, json::array({i})), std::string());
}

std::string call_java_param_str_return_str(const char* cls, const char* method, const std::string& s) {
  return valueOr(callPage("call_java_param_str_return_str", cls, method, json::array({s})), std::string());
}
