#pragma once
#include <string>
#include <vector>

// Starts a Java VM inside the program (the desktop program, the JNI tests): the class path holds the
// Java part, options are extra VM options (e.g. "-Dgamehall.user=1001"). The VM becomes the one
// the bridge calls into and JNIHelper's natives are registered. One VM per process; false (with a
// log line) when it cannot be started or JNIHelper is missing.
class JavaVmLauncher {
 public:
  static bool start(const std::string& classPath, const std::vector<std::string>& options = {});
};
