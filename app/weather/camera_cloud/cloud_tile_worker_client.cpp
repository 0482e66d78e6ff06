#include "weather/camera_cloud/cloud_tile_worker_client.h"

#include <exception>
#include <mutex>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/transferable_bytes.h"
#include "weather/camera_cloud/cloud_tile_png.h"
#include "weather/camera_cloud/core/cloud_scene_sampler.h"

namespace orvane::weather {

using nlohmann::json;

// Scene lists on their way to the worker, by parcel number: the client puts a
// list in, the worker takes it out when its "scenes" message comes.
struct CloudTileWorkerClient::Parcels {
  std::mutex mutex;
  std::map<int, CloudSceneList> lists;

  void put(int number, CloudSceneList list) {
    std::lock_guard lock(mutex);
    lists[number] = std::move(list);
  }
  CloudSceneList take(int number) {
    std::lock_guard lock(mutex);
    const auto found = lists.find(number);
    if (found == lists.end()) return nullptr;
    CloudSceneList list = std::move(found->second);
    lists.erase(found);
    return list;
  }
};

namespace {

// The worker's side: the scene list it was sent last (empty at first).
platform::Worker::Handler cloudWorkerLoop(std::shared_ptr<CloudTileWorkerClient::Parcels> parcels) {
  auto scenes = std::make_shared<CloudSceneList>();
  return [parcels = std::move(parcels), scenes](const json& message, platform::WorkerPort& port) {
    const std::string kind = message.at(0).get<std::string>();
    if (kind == "start") {
      port.post(json::array({"port", port.workerName()}));
    } else if (kind == "scenes") {
      *scenes = parcels->take(message.at(1).get<int>());
    } else if (kind == "tile") {
      const int id = message.at(1).get<int>();
      std::optional<QByteArray> tile;
      try {
        if (*scenes)
          tile =
              renderCloudTile(**scenes, message.at(2).get<int>(), message.at(3).get<int>(), message.at(4).get<int>());
      } catch (const std::exception& error) {
        platform::logLine("[worker " + port.workerName() + "] camera-cloud tile failed: " + error.what());
      }
      json bytes = tile ? platform::transferableBytes({tile->begin(), tile->end()}) : json(nullptr);
      port.post(json::array({id, std::move(bytes)}));
    } else {
      throw std::invalid_argument("unknown camera-cloud worker message " + kind);
    }
  };
}

}  // namespace

std::unique_ptr<platform::Worker> startCloudWorkerThread(const std::string& name, platform::Worker::Handler handler) {
  return std::make_unique<platform::Worker>(name, std::move(handler));
}

std::optional<QByteArray> renderCloudTile(const std::vector<CloudBandScene>& scenes, int x, int y, int zoom) {
  return rasteriseCloudTile(cloudSceneSamplers(scenes), x, y, zoom);
}

CloudTileWorkerClient::CloudTileWorkerClient(std::string name, CloudWorkerStarter starter)
    : name_(std::move(name)), starter_(std::move(starter)), parcels_(std::make_shared<Parcels>()) {}

CloudTileWorkerClient::~CloudTileWorkerClient() {
  // Nothing of the worker arrives after this; what waits is answered with
  // none, and the waiters touch no member once resumed.
  worker_.reset();
  if (portCompleter_ && !portCompleter_->isCompleted()) portCompleter_->complete(false);
  const auto pending = std::exchange(pendingReplies_, {});
  for (const auto& [id, reply] : pending) reply.complete(std::nullopt);
}

QCoro::Task<platform::Worker*> CloudTileWorkerClient::spawnWeatherOverlayWorker() {
  try {
    const platform::Completer<bool> started;
    portCompleter_ = started;
    worker_ = starter_(name_, cloudWorkerLoop(parcels_));
    worker_->setMessageHandler([this](json message) { handleCloudWorkerReply(std::move(message)); });
    worker_->send(json::array({"start"}));
    const bool running = co_await started;
    // Only the worker's own port message completes with true: the client is there.
    co_return running ? worker_.get() : nullptr;
  } catch (const std::exception& error) {
    platform::logLine("Camera-cloud tile worker " + name_ +
                      " could not start, tiles are drawn on the UI loop: " + error.what());
    worker_.reset();
    co_return nullptr;
  }
}

QCoro::Task<platform::Worker*> CloudTileWorkerClient::cloudWorkerPort() {
  if (!workerPort_) {
    workerPort_.emplace();
    platform::runDetached(
        [](CloudTileWorkerClient* client, platform::SharedCompleter<platform::Worker*> port) -> QCoro::Task<> {
          QCoro::Task<platform::Worker*> spawn = client->spawnWeatherOverlayWorker();
          port.complete(co_await std::move(spawn));
        }(this, *workerPort_));
  }
  const platform::SharedCompleter<platform::Worker*> port = *workerPort_;
  co_return co_await port.wait();
}

void CloudTileWorkerClient::handleCloudWorkerReply(json message) {
  if (message.is_array() && message.size() == 2 && message[0] == "port") {
    if (portCompleter_ && !portCompleter_->isCompleted()) portCompleter_->complete(true);
    return;
  }
  if (!message.is_array() || message.size() != 2 || !message[0].is_number_integer()) return;
  const auto pending = pendingReplies_.find(message[0].get<int>());
  if (pending == pendingReplies_.end()) return;
  const platform::Completer<std::optional<QByteArray>> reply = std::move(pending->second);
  pendingReplies_.erase(pending);
  std::optional<QByteArray> bytes;
  if (std::optional<std::vector<std::uint8_t>> taken = platform::materializeTileBytes(message[1])) {
    bytes = QByteArray(reinterpret_cast<const char*>(taken->data()), static_cast<qsizetype>(taken->size()));
  }
  reply.complete(std::move(bytes));
}

QCoro::Task<std::optional<QByteArray>> CloudTileWorkerClient::requestCloudTile(CloudSceneList scenes, int x, int y,
                                                                               int zoom) {
  QCoro::Task<platform::Worker*> starting = cloudWorkerPort();
  platform::Worker* worker = co_await std::move(starting);
  if (!worker) co_return scenes ? renderCloudTile(*scenes, x, y, zoom) : std::nullopt;
  if (scenes != lastScenes_) {
    const int parcel = nextParcel_++;
    parcels_->put(parcel, scenes);
    worker->send(json::array({"scenes", parcel}));
    lastScenes_ = scenes;
  }
  const int id = nextRequestId_++;
  const platform::Completer<std::optional<QByteArray>> reply;
  pendingReplies_.emplace(id, reply);
  worker->send(json::array({"tile", id, x, y, zoom}));
  co_return co_await reply;
}

}  // namespace orvane::weather
