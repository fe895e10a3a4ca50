#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/Renderer.h"

namespace gh {

// Pictures by asset name, loaded once through the current renderer. A missing or broken picture is
// logged once per name and yields null.
class TextureCache {
 public:
  explicit TextureCache(Renderer* renderer = nullptr) : renderer_(renderer) {}

  // Forgets every picture (their textures belong to the old renderer).
  void setRenderer(Renderer* renderer);
  std::shared_ptr<Texture> addImage(const std::string& assetPath);
  bool contains(const std::string& assetPath) const { return textures_.count(assetPath) != 0; }
  void clear();

 private:
  Renderer* renderer_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  std::unordered_set<std::string> reported_;
};

}  // namespace gh
