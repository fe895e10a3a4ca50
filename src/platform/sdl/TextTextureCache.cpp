/*
 * Finds a texture by a key of style and text in a map, while a list of the same keys keeps the
 * order of use; an entry stores its place in that list.
 */
#include "platform/sdl/TextTextureCache.h"

#include <cstdio>

namespace gh {

std::string TextTextureCache::keyOf(const std::string& utf8, const TextStyle& style) {
  char shape[96];
  std::snprintf(shape, sizeof shape, "%g|%g|%g|%d|%d|", style.size, style.dimensions.width,
                style.dimensions.height, static_cast<int>(style.align), static_cast<int>(style.valign));
  return style.font + '|' + shape + utf8;
}

size_t TextTextureCache::pixelsOf(const Texture& texture) {
  return static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height());
}

std::shared_ptr<Texture> TextTextureCache::find(const std::string& utf8, const TextStyle& style) {
  const auto it = entries_.find(keyOf(utf8, style));
  if (it == entries_.end()) return nullptr;
  // splice moves the list node without copying it, so the iterator kept in the entry stays valid.
  ages_.splice(ages_.begin(), ages_, it->second.age);
  return it->second.texture;
}

void TextTextureCache::add(const std::string& utf8, const TextStyle& style,
                           std::shared_ptr<Texture> texture) {
  if (!texture || pixelsOf(*texture) > maxPixels_) return;
  std::string key = keyOf(utf8, style);
  if (entries_.count(key)) return;
  pixels_ += pixelsOf(*texture);
  ages_.push_front(key);
  entries_.emplace(std::move(key), Entry{std::move(texture), ages_.begin()});
  // The newest text sits at the front and fits the limit alone, so the loop ends before reaching
  // it.
  while (pixels_ > maxPixels_) {
    const auto oldest = entries_.find(ages_.back());
    pixels_ -= pixelsOf(*oldest->second.texture);
    entries_.erase(oldest);
    ages_.pop_back();
  }
}

}  // namespace gh
