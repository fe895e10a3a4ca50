/*
 * Writes a text line per frame to a file it owns; finish must come last, since it gives the file
 * up.
 */
#include "main/FrameTimeLog.h"

#include "platform/Scene.h"

std::unique_ptr<FrameTimeLog> FrameTimeLog::create(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  return file ? std::unique_ptr<FrameTimeLog>(new FrameTimeLog(file)) : nullptr;
}

std::string FrameTimeLog::screenName(const gh::Scene* scene) {
  if (!scene) return "-";
  if (!scene->getName().empty()) return scene->getName();
  for (const gh::Ptr<gh::Node>& child : scene->getChildren())
    if (!child->getName().empty()) return child->getName();
  return "-";
}

void FrameTimeLog::frame(unsigned long number, const gh::Scene* scene, double milliseconds) {
  std::fprintf(file_.get(), "%lu %s %.3f\n", number, screenName(scene).c_str(), milliseconds);
}

bool FrameTimeLog::finish() {
  // Released so that the deleter does not close it again; fclose stands left of && so that it runs
  // even after a failed flush.
  std::FILE* file = file_.release();
  const bool ok = std::fflush(file) == 0 && !std::ferror(file);
  return std::fclose(file) == 0 && ok;
}
