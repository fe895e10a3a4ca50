#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Renderer.h"

namespace gh {

// Rendered texts by their text and style, so that a label showing a text it showed before, or a
// dialog opened again, costs no rasterising. The least recently used go first once the texts held
// pass a number of pixels.
class TextTextureCache {
 public:
  explicit TextTextureCache(size_t maxPixels) : maxPixels_(maxPixels) {}

  std::shared_ptr<Texture> find(const std::string& utf8, const TextStyle& style);
  void add(const std::string& utf8, const TextStyle& style, std::shared_ptr<Texture> texture);
  size_t pixels() const { return pixels_; }

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::list<std::string>::iterator age;
  };
  static std::string keyOf(const std::string& utf8, const TextStyle& style);
  static size_t pixelsOf(const Texture& texture);

  size_t maxPixels_;
  size_t pixels_ = 0;
  std::list<std::string> ages_;  // most recently used first
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace gh
