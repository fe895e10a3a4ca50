/*
 * Gives each platform test a director that draws to a renderer without a screen, an asset folder
 * of its own and a captured log. Tests write the files they need, put nodes into a running scene
 * and step frames by hand, so no real time has to pass. The director and the asset root are shared
 * by the whole process, which is why TearDown has to undo what SetUp changed.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/NullRenderer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// A fresh director with a counting renderer and an asset folder of its own, released after each test.
class PlatformTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    oldRoot_ = gh::FileUtils::instance().assetRoot();
    gh::FileUtils::instance().setAssetRoot(assets_.path());
    auto renderer = std::make_unique<gh::NullRenderer>();
    // The plain pointer is taken before the move, since the director owns the renderer from then
    // on.
    renderer_ = renderer.get();
    director().setRenderer(std::move(renderer));
  }

  void TearDown() override {
    // The director ends first, while the renderer and asset folder that its nodes may use are
    // still in place.
    director().end();
    director().setRenderer(nullptr);
    gh::FileUtils::instance().setAssetRoot(oldRoot_);
  }

  static gh::Director& director() { return gh::Director::getInstance(); }

  // A running scene to put nodes in.
  gh::Scene* runScene() {
    director().runWithScene(gh::Scene::create());
    return director().getRunningScene();
  }

  void frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) director().mainLoop(dt);
  }

  // Writes a plain PNG of the given size under the asset folder.
  void writePicture(const std::string& name, int width, int height) {
    const std::string path = assets_.file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xff336699);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
  }

  void writeFile(const std::string& name, const std::string& text);

  TempDir assets_;
  LogCapture logs_;
  gh::NullRenderer* renderer_ = nullptr;

 private:
  std::string oldRoot_;
};

// Creates the folders in the name first, because opening a file for writing does not make them.
// Existing content is replaced.
inline void PlatformTest::writeFile(const std::string& name, const std::string& text) {
  const std::string path = assets_.file(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* file = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), file);
  std::fclose(file);
}
