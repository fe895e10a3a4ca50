/*
 * Loads pictures by asset name through the current renderer and remembers both successes and
 * failures, so a repeated name costs one lookup until clear().
 */
#include "platform/TextureCache.h"

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace gh {

void TextureCache::setRenderer(Renderer* renderer) {
  renderer_ = renderer;
  // Failures are forgotten too, so names that failed under the old renderer are tried again.
  clear();
}

void TextureCache::clear() {
  textures_.clear();
  reported_.clear();
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& assetPath) {
  // Returns before anything is recorded, so a call without a renderer does not mark the name as
  // failed.
  if (assetPath.empty() || !renderer_) return nullptr;
  if (auto it = textures_.find(assetPath); it != textures_.end()) return it->second;
  if (reported_.count(assetPath)) return nullptr;
  const std::string fullPath = FileUtils::instance().fullPathForFilename(assetPath);
  std::shared_ptr<Texture> texture = fullPath.empty() ? nullptr : renderer_->loadTexture(fullPath);
  if (!texture) {
    reported_.insert(assetPath);
    gh::log("TextureCache: %s picture %s", fullPath.empty() ? "missing" : "unreadable", assetPath.c_str());
    return nullptr;
  }
  textures_[assetPath] = texture;
  return texture;
}

}  // namespace gh
