/*
 * Moves requested paths from queue_ through inHand_ to done_, where the main thread collects the
 * pictures. lock_ guards these and the flags, but decode_ runs with it released, so the main
 * thread can go on queueing and collecting other files meanwhile. Without a worker, inHand_ and
 * done_ stay empty and a picture is decoded as it is collected.
 */
#include "platform/PictureDecoder.h"

#include <algorithm>

namespace gh {

PictureDecoder::PictureDecoder(Decode decode, bool onWorker)
    : decode_(std::move(decode)), onWorker_(onWorker && kHasThreads) {}

PictureDecoder::~PictureDecoder() { stop(); }

// The caller must hold lock_: this does not take it, and a std::mutex must not be locked twice by
// one thread.
bool PictureDecoder::knows(const std::string& fullPath) const {
  return inHand_ == fullPath || std::find(queue_.begin(), queue_.end(), fullPath) != queue_.end() ||
         std::any_of(done_.begin(), done_.end(), [&](const Done& done) { return done.first == fullPath; });
}

void PictureDecoder::request(const std::vector<std::string>& fullPaths) {
  std::unique_lock<std::mutex> hold(lock_);
  std::deque<std::string> batch;
  for (const std::string& fullPath : fullPaths) {
    if (inHand_ == fullPath) dropInHand_ = false;  // cancelled and asked for again
    if (!fullPath.empty() && !knows(fullPath) &&
        std::find(batch.begin(), batch.end(), fullPath) == batch.end())
      batch.push_back(fullPath);
  }
  // With c, d queued, a request for a, b gives a, b, c, d; asking for c again leaves it where it
  // is.
  queue_.insert(queue_.begin(), batch.begin(), batch.end());
#if GH_PICTURE_THREADS
  if (onWorker_ && !worker_.joinable()) {
    stopping_ = false;
    worker_ = std::thread([this] { work(); });
  }
#endif
  changed_.notify_all();
}

void PictureDecoder::work() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    changed_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    // Set before the lock is let go, so that request, take and cancel can still find the path
    // while it is in neither list.
    inHand_ = queue_.front();
    queue_.pop_front();
    const std::string path = inHand_;
    hold.unlock();
    std::unique_ptr<DecodedPicture> picture = decode_(path);
    hold.lock();
    // A null picture is kept too, so take can tell a broken file from one never requested.
    if (!dropInHand_) done_.emplace_back(path, std::move(picture));
    inHand_.clear();
    dropInHand_ = false;
    changed_.notify_all();
  }
}

bool PictureDecoder::take(const std::string& fullPath, std::unique_ptr<DecodedPicture>& picture) {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [&] { return inHand_ != fullPath; });
  if (auto queued = std::find(queue_.begin(), queue_.end(), fullPath); queued != queue_.end()) {
    // Erased before unlocking so that the worker cannot pick the same file; decode_ may then run
    // on both threads at once.
    queue_.erase(queued);
    hold.unlock();
    picture = decode_(fullPath);
    return true;
  }
  auto done = std::find_if(done_.begin(), done_.end(), [&](const Done& d) { return d.first == fullPath; });
  if (done == done_.end()) return false;
  picture = std::move(done->second);
  done_.erase(done);
  return true;
}

bool PictureDecoder::takeFinished(std::string& fullPath, std::unique_ptr<DecodedPicture>& picture) {
  std::unique_lock<std::mutex> hold(lock_);
  if (done_.empty() && !onWorker_ && !queue_.empty()) {
    fullPath = queue_.front();
    queue_.pop_front();
    hold.unlock();
    picture = decode_(fullPath);
    return true;
  }
  if (done_.empty()) return false;
  fullPath = std::move(done_.front().first);
  picture = std::move(done_.front().second);
  done_.pop_front();
  return true;
}

void PictureDecoder::cancel(const std::function<bool(const std::string& fullPath)>& predicate) {
  // The predicate runs with the lock held, so it must not call back into this decoder.
  const std::lock_guard<std::mutex> hold(lock_);
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), predicate), queue_.end());
  done_.erase(std::remove_if(done_.begin(), done_.end(), [&](const Done& d) { return predicate(d.first); }),
              done_.end());
  if (!inHand_.empty() && predicate(inHand_)) dropInHand_ = true;
}

void PictureDecoder::stop() {
  {
    // This block ends before the join, because the worker needs lock_ to finish its picture and
    // see stopping_.
    const std::lock_guard<std::mutex> hold(lock_);
    queue_.clear();
    done_.clear();
    stopping_ = true;
    if (!inHand_.empty()) dropInHand_ = true;
    changed_.notify_all();
  }
#if GH_PICTURE_THREADS
  if (worker_.joinable()) worker_.join();
#endif
  const std::lock_guard<std::mutex> hold(lock_);
  stopping_ = false;
  dropInHand_ = false;
}

bool PictureDecoder::idle() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return queue_.empty() && inHand_.empty() && done_.empty();
}

}  // namespace gh
