/*
 * Turns asset paths into shared textures and keeps them for reuse. preload() hands files to the
 * decoder; finishPreloads(), given a time budget, makes textures of the decoded ones and parks
 * them in preloaded_, from where addImage() moves them into textures_ on first use. preloading_
 * and preloaded_ are keyed by full path, textures_ by asset path. Each entry carries a group name,
 * by which releaseGroup() drops it from whichever map holds it.
 */
#include "platform/TextureCache.h"

#include <chrono>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace gh {

namespace {
template <typename Map, typename Predicate>
void eraseIf(Map& map, Predicate predicate) {
  for (auto it = map.begin(); it != map.end();) it = predicate(*it) ? map.erase(it) : std::next(it);
}
}  // namespace

TextureCache::TextureCache(Renderer* renderer)
    : renderer_(renderer), decoder_([this](const std::string& fullPath) {
        // renderer_ changes only while the decoder is stopped
        return renderer_->decodePicture(fullPath);
      }) {}

void TextureCache::setRenderer(Renderer* renderer) {
  clear();
  renderer_ = renderer;
}

void TextureCache::clear() {
  // The decoder stops first because its callback uses renderer_; setRenderer() relies on this
  // before it swaps the pointer.
  decoder_.stop();
  preloading_.clear();
  preloaded_.clear();
  textures_.clear();
  reported_.clear();
}

TextureCache::Entry TextureCache::load(const std::string& fullPath) {
  if (auto ready = preloaded_.find(fullPath); ready != preloaded_.end()) {
    Entry entry = std::move(ready->second);
    preloaded_.erase(ready);
    return entry;
  }
  std::unique_ptr<DecodedPicture> picture;
  std::string group = group_;
  if (auto pending = preloading_.find(fullPath); pending != preloading_.end()) {
    // A picture asked for while its preload is pending keeps the group it was preloaded under, not
    // the current one. Erasing the entry stops finishPreloads() from making a second texture.
    group = pending->second;
    preloading_.erase(pending);
  }
  if (!decoder_.take(fullPath, picture)) picture = renderer_->decodePicture(fullPath);
  return Entry{renderer_->makeTexture(std::move(picture)), group};
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& assetPath) {
  if (assetPath.empty() || !renderer_) return nullptr;
  if (auto it = textures_.find(assetPath); it != textures_.end()) return it->second.texture;
  // A path that failed once is not searched for or logged again until clear() empties reported_.
  if (reported_.count(assetPath)) return nullptr;
  const std::string fullPath = FileUtils::instance().fullPathForFilename(assetPath);
  Entry entry = fullPath.empty() ? Entry{} : load(fullPath);
  if (!entry.texture) {
    reported_.insert(assetPath);
    gh::log("TextureCache: %s picture %s", fullPath.empty() ? "missing" : "unreadable", assetPath.c_str());
    return nullptr;
  }
  return textures_.emplace(assetPath, std::move(entry)).first->second.texture;
}

void TextureCache::preload(const std::vector<std::string>& assetPaths) {
  if (!renderer_) return;
  std::vector<std::string> batch;
  for (const std::string& assetPath : assetPaths) {
    if (textures_.count(assetPath)) continue;
    // A missing picture is reported when a screen asks for it.
    std::string fullPath = FileUtils::instance().fullPathForFilename(assetPath);
    if (fullPath.empty() || preloaded_.count(fullPath)) continue;
    preloading_.emplace(fullPath, group_);
    batch.push_back(std::move(fullPath));
  }
  decoder_.request(batch);
}

void TextureCache::finishPreloads(double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::string fullPath;
  std::unique_ptr<DecodedPicture> picture;
  while (!preloading_.empty() && decoder_.takeFinished(fullPath, picture)) {
    if (auto pending = preloading_.find(fullPath); pending != preloading_.end()) {
      // A broken picture is left out: the screen that asks for it reports it.
      if (std::shared_ptr<Texture> texture = renderer_->makeTexture(std::move(picture)))
        preloaded_.emplace(fullPath, Entry{std::move(texture), pending->second});
      preloading_.erase(pending);
    }
    // Checked after a picture, so a call with 0 seconds still takes one if one is ready, and a
    // long queue keeps moving from call to call.
    if (Clock::now() >= end) return;
  }
}

void TextureCache::finishAllPreloads() {
  std::vector<std::string> waiting;
  // The keys are copied because load() erases from preloading_, which would break a loop running
  // over it.
  for (const auto& [fullPath, group] : preloading_) waiting.push_back(fullPath);
  for (const std::string& fullPath : waiting) {
    Entry entry = load(fullPath);
    if (entry.texture) preloaded_.emplace(fullPath, std::move(entry));
  }
}

void TextureCache::releaseGroup(const std::string& group) {
  if (group.empty()) return;
  const auto inGroup = [&group](const auto& item) { return item.second.group == group; };
  // Only the cache's own reference goes; a texture still held elsewhere through its shared_ptr
  // lives on.
  eraseIf(textures_, inGroup);
  eraseIf(preloaded_, inGroup);
  // The callback looks up groups in preloading_, so that map is pruned only afterwards.
  decoder_.cancel([this, &group](const std::string& fullPath) {
    const auto pending = preloading_.find(fullPath);
    return pending != preloading_.end() && pending->second == group;
  });
  eraseIf(preloading_, [&group](const auto& item) { return item.second == group; });
}

}  // namespace gh
