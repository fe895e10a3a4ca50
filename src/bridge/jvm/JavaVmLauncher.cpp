/*
 * Loads the Java VM library at run time, creates the VM and hands it to JavaVmHolder, from which
 * the bridge calls then take it. The natives are registered last, as they need the running VM's
 * environment.
 */
#include "bridge/jvm/JavaVmLauncher.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>

#include "bridge/JavaVmHolder.h"
#include "bridge/natives/NativeEntryPoints.h"
#include "platform/Log.h"

namespace {
using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// The VM is loaded only when asked for, so that the program starts and plays without Java: from
// $JAVA_HOME when set, else the one the program was built against.
CreateJavaVm loadJavaVm() {
  const char* home = std::getenv("JAVA_HOME");
  // An empty JAVA_HOME counts as unset. With /opt/jdk the library is
  // /opt/jdk/lib/server/libjvm.so.
  const std::string library =
      home && *home ? std::string(home) + "/lib/server/libjvm.so" : GAMEHALL_JVM_LIBRARY;
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    gh::log("JavaVmLauncher: no Java VM at %s (install a Java runtime or set JAVA_HOME): %s", library.c_str(),
            dlerror());
    return nullptr;
  }
  return reinterpret_cast<CreateJavaVm>(dlsym(handle, "JNI_CreateJavaVM"));
}
}  // namespace

bool JavaVmLauncher::start(const std::string& classPath, const std::vector<std::string>& options) {
  if (JavaVmHolder::vm()) {
    gh::log("JavaVmLauncher: a Java VM is already running");
    return false;
  }
  // -Xrs keeps the VM from taking over signals such as Ctrl-C.
  std::vector<std::string> texts{"-Djava.class.path=" + classPath, "-Xrs"};
  texts.insert(texts.end(), options.begin(), options.end());
  std::vector<JavaVMOption> vmOptions;
  // The options point into the strings of texts, so texts must be complete before this loop and
  // outlive the createJavaVm call.
  for (std::string& text : texts) vmOptions.push_back({text.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An option the VM does not know makes the start fail instead of being ignored.
  args.ignoreUnrecognized = JNI_FALSE;
  const CreateJavaVm createJavaVm = loadJavaVm();
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  // A null createJavaVm covers both a library that did not load and one without the symbol.
  if (!createJavaVm || createJavaVm(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    gh::log("JavaVmLauncher: cannot start a Java VM");
    return false;
  }
  JavaVmHolder::setVm(vm);
  if (!registerJniHelperNatives(env)) {
    gh::log("JavaVmLauncher: com/dorvak/util/JNIHelper not found on the class path");
    return false;
  }
  return true;
}
