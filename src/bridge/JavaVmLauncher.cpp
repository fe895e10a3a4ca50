/*
 * Starts a VM in this process in a fixed order: refuse if one is set, build the options, create
 * it, publish it through JavaVmHolder, then register the natives on the creating thread's
 * environment.
 */
#include "bridge/JavaVmLauncher.h"

#include <jni.h>

#include "bridge/JavaVmHolder.h"
#include "bridge/NativeEntryPoints.h"
#include "platform/Log.h"

bool JavaVmLauncher::start(const std::string& classPath, const std::vector<std::string>& options) {
  if (JavaVmHolder::vm()) {
    gh::log("JavaVmLauncher: a Java VM is already running");
    return false;
  }
  std::vector<std::string> texts{"-Djava.class.path=" + classPath, "-Xrs"};
  texts.insert(texts.end(), options.begin(), options.end());
  std::vector<JavaVMOption> vmOptions;
  // The options point into texts, so texts must be complete before this loop and stay unchanged
  // until the VM has been created.
  for (std::string& text : texts) vmOptions.push_back({text.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An unknown option makes the start fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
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
