/*
 * Keeps the VM pointer in an atomic, so any thread may read it while another stores it, and looks
 * up the environment afresh on each call.
 */
#include "bridge/JavaVmHolder.h"

#include <atomic>

#include "platform/Device.h"

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
}

JavaVM* JavaVmHolder::vm() { return g_vm.load(); }

void JavaVmHolder::setVm(JavaVM* vm) { g_vm.store(vm); }

JNIEnv* JavaVmHolder::env() {
  JavaVM* vm = g_vm.load();
  if (!vm) return nullptr;
  void* env = nullptr;
  const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_OK) return static_cast<JNIEnv*>(env);
  // A JNIEnv is valid on one thread only; once attached, the thread gets its own from GetEnv.
  if (state == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK)
    return static_cast<JNIEnv*>(env);
  return nullptr;
}

// Loaded by the phone app's VM: a touch screen, no keys to show.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JavaVmHolder::setVm(vm);
  gh::Device::setHasKeys(false);
  return JNI_VERSION_1_6;
}
