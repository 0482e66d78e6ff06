/*
 * Checks the client that has cloud tiles drawn by a worker thread and matches the replies to the
 * waiting requests. The first request starts the worker; the scene list is sent ahead of the tiles
 * that need it, and each tile message carries an id. A recording starter wraps the real handler,
 * so the tests see the exact messages in order. Further tests cover a worker that cannot start,
 * where the tile is drawn without it, and a client destroyed while a request waits.
 */
#include "weather/camera_cloud/cloud_tile_worker_client.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "platform/core/async.h"
#include "support/task_runner.h"
#include "weather/camera_cloud/core/cloud_level_geometry.h"
#include "weather/camera_cloud/core/cloud_path_geometry.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

constexpr common::GeoPoint kCamera{46.5, 8.0};

// Low cloud of 60 % over 13 x 13 cells around the camera, as one scene list.
CloudSceneList cloudyScenes() {
  auto grid = std::make_shared<CloudGrid>();
  grid->referenceLongitude = kCamera.longitude;
  grid->longitudeStep = 0.25;
  for (int row = 180; row <= 192; ++row) {
    // The middle of the block, row 186 and column 32, is the camera's 46.5 and 8.0 divided by the
    // step of 0.25.
    for (int column = 26; column <= 38; ++column) grid->cells[cloudGridKey(row, column)].values = {60.0, 0.0, 0.0};
  }
  std::vector<CloudBandScene> scenes;
  scenes.emplace_back(CloudBand::low, kCamera, LightPathHull{}, grid, nullptr, 100'000, 1'800,
                      sunDirectionAt(kCamera, 180, 60));
  return std::make_shared<const std::vector<CloudBandScene>>(std::move(scenes));
}

int cameraTileX(int zoom) { return static_cast<int>(tileXFraction(zoom, kCamera.longitude)); }

// Starts real workers and writes down every message they are sent and how
// many were started; `answerTiles` false makes them keep tile requests
// unanswered.
struct RecordingStarter {
  // The worker thread writes here while the test thread reads, hence the mutex around the messages
  // and the atomics for the rest. Shared ownership keeps the record alive for whichever side lasts
  // longer.
  struct Record {
    std::mutex mutex;
    std::vector<json> messages;
    std::atomic<int> starts = 0;
    std::atomic<bool> answerTiles = true;
  };
  std::shared_ptr<Record> record = std::make_shared<Record>();

  CloudWorkerStarter starter() const {
    // The shared pointer is copied into the closure, so the starter does not depend on the
    // RecordingStarter object itself.
    return [record = record](const std::string& name, platform::Worker::Handler handler) {
      ++record->starts;
      return startCloudWorkerThread(name, [record, handler](const json& message, platform::WorkerPort& port) {
        {
          // The lock covers the recording alone; the handler runs after it is released, so drawing
          // a tile does not hold up messages().
          std::lock_guard lock(record->mutex);
          record->messages.push_back(message);
        }
        // The request has been recorded by now but does not reach the real handler, so no reply
        // comes. Start and scene messages still pass.
        if (message.at(0) == "tile" && !record->answerTiles) return;
        handler(message, port);
      });
    };
  }
  std::vector<json> messages() const {
    std::lock_guard lock(record->mutex);
    return record->messages;
  }
};

// Starts a tile request and keeps its answer once it comes.
struct TileCall {
  bool done = false;
  std::optional<QByteArray> tile;
};
// The scene list and the call are taken by value so that they live in the coroutine while it
// waits. The client is a reference, and nothing after the wait touches it, which lets the
// coroutine resume while the client is being destroyed.
QCoro::Task<> callTile(CloudTileWorkerClient& client, CloudSceneList scenes, int x, int y, int zoom,
                       std::shared_ptr<TileCall> call) {
  QCoro::Task<std::optional<QByteArray>> request = client.requestCloudTile(std::move(scenes), x, y, zoom);
  call->tile = co_await std::move(request);
  call->done = true;
}
// The detached coroutine and the caller share the TileCall, so either may let go of it first.
std::shared_ptr<TileCall> startTile(CloudTileWorkerClient& client, CloudSceneList scenes, int x, int y, int zoom) {
  auto call = std::make_shared<TileCall>();
  platform::runDetached(callTile(client, std::move(scenes), x, y, zoom, call));
  return call;
}

TEST(CloudTileWorkerClient, RequestsDuringTheStartShareOneWorkerAndTheSceneListGoesFirst) {
  RecordingStarter recording;
  CloudTileWorkerClient client("test-cloud-tiles", recording.starter());
  const CloudSceneList scenes = cloudyScenes();
  const int zoom = 8;
  const int x = cameraTileX(zoom);
  // All three ask before the worker has said it runs.
  std::vector<std::shared_ptr<TileCall>> calls;
  for (int row = 89; row <= 91; ++row) calls.push_back(startTile(client, scenes, x, row, zoom));
  ASSERT_TRUE(testing::runLoopUntil(
      [&] { return std::all_of(calls.begin(), calls.end(), [](const auto& call) { return call->done; }); }));
  EXPECT_EQ(recording.record->starts, 1);
  for (const auto& call : calls) EXPECT_TRUE(call->tile);
  const std::vector<json> sent = recording.messages();
  // One start, one scene list and three tiles make five messages.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], json::array({"start"}));
  EXPECT_EQ(sent[1][0], "scenes");
  // Ids count up from 0 in the order of the requests, so row 90 travels as id 1.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sent[2 + i], json::array({"tile", i, x, 89 + i, zoom})) << i;
  EXPECT_EQ(client.pendingReplyCount(), 0u);
}

TEST(CloudTileWorkerClient, TheSameListIsSentOnceAndANewListWithEqualScenesAgain) {
  RecordingStarter recording;
  CloudTileWorkerClient client("test-cloud-tiles", recording.starter());
  const int zoom = 8;
  const int x = cameraTileX(zoom);
  const CloudSceneList first = cloudyScenes();
  testing::runTask(client.requestCloudTile(first, x, 90, zoom));
  testing::runTask(client.requestCloudTile(first, x, 90, zoom));
  // This copies the scenes into a new list: equal contents, different pointer. The client goes by
  // the pointer, so it sends the list again.
  const CloudSceneList equal = std::make_shared<const std::vector<CloudBandScene>>(*first);
  testing::runTask(client.requestCloudTile(equal, x, 90, zoom));
  std::vector<std::string> kinds;
  for (const json& message : recording.messages()) kinds.push_back(message[0].get<std::string>());
  EXPECT_EQ(kinds, (std::vector<std::string>{"start", "scenes", "tile", "tile", "scenes", "tile"}));
}

TEST(CloudTileWorkerClient, ATileWithoutCloudIsNoneAndStrayRepliesAreDropped) {
  CloudTileWorkerClient client("test-cloud-tiles");
  const int zoom = 8;
  // The far side of the world holds no scene.
  EXPECT_FALSE(testing::runTask(client.requestCloudTile(cloudyScenes(), cameraTileX(zoom) + 128, 90, zoom)));
  // An empty list draws nothing either.
  EXPECT_FALSE(testing::runTask(
      client.requestCloudTile(std::make_shared<const std::vector<CloudBandScene>>(), cameraTileX(zoom), 90, zoom)));
  // In turn: an id nobody waits for, a text in place of an id, one element too many, and no array
  // at all. They are handed straight to the client, which must neither throw nor gain a pending
  // entry.
  for (const json& stray : {json::array({7, nullptr}), json::array({"tile"}), json::array({1, 2, 3}), json("port")}) {
    client.handleCloudWorkerReply(stray);
  }
  EXPECT_EQ(client.pendingReplyCount(), 0u);
}

TEST(CloudTileWorkerClient, AWorkerThatCannotStartLeavesTheTilesToTheUiLoopWithTheSameBytes) {
  int starts = 0;
  CloudTileWorkerClient failing(
      "test-cloud-tiles",
      [&starts](const std::string&, platform::Worker::Handler) -> std::unique_ptr<platform::Worker> {
        ++starts;
        // This is the error std::thread reports when the system cannot create another thread.
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "no thread");
      });
  CloudTileWorkerClient working("test-cloud-tiles-2");
  const CloudSceneList scenes = cloudyScenes();
  const int zoom = 8;
  const int x = cameraTileX(zoom);
  const auto inlineTile = testing::runTask(failing.requestCloudTile(scenes, x, 90, zoom));
  // The second request does not try the starter again but goes straight to drawing on the calling
  // side.
  const auto again = testing::runTask(failing.requestCloudTile(scenes, x, 91, zoom));
  const auto fromWorker = testing::runTask(working.requestCloudTile(scenes, x, 90, zoom));
  EXPECT_EQ(starts, 1);  // the failed start is kept
  ASSERT_TRUE(inlineTile);
  EXPECT_TRUE(again);
  EXPECT_EQ(*inlineTile, fromWorker.value_or(QByteArray()));
  // Drawing directly gives the reference bytes, so all three routes have to agree on the tile at
  // row 90.
  EXPECT_EQ(*inlineTile, renderCloudOverlayTile(*scenes, x, 90, zoom).value_or(QByteArray()));
  EXPECT_EQ(QImage::fromData(*inlineTile).size(), QSize(256, 256));
  EXPECT_EQ(failing.pendingReplyCount(), 0u);
  // After a failed start, asking for the port gives null instead of the exception.
  EXPECT_EQ(testing::runTask(failing.cloudWorkerPort()), nullptr);
}

TEST(CloudTileWorkerClient, DestroyingTheClientAnswersTheWaitingRequestsWithNone) {
  RecordingStarter recording;
  // Set before the client exists, so that no tile request can slip through and be answered.
  recording.record->answerTiles = false;
  auto client = std::make_unique<CloudTileWorkerClient>("test-cloud-tiles", recording.starter());
  const int zoom = 8;
  const auto call = startTile(*client, cloudyScenes(), cameraTileX(zoom), 90, zoom);
  // The start is asynchronous, so the loop has to run until the request is registered as waiting.
  ASSERT_TRUE(testing::runLoopUntil([&] { return client->pendingReplyCount() == 1; }));
  EXPECT_FALSE(call->done);  // no reply, no time limit
  client.reset();
  // The loop is not run after the reset, so the destructor itself must resume the waiting request.
  ASSERT_TRUE(call->done);
  EXPECT_FALSE(call->tile);
}

}  // namespace
}  // namespace orvane::weather
