/*
 * Runs tile images through loading and caching with a fetch whose answer each test picks. tile()
 * builds an image description for 7/5/6 whose callbacks count into a Counts owned by the caller.
 * Failures are checked by calling loadRasterTileImage directly, while resolveRasterTileImage is
 * used where the shared decoded-image cache matters. That cache outlives a test, so the cache test
 * empties it first and sets a working byte budget again at the end.
 */
#include "map/surface/raster_tile_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <stdexcept>

#include "support/task_runner.h"

namespace orvane::map {
namespace {

std::string pngBytes() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

enum class Answer { png, empty, none, garbage, throws };

// `calls` is raised when the fetch runs, not when it is built, and must outlive it. The captures
// live in the returned closure and not in the coroutine's frame, so the closure has to stay alive
// until its task has finished.
RasterTileFetch answering(Answer answer, int* calls = nullptr) {
  return [answer, calls](int, int, int) -> QCoro::Task<std::optional<std::string>> {
    if (calls) ++*calls;
    switch (answer) {
      case Answer::png: co_return pngBytes();
      case Answer::empty: co_return std::string();
      case Answer::none: co_return std::nullopt;
      case Answer::garbage: co_return std::string("not an image at all");
      case Answer::throws: throw std::runtime_error("connection refused");
    }
    co_return std::nullopt;
  };
}

struct Counts {
  int loaded = 0;
  int failed = 0;
};

// The callbacks hold `counts` by reference, so it must outlive the tile and every copy made of it.
RasterTileImage tile(Answer answer, Counts& counts, int* calls = nullptr) {
  return {.label = "osm",
          .revision = 2,
          .x = 5,
          .y = 6,
          .z = 7,
          .fetch = answering(answer, calls),
          .keepInImageCache = false,
          .onLoaded = [&counts] { ++counts.loaded; },
          .onFailed = [&counts] { ++counts.failed; }};
}

TEST(RasterTileImageTest, EveryFailureIsReportedOnceAndNamedByItsKind) {
  struct Case {
    Answer answer;
    std::string message;  // "" for a decoded tile
  };
  const Case cases[] = {
      {Answer::png, ""},
      {Answer::empty, "osm 7/5/6: no tile"},
      {Answer::none, "osm 7/5/6: no tile"},
      {Answer::garbage, "osm 7/5/6: 19 bytes did not decode: "},
      {Answer::throws, "osm 7/5/6: connection refused"},
  };
  for (const Case& c : cases) {
    Counts counts;
    std::string message;
    try {
      // A failure arrives as an exception, which skips the size check; a type other than
      // std::runtime_error is not caught here and fails the test.
      const QImage image = testing::runTask(loadRasterTileImage(tile(c.answer, counts)));
      EXPECT_EQ(image.size(), QSize(4, 4));
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
    if (c.message.empty()) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(counts.loaded, 1);
      EXPECT_EQ(counts.failed, 0);
    } else {
      // Only the start has to match, because the undecodable case goes on with the decoder's own
      // text after the colon. Its 19 is the length of "not an image at all".
      EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
      EXPECT_EQ(counts.failed, 1) << c.message;
      EXPECT_EQ(counts.loaded, 0) << c.message;
    }
  }
}

TEST(RasterTileImageTest, IdentityLeavesOutTheFetchAndTheCallbacks) {
  Counts counts;
  const RasterTileImage a = tile(Answer::png, counts);
  // The fetch answers differently and one callback is missing, yet the two must compare equal: the
  // description alone identifies a tile.
  RasterTileImage b = tile(Answer::garbage, counts);
  b.onLoaded = {};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.debugLabel(), "osm/7/5/6");
  const auto differs = [&](auto change) {
    RasterTileImage other = a;
    change(other);
    return !(other == a);
  };
  EXPECT_TRUE(differs([](RasterTileImage& t) { t.revision = 3; }));
  EXPECT_TRUE(differs([](RasterTileImage& t) { t.label = "esri"; }));
  EXPECT_TRUE(differs([](RasterTileImage& t) { t.keepInImageCache = true; }));
  EXPECT_TRUE(differs([](RasterTileImage& t) { t.x = 4; }));
  EXPECT_TRUE(differs([](RasterTileImage& t) { t.y = 4; }));
  EXPECT_TRUE(differs([](RasterTileImage& t) { t.z = 4; }));
}

TEST(RasterTileImageTest, OnlyCachedSourcesShareDecodedImagesByIdentity) {
  RasterTileImageCache::instance().clear();
  int fetches = 0;
  Counts counts;
  // Every call shares `fetches` and `counts`, so the numbers below are running totals over all
  // calls so far.
  const auto resolve = [&](int revision, bool keep) {
    RasterTileImage t = tile(Answer::png, counts, &fetches);
    t.revision = revision;
    t.keepInImageCache = keep;
    return testing::runTask(resolveRasterTileImage(std::move(t)));
  };
  resolve(1, true);
  resolve(1, true);
  EXPECT_EQ(fetches, 1) << "the second image came from the cache";
  EXPECT_EQ(counts.loaded, 2) << "a cache hit still reports a loaded tile";
  resolve(2, true);
  EXPECT_EQ(fetches, 2) << "another revision is another image";
  resolve(1, false);
  resolve(1, false);
  EXPECT_EQ(fetches, 4) << "an uncached source fetches each time";
  // Revisions 1 and 2 are held; the two calls with keep off added nothing.
  EXPECT_EQ(RasterTileImageCache::instance().size(), 2u);

  Counts failing;
  RasterTileImage broken = tile(Answer::none, failing);
  broken.keepInImageCache = true;
  broken.revision = 9;
  EXPECT_THROW(testing::runTask(resolveRasterTileImage(broken)), std::runtime_error);
  EXPECT_EQ(RasterTileImageCache::instance().size(), 2u) << "a failure is not cached";
  EXPECT_EQ(failing.failed, 1);

  // One byte is less than any decoded image needs, so both entries must go as soon as the budget
  // is set, without waiting for another insertion.
  RasterTileImageCache::instance().setByteBudget(1);
  EXPECT_EQ(RasterTileImageCache::instance().size(), 0u);
  // The budget would otherwise stay at one byte for later users of the shared cache; this sets 48
  // MiB.
  RasterTileImageCache::instance().setByteBudget(48u << 20);
}

}  // namespace
}  // namespace orvane::map
