// Pictures decoded ahead of need: the decoder on its worker and without one, and the texture cache
// over it (preloads, take-overs, groups). Also run by the thread-sanitizer tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "../sdl/PictureFiles.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/NullRenderer.h"
#include "platform/PictureDecoder.h"
#include "platform/TextureCache.h"
#include "platform/ui/LayoutLoader.h"
#include "support/TempDir.h"

namespace gh {
namespace {

// Carries the path it was decoded from, so a test can tell which request a finished picture
// answers.
struct Named : DecodedPicture {
  explicit Named(std::string path) : path(std::move(path)) {}
  std::string path;
};

// Decodes by name; counts calls and notes whether any ran off the test's thread.
struct FakeDecode {
  // Atomic because the worker may write both while the test's thread is still running.
  std::atomic<int> calls{0};
  std::atomic<bool> offMainThread{false};
  // Taken when the object is built, so a FakeDecode has to be created on the test's own thread.
  std::thread::id main = std::this_thread::get_id();
  PictureDecoder::Decode function() {
    // The function keeps a pointer to this object, which must outlive the decoder; the tests
    // declare the fake first, so it is destroyed last.
    return [this](const std::string& path) -> std::unique_ptr<DecodedPicture> {
      ++calls;
      if (std::this_thread::get_id() != main) offMainThread = true;
      // Stands for a file that cannot be decoded: the decoder still hands it out as finished, with
      // a null picture.
      if (path == "broken") return nullptr;
      return std::make_unique<Named>(path);
    };
  }
};

std::string nameOf(const std::unique_ptr<DecodedPicture>& picture) {
  // The cast holds because FakeDecode makes no other kind of picture than Named.
  return picture ? static_cast<const Named&>(*picture).path : "(null)";
}

// Everything finished, in the order it comes out.
std::vector<std::string> drain(PictureDecoder& decoder) {
  std::vector<std::string> names;
  std::string path;
  std::unique_ptr<DecodedPicture> picture;
  // A failed decode is an entry too, as "broken=(null)". When nothing is ready yet, the loop
  // yields to let the worker get on, and it ends only once the decoder is idle.
  while (!decoder.idle()) {
    if (decoder.takeFinished(path, picture))
      names.push_back(path + "=" + nameOf(picture));
    else
      std::this_thread::yield();
  }
  return names;
}

// The parameter asks for a worker thread. In a build without threads, true behaves like false,
// which is why the expectations also look at kHasThreads.
class PictureDecoderTest : public ::testing::TestWithParam<bool> {};

// Without a worker the order is fixed: the second batch goes ahead of the first, but "a" was
// already waiting and keeps its old place, and the second "c" is dropped. That gives c, broken, a,
// b, so six requested names cost four decodes.
TEST_P(PictureDecoderTest, TheLastBatchComesFirstAndEachFileOnce) {
  FakeDecode fake;
  PictureDecoder decoder(fake.function(), GetParam());
  decoder.request({"a", "b"});
  decoder.request({"c", "a", "broken", "c"});
  std::vector<std::string> names = drain(decoder);
  if (GetParam() && PictureDecoder::kHasThreads) {
    EXPECT_TRUE(fake.offMainThread);
    std::sort(names.begin(), names.end());  // the worker may have started on the first batch
  } else {
    EXPECT_FALSE(fake.offMainThread);
  }
  EXPECT_EQ(names, GetParam() && PictureDecoder::kHasThreads
                       ? (std::vector<std::string>{"a=a", "b=b", "broken=(null)", "c=c"})
                       : (std::vector<std::string>{"c=c", "broken=(null)", "a=a", "b=b"}));
  EXPECT_EQ(fake.calls, 4);
}

// The three names come from the end, the start and the middle of the batch, so with a worker they
// may be waiting, in hand or finished when taken. Taking hands the picture over: 50 requests less
// 3 taken leave 47 to drain, and 50 calls in all show that no file was decoded twice.
TEST_P(PictureDecoderTest, TakingAFileGetsItWhereverItIsAndNeverTwice) {
  FakeDecode fake;
  PictureDecoder decoder(fake.function(), GetParam());
  std::vector<std::string> many;
  for (int i = 0; i < 50; ++i) many.push_back("p" + std::to_string(i));
  decoder.request(many);
  std::unique_ptr<DecodedPicture> picture;
  for (const char* name : {"p49", "p0", "p25"}) {
    ASSERT_TRUE(decoder.take(name, picture)) << name;
    EXPECT_EQ(nameOf(picture), name);
    EXPECT_FALSE(decoder.take(name, picture)) << name << " is no longer the decoder's";
  }
  // A path that was not requested is refused, not decoded on the spot.
  EXPECT_FALSE(decoder.take("never asked", picture));
  EXPECT_EQ(drain(decoder).size(), 47u);
  EXPECT_EQ(fake.calls, 50);
}

TEST_P(PictureDecoderTest, CancelledAndStoppedFilesAreForgottenAndCanBeAskedAgain) {
  FakeDecode fake;
  PictureDecoder decoder(fake.function(), GetParam());
  decoder.request({"keep", "drop1", "drop2"});
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix "drop". The worker may already have begun one of these files, and its result must not
  // come out either.
  decoder.cancel([](const std::string& path) { return path.rfind("drop", 0) == 0; });
  EXPECT_EQ(drain(decoder), std::vector<std::string>{"keep=keep"});
  decoder.request({"x", "y"});
  // Stopping drops x and y, waiting or finished, yet the decoder accepts requests afterwards, even
  // for a path cancelled earlier.
  decoder.stop();
  EXPECT_TRUE(decoder.idle());
  decoder.request({"drop1"});
  EXPECT_EQ(drain(decoder), std::vector<std::string>{"drop1=drop1"});
}

INSTANTIATE_TEST_SUITE_P(WorkerOrNot, PictureDecoderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnAWorker" : "OnTheMainThread"; });

// Real picture files, decoded by the null renderer (which counts the textures it makes).
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is shared by the whole process, so it is remembered here and put back in
    // TearDown for the tests that follow.
    oldRoot_ = FileUtils::instance().assetRoot();
    FileUtils::instance().setAssetRoot(assets_.path());
    const Uint32 pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
    for (const char* name : {"a.png", "b.png", "c.png"})
      ASSERT_TRUE(writePicture(assets_.file(name), 2, 2, pixels));
    // Present but undecodable, which the cache has to report differently from a file that is not
    // there.
    std::ofstream(assets_.file("broken.png")) << "not a picture";
    LogRecorder::start();
    // Drops lines left by earlier tests, which could otherwise satisfy a check for a message.
    LogRecorder::clear();
    LogRecorder::setQuiet(true);
  }
  void TearDown() override {
    cache_.clear();
    LogRecorder::setQuiet(false);
    LogRecorder::stop();
    FileUtils::instance().setAssetRoot(oldRoot_);
  }
  // Lets the frames make textures of the preloads until none is left.
  void finish() {
    while (!cache_.preloadsDone()) cache_.finishPreloads(0.01);
  }

  TempDir assets_;
  std::string oldRoot_;
  NullRenderer renderer_;
  // Declared after the renderer it points to, so that it is destroyed first.
  TextureCache cache_{&renderer_};
};

TEST_F(TextureCacheTest, PreloadedPicturesAreMadeByTheFramesAndShownWithoutLoadingAgain) {
  // The two bad names must count as done as well, or finish() would loop forever.
  cache_.preload({"a.png", "b.png", "missing.png", "broken.png"});
  finish();
  // Counted before the first addImage, so both textures were made by finishPreloads alone.
  EXPECT_EQ(renderer_.counts().picturesLoaded, 2);
  ASSERT_TRUE(cache_.addImage("a.png"));
  EXPECT_EQ(cache_.addImage("b.png")->width(), 2);
  EXPECT_EQ(renderer_.counts().picturesLoaded, 2) << "both came from the preload";
  EXPECT_FALSE(cache_.addImage("broken.png"));
  EXPECT_FALSE(cache_.addImage("missing.png"));
  EXPECT_TRUE(LogRecorder::contains("unreadable picture broken.png"));
  EXPECT_TRUE(LogRecorder::contains("missing picture missing.png"));
}

TEST_F(TextureCacheTest, APictureAskedForBeforeItsPreloadFinishedIsTakenOver) {
  cache_.preload({"a.png", "b.png", "c.png"});
  // Asked in another order than preloaded, and at once, so each picture may be waiting, in hand or
  // decoded. A total of three shows that none was made twice, neither here nor by the finish()
  // that follows.
  for (const char* name : {"c.png", "a.png", "b.png"}) EXPECT_TRUE(cache_.addImage(name)) << name;
  finish();
  EXPECT_EQ(renderer_.counts().picturesLoaded, 3);
  EXPECT_TRUE(cache_.preloadsDone());
}

TEST_F(TextureCacheTest, ReleasingAGroupForgetsItsPicturesAndKeepsTheRest) {
  ASSERT_TRUE(cache_.addImage("a.png"));  // the empty group: kept
  // Pictures loaded or preloaded from here on belong to "game", so b.png and c.png go with its
  // release while a.png stays.
  cache_.setGroup("game");
  ASSERT_TRUE(cache_.addImage("b.png"));
  cache_.preload({"c.png"});
  finish();
  // A second owner besides the cache: the release drops the cache's share, and the texture lives
  // on through this one.
  const std::shared_ptr<Texture> held = cache_.addImage("b.png");
  cache_.setGroup("");
  cache_.releaseGroup("game");
  EXPECT_TRUE(cache_.contains("a.png"));
  EXPECT_FALSE(cache_.contains("b.png"));
  EXPECT_EQ(held->width(), 2) << "a node that shows it keeps it";
  // Read after the release, so the one extra load can only come from c.png.
  const long loaded = renderer_.counts().picturesLoaded;
  ASSERT_TRUE(cache_.addImage("c.png"));
  EXPECT_EQ(renderer_.counts().picturesLoaded, loaded + 1) << "the released preload is decoded again";
}

TEST_F(TextureCacheTest, APreloadReleasedBeforeItFinishedIsNeverMade) {
  cache_.setGroup("game");
  cache_.preload({"a.png", "b.png", "c.png"});
  // Released before any frame could make a texture, so whatever the decoder has done by now must
  // be thrown away. The group stays current and can be filled again.
  cache_.releaseGroup("game");
  finish();
  EXPECT_EQ(renderer_.counts().picturesLoaded, 0);
  cache_.preload({"a.png"});  // asked again at once, maybe while its first decode is in hand
  finish();
  EXPECT_TRUE(cache_.addImage("a.png"));
  // One texture in all: the abandoned decode adds none, and addImage uses the one from the second
  // preload.
  EXPECT_EQ(renderer_.counts().picturesLoaded, 1);
}

TEST_F(TextureCacheTest, ALayoutNamesItsPicturesInNodeOrder) {
  std::ofstream(assets_.file("screen.json"))
      << R"({"size": [540, 960], "root": {"type": "Panel", "name": "root",
    "image": "bg.png", "children": [
      {"type": "Button", "name": "b", "normal": "n.png", "pressed": "p.png", "title": "x.png"},
      {"type": "TextAtlas", "name": "t", "chars": "digits.png", "cell": [10, 10], "first": "0", "text": "1"}]}})";
  // A node's own pictures come before those of its children, and "normal" before "pressed". The
  // button's "title" is not listed although its value looks like a picture name.
  EXPECT_EQ(ui::LayoutLoader::picturesIn("screen.json"),
            (std::vector<std::string>{"bg.png", "n.png", "p.png", "digits.png"}));
  EXPECT_TRUE(ui::LayoutLoader::picturesIn("missing.json").empty());
}

}  // namespace
}  // namespace gh
