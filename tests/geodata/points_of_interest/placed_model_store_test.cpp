#include "geodata/points_of_interest/placed_model_store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using orvane::testing::runTask;

struct StoreFolder {
  QTemporaryDir folder;
  std::filesystem::path path = folder.filePath("model_geometry.db").toStdString();
  OsmPoiCacheStore store{path};
};

TEST(PlacedModelStore, WritesBlobsAndReadsThoseAskedFor) {
  StoreFolder s;
  const std::string blob("\x01\x00\x00\x00\xfe", 5);
  runTask(writePlacedModelBlobs(s.store, {{"a", blob}, {"b", "bee"}}));
  const PlacedModelBlobs read = readPlacedModelBlobs(s.store, {"a", "missing", "b"});
  EXPECT_EQ(read.blobs, (std::map<std::string, std::string>{{"a", blob}, {"b", "bee"}}));
  EXPECT_TRUE(read.deferred.empty());
  // A later write replaces a blob; an empty map writes nothing.
  runTask(writePlacedModelBlobs(s.store, {{"b", "bee2"}}));
  runTask(writePlacedModelBlobs(s.store, {}));
  EXPECT_EQ(readPlacedModelBlobs(s.store, {"b"}).blobs.at("b"), "bee2");
  EXPECT_TRUE(readPlacedModelBlobs(s.store, {}).blobs.empty());
}

TEST(PlacedModelStore, ReadsBeforeAnyWriteFindNothing) {
  StoreFolder s;
  testing::LogCapture log;
  const PlacedModelBlobs read = readPlacedModelBlobs(s.store, {"a"});
  EXPECT_TRUE(read.blobs.empty());
  EXPECT_TRUE(read.deferred.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST(PlacedModelStore, TheBudgetDefersWhatWouldPassItOnceOneBlobIsRead) {
  StoreFolder s;
  std::map<std::string, std::string> blobs;
  std::vector<std::string> keys;
  // 250 keys over three groups of 100, 10 bytes each, and one of 95 bytes.
  for (int i = 0; i < 250; ++i) {
    keys.push_back("k" + std::to_string(1000 + i));
    blobs[keys.back()] = std::string(10, 'x');
  }
  blobs["k1000"] = std::string(95, 'y');
  runTask(writePlacedModelBlobs(s.store, blobs));
  struct Case {
    std::size_t budget;
    std::size_t read;
    std::size_t deferred;
  };
  const Case cases[] = {
      // The first blob is read even above the budget; then nothing fits.
      {50, 1, 249},
      // 95 + 10 fits exactly, the next 10 would pass 105.
      {105, 2, 248},
      {104, 1, 249},
      // Groups add up: 95 + 149 × 10 = 1585 reaches into the second group.
      {1585, 150, 100},
      {1u << 20, 250, 0},
  };
  for (const Case& c : cases) {
    const PlacedModelBlobs read = readPlacedModelBlobs(s.store, keys, c.budget);
    EXPECT_EQ(read.blobs.size(), c.read) << c.budget;
    EXPECT_EQ(read.deferred.size(), c.deferred) << c.budget;
    EXPECT_TRUE(read.blobs.contains("k1000")) << c.budget;
    for (const auto& key : read.deferred) EXPECT_FALSE(read.blobs.contains(key)) << key;
  }
  // A deferred key read alone comes back.
  EXPECT_EQ(readPlacedModelBlobs(s.store, {"k1249"}, 50).blobs.size(), 1u);
}

TEST(PlacedModelStore, ErrorsAreLoggedAndGiveNothing) {
  StoreFolder s;
  s.store.connection().exec("CREATE TABLE placed_models (key TEXT PRIMARY KEY, other INTEGER);");
  testing::LogCapture log;
  EXPECT_TRUE(readPlacedModelBlobs(s.store, {"a"}).blobs.empty());
  EXPECT_TRUE(log.contains("[placed-model-store] read failed: "));
  runTask(writePlacedModelBlobs(s.store, {{"a", "x"}}));
  EXPECT_TRUE(log.contains("[placed-model-store] write failed: "));
}

}  // namespace
}  // namespace orvane::geodata
