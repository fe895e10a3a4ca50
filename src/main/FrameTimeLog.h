#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace gh {
class Scene;
}

// One line per frame: its number, the running screen's name and the milliseconds the frame's
// update and drawing took ("12 HallScene 0.842").
class FrameTimeLog {
 public:
  // Null when PATH cannot be written.
  static std::unique_ptr<FrameTimeLog> create(const std::string& path);

  void frame(unsigned long number, const gh::Scene* scene, double milliseconds);
  // False when a line could not be written (a full disk).
  bool finish();

  // The scene's own name, else the name of its first named child (the screen's layer); "-" for none.
  static std::string screenName(const gh::Scene* scene);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  explicit FrameTimeLog(std::FILE* file) : file_(file) {}
  std::unique_ptr<std::FILE, Closer> file_;
};
