/*
 * Checks how constellation images are read, decoded, cached and faded in. The loader takes a
 * reader and a clock, which the tests replace with ArtAssets, which makes PNGs and counts reads,
 * and TestClock, which stands still until a test moves it. A request returns before its image is
 * there, so the tests turn the event loop until loadsInFlight() is 0 and only then look in a
 * cache. The small and the large cache keep their own load slots and failed keys, while one
 * artworkRevision() counter grows with arrivals, failures and fade ticks.
 */
#include "planning/comets_meteors/constellation_art_loader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <map>
#include <set>
#include <stdexcept>

#include "map/overlays/settings_and_about/about_texts.h"
#include "platform/core/async.h"
#include "support/log_capture.h"

namespace orvane::planning {
namespace {

// A PNG of `width` x `height` on a transparent ground with an opaque block
// where the figure is.
std::string artPng(int width, int height, QRect figure) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // The temporary painter is destroyed at the end of this statement, so the drawing is finished
  // before the image is saved.
  QPainter(&image).fillRect(figure, QColor(200, 180, 90));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Serves art for every entry but those in `missing`, counting the reads.
struct ArtAssets {
  std::map<std::string, int> reads;
  std::set<std::string> missing;
  ConstellationArtLoader::ReadAsset reader() {
    // The reader points back at this object, so ArtAssets must outlive the loader; the tests
    // declare it first for that. The path is taken by value because the coroutine still needs it
    // after the wait.
    return [this](std::string path) -> QCoro::Task<std::string> {
      ++reads[path];
      // Like the app's reader, a missing asset is found out on a later turn of the loop.
      if (missing.contains(path)) {
        co_await platform::delay(std::chrono::milliseconds(1));
        throw std::runtime_error("no asset " + path);
      }
      co_return artPng(1024, 512, QRect(256, 128, 512, 256));
    };
  }
};

TEST(ConstellationArtCache, KeepsTheMostRecentlyUsedWithinItsCapacity) {
  ConstellationArtCache cache(192, 3);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_FALSE(cache.image("a"));
  for (const char* key : {"a", "b", "c"}) cache.insert(key, QImage(4, 4, QImage::Format_ARGB32), QRectF(1, 1, 2, 2));
  // The lookup itself counts as a use. Without it "a" would be the oldest of the three and the
  // next insert would remove it instead of "b".
  ASSERT_TRUE(cache.image("a"));  // now the newest: b goes first
  cache.insert("d", QImage(4, 4, QImage::Format_ARGB32), std::nullopt);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_FALSE(cache.contains("b"));
  EXPECT_FALSE(cache.contentBounds("b")) << "an evicted image's bounds go with it";
  EXPECT_TRUE(cache.contains("a"));
  EXPECT_EQ(cache.contentBounds("a"), QRectF(1, 1, 2, 2));
  EXPECT_FALSE(cache.contentBounds("d")) << "unknown bounds";
}

// A clock the test moves.
struct TestClock {
  std::int64_t now = 1000;
  // The clock reads the field through this object, so a later change of now is seen by a loader
  // that already exists.
  ConstellationArtLoader::Clock clock() {
    return [this] { return now; };
  }
};

TEST(ConstellationArtCache, EvictionTakesTheFadeClockAndBoundsAlong) {
  ConstellationArtCache cache(768, 8);
  // Fills the cache to its capacity of 8, with arrival times 0 to 7 in table order. Ori is entry 0
  // and UMa entry 1, so once Ori is looked up, UMa is the oldest.
  for (int i = 0; i < 8; ++i) {
    cache.insert(constellationArtworks()[i].abbreviation, QImage(2, 2, QImage::Format_ARGB32), QRectF(0, 0, 1, 1), i);
  }
  ASSERT_TRUE(cache.image("Ori")) << "looked up: now the most recently used";
  cache.insert("Lyr", QImage(2, 2, QImage::Format_ARGB32), QRectF(0, 0, 1, 1), 100);
  EXPECT_EQ(cache.size(), 8u);
  EXPECT_TRUE(cache.contains("Ori"));
  EXPECT_FALSE(cache.contains("UMa")) << "the least recently used goes";
  EXPECT_FALSE(cache.arrivedAtMs("UMa"));
  EXPECT_FALSE(cache.contentBounds("UMa"));
  EXPECT_EQ(cache.arrivedAtMs("Lyr"), 100);
}

TEST(ConstellationArtLoader, FadesInOverThreeHundredFiftyMillisecondsThenStopsTicking) {
  ArtAssets assets;
  TestClock time;
  ConstellationArtLoader loader(assets.reader(), time.clock());
  const ConstellationArtwork& orion = constellationArtworks()[0];
  EXPECT_EQ(loader.artworkFadeProgress(orion, loader.largeArtworkCache()), 0) << "absent";
  loader.requestArtworkImage(orion, loader.largeArtworkCache());
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
  ASSERT_TRUE(loader.cachedArtworkImage(orion, loader.largeArtworkCache()));
  // The arrival is stamped with the test's clock, which has not moved, so no fade time has passed
  // however long the load really took.
  EXPECT_EQ(loader.artworkFadeProgress(orion, loader.largeArtworkCache()), 0);
  EXPECT_TRUE(loader.fading());
  time.now += 175;
  // 175 of 350 ms have passed, which is 0.5.
  EXPECT_DOUBLE_EQ(loader.artworkFadeProgress(orion, loader.largeArtworkCache()), 0.5);
  const int before = loader.artworkRevision().value();
  // The ticker runs on real time and raises the revision even while the test's clock stands still,
  // so the fade itself makes no progress during this wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.artworkRevision().value() > before + 1; }, 10000)) << "the 16 ms ticker";
  EXPECT_TRUE(loader.fading()) << "still under 350 ms";
  // 175 + 174 = 349 ms, the last value at which the ticker must go on. Waiting for a higher
  // revision lets ticks run with this time.
  time.now += 174;
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.artworkRevision().value() > before + 3; }, 10000));
  EXPECT_TRUE(loader.fading()) << "349 ms is not past 349";
  time.now += 1;
  EXPECT_DOUBLE_EQ(loader.artworkFadeProgress(orion, loader.largeArtworkCache()), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.fading(); }, 10000)) << "the first tick past 349 ms stops it";
  // The elapsed time is now 5350 ms, about 15 times the fade, so the progress has to be capped at
  // 1.
  time.now += 5000;
  EXPECT_EQ(loader.artworkFadeProgress(orion, loader.largeArtworkCache()), 1) << "and it stays full";
}

// The two caches count their loads apart: two in flight in one leave the other free.
TEST(ConstellationArtLoader, EachCacheRunsAtMostTwoLoads) {
  ArtAssets assets;
  ConstellationArtLoader loader(assets.reader());
  const std::vector<ConstellationArtwork>& entries = constellationArtworks();
  // The event loop does not turn between these calls, so no load can finish and free a slot. The
  // third request of each cache finds two loads running and is dropped.
  for (int i = 0; i < 3; ++i) loader.requestArtworkImage(entries[i], loader.largeArtworkCache());
  for (int i = 0; i < 3; ++i) loader.requestArtworkImage(entries[i], loader.smallArtworkCache());
  EXPECT_EQ(loader.largeArtworkCache().loadsInFlight.size(), 2u);
  EXPECT_EQ(loader.smallArtworkCache().loadsInFlight.size(), 2u);
  EXPECT_EQ(loader.loadsInFlight(), 4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
}

// A damaged image: the artwork is marked failed with a log line naming it
// and the error, and the cache's other images stay.
TEST(ConstellationArtLoader, ACorruptImageFailsWithAClearLine) {
  testing::LogCapture log;
  const std::string good = artPng(64, 32, QRect(8, 8, 16, 8));
  // The first 16 bytes hold the PNG signature and the head of its first chunk. The data still
  // looks like a PNG, but the filler after it cannot be decoded.
  const std::string corrupt = good.substr(0, 16) + std::string(64, '\x5a');
  // Both strings are captured by reference and must live until the loads are done.
  ConstellationArtLoader loader([&](std::string path) -> QCoro::Task<std::string> {
    co_return path == constellationArtworks()[1].assetPath ? corrupt : good;
  });
  ConstellationArtCache& small = loader.smallArtworkCache();
  // Two requests just fit the two load slots of one cache, so the good and the damaged image are
  // in flight together.
  loader.requestArtworkImage(constellationArtworks()[0], small);
  loader.requestArtworkImage(constellationArtworks()[1], small);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
  EXPECT_TRUE(small.contains("Ori"));
  EXPECT_TRUE(small.failed.contains("UMa"));
  EXPECT_FALSE(loader.cachedArtworkImage(constellationArtworks()[1], small));
  bool named = false;
  for (const std::string& line : log.lines()) {
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // line begins with the text.
    if (line.rfind("Constellation art UMa: constellation art assets/sky/constellation_art_ursa_major.webp", 0) == 0) {
      named = true;
    }
  }
  EXPECT_TRUE(named) << "the line names the artwork, its asset and the error";
}

// A request registers the artwork's licence with the licence page, once.
TEST(ConstellationArtLoader, ARequestRegistersTheArtworkLicenceOnce) {
  // The licence entries are shared by the process, so those left by earlier tests have to go
  // before they are counted.
  map::resetLicenceEntriesForTesting();
  testing::LogCapture log;
  ArtAssets assets;
  ConstellationArtLoader loader(assets.reader());
  loader.requestArtworkImage(constellationArtworks()[0], loader.smallArtworkCache());
  loader.requestArtworkImage(constellationArtworks()[1], loader.smallArtworkCache());
  int attempts = 0;
  // Each comparison adds 0 or 1, so this counts the log lines that mention the licence.
  for (const std::string& line : log.lines()) attempts += line.find("constellation artwork licence") != std::string::npos;
  const bool registered = !map::extraLicenceEntries().empty();
  // Either outcome is accepted, since the licence file may not be present where the test runs. In
  // both cases two requests for different artworks must lead to one attempt.
  EXPECT_TRUE(registered || attempts == 1) << "registered, or its missing file reported once";
  if (registered) EXPECT_EQ(map::extraLicenceEntries().size(), 1u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
  map::resetLicenceEntriesForTesting();
}

TEST(ConstellationArtLoader, MakesTheThumbnailAndFullCachesEmptyWithTheirSizes) {
  ConstellationArtLoader loader;
  const struct {
    // A reference, so the checks read the loader's own caches and not copies of them.
    ConstellationArtCache& cache;
    int width;
    int capacity;
  } cases[] = {{loader.smallArtworkCache(), 192, 88}, {loader.largeArtworkCache(), 768, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.cache.decodeWidth(), c.width);
    EXPECT_EQ(c.cache.capacity(), c.capacity);
    EXPECT_EQ(c.cache.size(), 0u);
    EXPECT_TRUE(c.cache.loadsInFlight.empty());
    EXPECT_TRUE(c.cache.failed.empty());
  }
  // The accessor has to give the same object at each call, or images and failed keys would be lost
  // between requests.
  EXPECT_EQ(&loader.smallArtworkCache(), &loader.smallArtworkCache());
}

TEST(ConstellationArtLoader, DecodesAtTheCacheWidthAndFindsTheFigure) {
  ArtAssets assets;
  ConstellationArtLoader loader(assets.reader());
  const ConstellationArtwork& orion = constellationArtworks()[0];
  loader.requestArtworkImage(orion, loader.smallArtworkCache());
  loader.requestArtworkImage(orion, loader.smallArtworkCache());  // joined: no second read
  EXPECT_EQ(loader.loadsInFlight(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
  EXPECT_GE(loader.artworkRevision().value(), 2) << "the arrival and the settling";
  EXPECT_EQ(assets.reads[orion.assetPath], 1);
  const std::optional<QImage> image = loader.cachedArtworkImage(orion, loader.smallArtworkCache());
  ASSERT_TRUE(image);
  // 1024 x 512 is scaled by 192 / 1024 = 0.1875, which gives 192 x 96.
  EXPECT_EQ(image->size(), QSize(192, 96));
  const std::optional<QRectF> bounds = loader.smallArtworkCache().contentBounds(orion.abbreviation);
  ASSERT_TRUE(bounds);
  // The bounds are in pixels of the decoded image. The figure spans 256 to 768 across and 128 to
  // 384 down; times 0.1875 that is 48 to 144 and 24 to 72. One pixel of tolerance allows for edges
  // blurred by the scaling.
  EXPECT_NEAR(bounds->left(), 48, 1);
  EXPECT_NEAR(bounds->top(), 24, 1);
  EXPECT_NEAR(bounds->right(), 144, 1);
  EXPECT_NEAR(bounds->bottom(), 72, 1);
  loader.requestArtworkImage(orion, loader.smallArtworkCache());
  EXPECT_EQ(loader.loadsInFlight(), 0) << "a decoded image is not loaded again";
}

TEST(ConstellationArtLoader, NeverEnlargesAndReadsBlackGroundArtByItsLightPixels) {
  // RGB32 has no transparency, so the figure can only be told from its black ground by brightness.
  QImage small(100, 50, QImage::Format_RGB32);
  small.fill(Qt::black);
  QPainter(&small).fillRect(QRect(10, 5, 20, 10), Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  small.save(&buffer, "PNG");
  const DecodedConstellationArt art = decodeConstellationArt(bytes.toStdString(), 768, "small");
  // The image is 100 pixels wide, less than the 768 asked for, so it keeps its size and the bounds
  // need no scaling.
  EXPECT_EQ(art.image.size(), QSize(100, 50));
  EXPECT_EQ(art.contentBounds, QRectF(10, 5, 20, 10));

  QImage empty(8, 8, QImage::Format_ARGB32);
  empty.fill(Qt::transparent);
  QByteArray emptyBytes;
  QBuffer emptyBuffer(&emptyBytes);
  emptyBuffer.open(QIODevice::WriteOnly);
  empty.save(&emptyBuffer, "PNG");
  // With no visible pixel there is no figure, and the bounds are absent rather than an empty
  // rectangle.
  EXPECT_FALSE(decodeConstellationArt(emptyBytes.toStdString(), 192, "empty").contentBounds);

  // The exception is caught by hand because its text matters: it has to contain the asset name
  // passed as the third argument.
  try {
    decodeConstellationArt("not a picture", 192, "assets/sky/constellation_art_lyr.webp");
    ADD_FAILURE() << "garbage decoded";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("constellation_art_lyr"), std::string::npos) << error.what();
  }
}

TEST(ConstellationArtLoader, StartsNothingWhileTwoLoadsRunAndNeverRetriesAFailure) {
  ArtAssets assets;
  const std::vector<ConstellationArtwork>& entries = constellationArtworks();
  assets.missing.insert(entries[0].assetPath);
  ConstellationArtLoader loader(assets.reader());
  ConstellationArtCache& full = loader.largeArtworkCache();
  // Entries 0 and 1 take both slots. Entry 2 is dropped, not queued, so it is still unread after
  // the others finish; a caller has to ask again.
  for (int i = 0; i < 3; ++i) loader.requestArtworkImage(entries[i], full);
  EXPECT_EQ(loader.loadsInFlight(), 2);
  EXPECT_EQ(full.loadsInFlight.size(), 2u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
  EXPECT_EQ(assets.reads.count(entries[2].assetPath), 0u) << "the third request started nothing";
  EXPECT_TRUE(full.failed.contains(entries[0].abbreviation));
  EXPECT_FALSE(loader.cachedArtworkImage(entries[0], full));
  // The slots are free again by now, so only the failed mark can keep this request from starting a
  // load.
  loader.requestArtworkImage(entries[0], full);
  EXPECT_EQ(loader.loadsInFlight(), 0);
  EXPECT_EQ(assets.reads[entries[0].assetPath], 1) << "a failed key is not loaded again";
  EXPECT_GE(loader.artworkRevision().value(), 3) << "a failure finishes a load too";
}

// The app's own reader looks in the resources; an artwork missing there
// fails on a later turn of the loop, once, and is then left alone.
TEST(ConstellationArtLoader, TheResourceReaderFailsLaterOnAMissingArtwork) {
  ConstellationArtLoader loader;
  ConstellationArtwork missing;
  // The abbreviation is the key in the cache and the failed set, while the path alone decides what
  // is read. A known key with a path that names nothing therefore still fails.
  missing.abbreviation = "Ori";
  missing.assetPath = "assets/sky/constellation_art_no_such_figure.webp";
  loader.requestArtworkImage(missing, loader.smallArtworkCache());
  EXPECT_EQ(loader.loadsInFlight(), 1) << "the outcome does not come inside the request";
  EXPECT_EQ(loader.artworkRevision().value(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.artworkRevision().value() == 1; }, 10000));
  EXPECT_TRUE(loader.smallArtworkCache().failed.contains(missing.abbreviation));
  EXPECT_FALSE(loader.cachedArtworkImage(missing, loader.smallArtworkCache()));
  loader.requestArtworkImage(missing, loader.smallArtworkCache());
  EXPECT_EQ(loader.loadsInFlight(), 0);
}

TEST(ConstellationArtLoader, TheFullCacheNeverHoldsMoreThanEight) {
  ArtAssets assets;
  ConstellationArtLoader loader(assets.reader());
  ConstellationArtCache& full = loader.largeArtworkCache();
  const std::vector<ConstellationArtwork>& entries = constellationArtworks();
  // Each load is finished before the next request, so the limit of two drops none and the images
  // arrive in table order. After twelve loads the eight newest, entries 4 to 11, are left; 3 and 4
  // are the two sides of that edge.
  for (int i = 0; i < 12; ++i) {
    loader.requestArtworkImage(entries[i], full);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
    EXPECT_LE(full.size(), 8u);
  }
  EXPECT_EQ(full.size(), 8u);
  EXPECT_FALSE(full.contains(entries[3].abbreviation));
  EXPECT_TRUE(full.contains(entries[4].abbreviation));
  EXPECT_TRUE(full.contains(entries[11].abbreviation));
}

}  // namespace
}  // namespace orvane::planning
