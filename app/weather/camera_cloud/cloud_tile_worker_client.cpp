/*
 * Runs the UI side of the conversation with one tile worker. A request first awaits the shared
 * start, then hands over the scene list if it differs from the last one, files a completer under a
 * new id and sends the tile message. The worker's answer comes in through handleCloudWorkerReply,
 * which finds the completer by that id and resumes the request. When the start fails, the request
 * draws the tile itself.
 */
#include "weather/camera_cloud/cloud_tile_worker_client.h"

#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/transferable_bytes.h"

namespace orvane::weather {

using nlohmann::json;

std::unique_ptr<platform::Worker> startCloudWorkerThread(const std::string& name, platform::Worker::Handler handler) {
  return std::make_unique<platform::Worker>(name, std::move(handler));
}

CloudTileWorkerClient::CloudTileWorkerClient(std::string name, CloudWorkerStarter starter)
    : name_(std::move(name)), starter_(std::move(starter)), parcels_(std::make_shared<CloudSceneParcels>()) {}

CloudTileWorkerClient::~CloudTileWorkerClient() {
  // Nothing of the worker arrives after this; what waits is answered with
  // none, and the waiters touch no member once resumed.
  worker_.reset();
  // False makes the start yield null, so requests still waiting for it draw from their own
  // arguments.
  if (portCompleter_ && !portCompleter_->isCompleted()) portCompleter_->complete(false);
  // The map is emptied first, so the loop runs over a local copy that resumed waiters cannot
  // change.
  const auto pending = std::exchange(pendingReplies_, {});
  for (const auto& [id, reply] : pending) reply.complete(std::nullopt);
}

QCoro::Task<platform::Worker*> CloudTileWorkerClient::spawnWeatherOverlayWorker() {
  try {
    const platform::Completer<bool> started;
    portCompleter_ = started;
    worker_ = starter_(name_, cloudTileWorkerLoop(parcels_));
    // Set before "start" is sent, so that the worker's port answer finds a handler.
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
    // Filled before the start runs, so calls made meanwhile wait for the same one. It is not
    // cleared later, so a null result also stays.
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
  // Taken out of the map before completing, as the resumed request may send another tile and
  // change the map.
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
  if (!worker) co_return scenes ? renderCloudOverlayTile(*scenes, x, y, zoom) : std::nullopt;
  // Compares pointers, not contents: an equal list in a new allocation is sent again. Holding
  // lastScenes_ keeps its address from being reused by another list.
  if (scenes != lastScenes_) {
    const int parcel = nextParcel_++;
    // The parcel must be in place before the message that names it. Nothing is awaited from here
    // to the tile message, so no other request's scenes can come between.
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
