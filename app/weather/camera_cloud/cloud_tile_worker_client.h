#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/completer.h"
#include "platform/core/shared_completer.h"
#include "platform/core/worker.h"
#include "weather/camera_cloud/cloud_tile_worker_loop.h"
#include "weather/camera_cloud/core/cloud_band_scene.h"

namespace orvane::weather {

// Starts a worker thread that runs `handler`; throws when it cannot.
using CloudWorkerStarter =
    std::function<std::unique_ptr<platform::Worker>(const std::string& name, platform::Worker::Handler handler)>;
std::unique_ptr<platform::Worker> startCloudWorkerThread(const std::string& name, platform::Worker::Handler handler);

// One long-lived background worker that renders camera-cloud tiles, seen from
// the UI loop. The worker starts on the first tile request; until it sends
// its first message every request waits for that one start. A worker that
// cannot start leaves the client without one for good, and its tiles are
// drawn on the UI loop instead.
//
// The worker runs cloudTileWorkerLoop: the client sends ["start"] once,
// ["scenes", n] for a new list put in parcel n (the scenes are immutable, so
// the worker reads them as they are, without a copy) and ["tile", id, x, y, z]
// for each tile. The worker takes its messages in order, so a tile is drawn
// from the list sent before it. A reply that never comes leaves its request
// waiting; destroying the client stops the worker and answers what waits with
// none. UI loop only.
class CloudTileWorkerClient {
 public:
  explicit CloudTileWorkerClient(std::string name, CloudWorkerStarter starter = startCloudWorkerThread);
  ~CloudTileWorkerClient();
  CloudTileWorkerClient(const CloudTileWorkerClient&) = delete;
  CloudTileWorkerClient& operator=(const CloudTileWorkerClient&) = delete;

  // PNG bytes of tile (x, y, zoom) drawn from `scenes`, or none when nothing
  // of them falls on it or drawing failed.
  QCoro::Task<std::optional<QByteArray>> requestCloudTile(CloudSceneList scenes, int x, int y, int zoom);

  // The running worker, started on the first call; null when it could not be
  // started (and so for every later call).
  QCoro::Task<platform::Worker*> cloudWorkerPort();

  // A message from the worker: its port completes the start, [id, bytes or
  // null] the request of that id; anything else is dropped.
  void handleCloudWorkerReply(nlohmann::json message);

  std::size_t pendingReplyCount() const { return pendingReplies_.size(); }

 private:
  QCoro::Task<platform::Worker*> spawnWeatherOverlayWorker();

  std::string name_;
  CloudWorkerStarter starter_;
  std::shared_ptr<CloudSceneParcels> parcels_;
  std::unique_ptr<platform::Worker> worker_;
  std::map<int, platform::Completer<std::optional<QByteArray>>> pendingReplies_;
  int nextRequestId_ = 0;
  int nextParcel_ = 0;
  CloudSceneList lastScenes_;
  std::optional<platform::Completer<bool>> portCompleter_;
  std::optional<platform::SharedCompleter<platform::Worker*>> workerPort_;
};

}  // namespace orvane::weather
