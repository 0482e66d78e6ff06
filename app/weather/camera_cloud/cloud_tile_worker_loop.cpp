/*
 * Runs the worker side of the tile drawing and the parcel store through which scene lists reach
 * it. A "scenes" message swaps the kept list for the one in its parcel, and later tile messages
 * draw from that list until the next swap. The store is locked because the two sides use it from
 * different threads.
 */
#include "weather/camera_cloud/cloud_tile_worker_loop.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/transferable_bytes.h"
#include "weather/camera_cloud/cloud_tile_png.h"
#include "weather/camera_cloud/core/cloud_scene_sampler.h"

namespace orvane::weather {

using nlohmann::json;

void CloudSceneParcels::put(int number, CloudSceneList list) {
  std::lock_guard lock(mutex_);
  lists_[number] = std::move(list);
}

CloudSceneList CloudSceneParcels::take(int number) {
  std::lock_guard lock(mutex_);
  const auto found = lists_.find(number);
  if (found == lists_.end()) return nullptr;
  // Moved out and erased, so the store does not keep the scenes alive after the worker has dropped
  // them.
  CloudSceneList list = std::move(found->second);
  lists_.erase(found);
  return list;
}

std::optional<QByteArray> renderCloudOverlayTile(const std::vector<CloudBandScene>& scenes, int x, int y, int zoom) {
  return rasteriseCloudTile(cloudSceneSamplers(scenes), x, y, zoom);
}

platform::Worker::Handler cloudTileWorkerLoop(std::shared_ptr<CloudSceneParcels> parcels, CloudTileRenderer render) {
  // Shared by the copies of the handler the worker makes; only its thread
  // touches it.
  auto scenes = std::make_shared<CloudSceneList>(std::make_shared<const std::vector<CloudBandScene>>());
  return [parcels = std::move(parcels), render = std::move(render), scenes](const json& message,
                                                                            platform::WorkerPort& port) {
    const json& kind = message.at(0);
    if (kind == "start") {
      port.post(json::array({"port", port.workerName()}));
      return;
    }
    if (kind == "scenes") {
      CloudSceneList list = parcels->take(message.at(1).get<int>());
      *scenes = list ? std::move(list) : std::make_shared<const std::vector<CloudBandScene>>();
      return;
    }
    // Read outside the try, since without an id no answer could be addressed. The coordinates are
    // read inside it, so a bad one still leads to an answer.
    const int id = message.at(1).get<int>();
    std::optional<QByteArray> tile;
    try {
      tile = render(**scenes, message.at(2).get<int>(), message.at(3).get<int>(), message.at(4).get<int>());
    } catch (const std::exception& error) {
      platform::logLine("[worker " + port.workerName() + "] camera-cloud tile " + std::to_string(id) +
                        " failed: " + error.what());
    }
    // Also reached after a failure, with null for the bytes, so that the client's waiting request
    // ends instead of staying in its map.
    json bytes = tile ? platform::transferableBytes({tile->begin(), tile->end()}) : json(nullptr);
    port.post(json::array({id, std::move(bytes)}));
  };
}

}  // namespace orvane::weather
