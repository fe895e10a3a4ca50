#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/Renderer.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define GH_PICTURE_THREADS 0
#else
#define GH_PICTURE_THREADS 1
#include <thread>
#endif

namespace gh {

// Decodes picture files ahead of need, the last batch asked for first (the screen about to open
// before the ones that may open later), each in its order: on a worker thread where the build has
// threads (the main thread then only collects what is done), else one picture per collection on the
// main thread. Every member function is for the main thread.
class PictureDecoder {
 public:
  using Decode = std::function<std::unique_ptr<DecodedPicture>(const std::string& fullPath)>;
  static constexpr bool kHasThreads = GH_PICTURE_THREADS;

  // DECODE runs on the worker; onWorker false (or a build without threads) decodes on the main thread.
  explicit PictureDecoder(Decode decode, bool onWorker = kHasThreads);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Queues the files that are not already queued, being decoded or done, ahead of those queued.
  void request(const std::vector<std::string>& fullPaths);
  // The decoded picture of a requested file (null when it is broken), waiting for it if the worker
  // has it in hand and decoding it here if it is still queued. False when it was never requested.
  bool take(const std::string& fullPath, std::unique_ptr<DecodedPicture>& picture);
  // The first finished picture, if any; without a worker the next queued one is decoded now.
  bool takeFinished(std::string& fullPath, std::unique_ptr<DecodedPicture>& picture);
  // Forgets the files that PREDICATE picks among the queued and finished ones; the one in hand is
  // dropped when it is done.
  void cancel(const std::function<bool(const std::string& fullPath)>& predicate);
  // Forgets everything and stops the worker (waiting for the picture in hand); a later request
  // starts it again.
  void stop();
  bool idle() const;

 private:
  using Done = std::pair<std::string, std::unique_ptr<DecodedPicture>>;
  void work();
  bool knows(const std::string& fullPath) const;

  Decode decode_;
  bool onWorker_;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  std::string inHand_;       // what the worker decodes now; empty when none
  bool dropInHand_ = false;  // cancelled while decoding
  std::deque<Done> done_;
  bool stopping_ = false;
#if GH_PICTURE_THREADS
  std::thread worker_;
#endif
};

}  // namespace gh
