#include "weather/camera_cloud/cloud_tile_worker_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/transferable_bytes.h"
#include "support/async_test_helpers.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// What the renderer was asked: the list object it drew from (only compared:
// a replaced list is gone), its length and the tile.
struct Drawn {
  const void* scenes;
  std::size_t count;
  int x, y, zoom;
  bool operator==(const Drawn&) const = default;
};

// A worker running the loop over a renderer that writes down each call and
// answers "x/y/zoom", nothing for x = 0, and throws for x = 13.
struct LoopWorker {
  std::shared_ptr<CloudSceneParcels> parcels = std::make_shared<CloudSceneParcels>();
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
  std::shared_ptr<std::vector<Drawn>> drawn = std::make_shared<std::vector<Drawn>>();
  std::vector<json> replies;
  platform::Worker worker{
      "cloud-tile-loop-test",
      cloudTileWorkerLoop(
          parcels, [mutex = mutex, drawn = drawn](const std::vector<CloudBandScene>& s, int x, int y, int zoom) {
            {
              std::lock_guard lock(*mutex);
              drawn->push_back({&s, s.size(), x, y, zoom});
            }
            if (x == 13) throw std::runtime_error("no tile 13");
            if (x == 0) return std::optional<QByteArray>();
            return std::optional<QByteArray>(
                QByteArray::fromStdString(std::to_string(x) + "/" + std::to_string(y) + "/" + std::to_string(zoom)));
          })};

  LoopWorker() {
    worker.setMessageHandler([this](json message) { replies.push_back(std::move(message)); });
  }
  std::vector<Drawn> drawnTiles() {
    std::lock_guard lock(*mutex);
    return *drawn;
  }
};

// A reply as (id, bytes as text or "none").
std::pair<json, std::string> readReply(json reply) {
  const std::optional<std::vector<std::uint8_t>> bytes = platform::materializeTileBytes(reply[1]);
  return {reply[0], bytes ? std::string(bytes->begin(), bytes->end()) : "none"};
}

TEST(CloudTileWorkerLoop, AnswersEachTileInOrderFromTheListSentBeforeIt) {
  LoopWorker loop;
  const auto listA = std::make_shared<const std::vector<CloudBandScene>>();
  const auto listB = std::make_shared<const std::vector<CloudBandScene>>();
  loop.parcels->put(0, listA);
  loop.parcels->put(1, listB);
  const std::vector<json> messages = {
      {"start"},
      {"tile", 1, 5, 6, 7},  // before any scenes: an empty list
      {"scenes", 0},
      {"tile", 2, 1, 2, 3},
      {"tile", 2, 1, 2, 4},  // the same id again is answered again
      {"any tag", 3, 8, 9, 10},
      {"scenes", 1},
      {"tile", 4, 11, 12, 13},
      {"scenes", 7},  // a parcel that is not there: an empty list
      {"tile", 5, 14, 15, 16},
  };
  for (const json& message : messages) loop.worker.send(message);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return loop.replies.size() == 7; }));
  EXPECT_EQ(loop.replies[0], json::array({"port", "cloud-tile-loop-test"}));
  std::vector<std::pair<json, std::string>> tiles;
  for (std::size_t i = 1; i < loop.replies.size(); ++i) tiles.push_back(readReply(loop.replies[i]));
  EXPECT_EQ(tiles, (std::vector<std::pair<json, std::string>>{
                       {1, "5/6/7"}, {2, "1/2/3"}, {2, "1/2/4"}, {3, "8/9/10"}, {4, "11/12/13"}, {5, "14/15/16"}}));

  const std::vector<Drawn> drawn = loop.drawnTiles();
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[0].count, 0u);
  EXPECT_NE(drawn[0].scenes, listA.get());
  EXPECT_EQ(drawn[1], (Drawn{listA.get(), 0, 1, 2, 3}));
  EXPECT_EQ(drawn[3], (Drawn{listA.get(), 0, 8, 9, 10}));
  EXPECT_EQ(drawn[4], (Drawn{listB.get(), 0, 11, 12, 13}));
  EXPECT_EQ(drawn[5].count, 0u);
  EXPECT_NE(drawn[5].scenes, listB.get());
  // The worker handed its parcels over rather than keeping them.
  EXPECT_EQ(loop.parcels->take(0), nullptr);
}

TEST(CloudTileWorkerLoop, AFailedOrEmptyTileIsAnsweredWithNoneAndTheLoopGoesOn) {
  LoopWorker loop;
  const std::vector<json> messages = {
      {"tile", 1, 13, 0, 5},       // the renderer throws
      {"tile", 2, 0, 0, 5},        // the renderer draws nothing
      {"tile", 3, "x", 0, 5},      // coordinates that are not integers
      {"tile", 4, 2, 0},           // one coordinate short
      {"tile", "no id", 2, 0, 5},  // no id to answer: nothing
      {"tile", 5, 2, 0, 5},
  };
  for (const json& message : messages) loop.worker.send(message);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return loop.replies.size() == 5; }));
  std::vector<std::pair<json, std::string>> tiles;
  for (const json& reply : loop.replies) tiles.push_back(readReply(reply));
  EXPECT_EQ(tiles, (std::vector<std::pair<json, std::string>>{
                       {1, "none"}, {2, "none"}, {3, "none"}, {4, "none"}, {5, "2/0/5"}}));
  EXPECT_EQ(loop.drawnTiles().size(), 3u);  // x 13, x 0 and the last one
}

}  // namespace
}  // namespace orvane::weather
