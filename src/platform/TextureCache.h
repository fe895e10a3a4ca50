#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/PictureDecoder.h"
#include "platform/Renderer.h"

namespace gh {

// Pictures by asset name, loaded once through the current renderer. A missing or broken picture is
// logged once per name and yields null.
//
// Pictures a screen will need can be decoded ahead (preload): off the main thread where there are
// threads, and made into textures a few at a time by finishPreloads, which the director calls once a
// frame. A picture asked for before its preload finished is taken over (or waited for) at once.
//
// Pictures belong to the group current when they were asked for (or preloaded); releaseGroup forgets
// a group's pictures (the nodes that still show one keep it), so a part of the program (a game) can
// let its pictures go when the player leaves it. Pictures of the empty group stay until clear.
class TextureCache {
 public:
  explicit TextureCache(Renderer* renderer = nullptr);

  // Forgets every picture (their textures belong to the old renderer).
  void setRenderer(Renderer* renderer);
  std::shared_ptr<Texture> addImage(const std::string& assetPath);
  bool contains(const std::string& assetPath) const { return textures_.count(assetPath) != 0; }
  void clear();

  void preload(const std::vector<std::string>& assetPaths);
  // Makes textures of decoded preloads until SECONDS have passed (at least one when any is ready).
  void finishPreloads(double seconds);
  // Makes textures of every preload, waiting for those being decoded.
  void finishAllPreloads();
  // Nothing preloaded is waiting to be decoded or made into a texture.
  bool preloadsDone() const { return preloading_.empty(); }

  void setGroup(const std::string& group) { group_ = group; }
  const std::string& group() const { return group_; }
  void releaseGroup(const std::string& group);

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::string group;
  };
  // The texture of a file, from a finished preload or decoded now; null when broken.
  Entry load(const std::string& fullPath);

  Renderer* renderer_;
  std::string group_;
  std::unordered_map<std::string, Entry> textures_;          // by asset name
  std::unordered_map<std::string, Entry> preloaded_;         // by file, until a screen names it
  std::unordered_map<std::string, std::string> preloading_;  // file -> group, until it is decoded
  std::unordered_set<std::string> reported_;
  PictureDecoder decoder_;
};

}  // namespace gh
