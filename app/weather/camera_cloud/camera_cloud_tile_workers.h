#pragma once

#include <QByteArray>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "weather/camera_cloud/ports.h"

namespace orvane::platform {
class Worker;
}

namespace orvane::weather {

struct CameraCloudBandLayer;

// The two long-lived workers that render the camera-cloud tiles, used in
// turn. Each is sent the band layers (as JSON) only when they changed since it
// last got them; a tile request follows on the same worker, so it always
// renders the layers it was sent last. Owner thread only.
class CameraCloudTileWorkers {
 public:
  CameraCloudTileWorkers();
  ~CameraCloudTileWorkers();

  // The layers to draw from now on (highest band first).
  void setBandLayers(const CameraCloudForecast& forecast, const std::vector<CameraCloudBandLayer>& layers);
  // PNG bytes of tile (x, y, zoom), or none where it would be empty. Throws
  // platform::WorkerError when the worker fails.
  QCoro::Task<std::optional<QByteArray>> requestCloudTile(int x, int y, int zoom);

 private:
  std::array<std::unique_ptr<platform::Worker>, 2> workers_;
  std::array<int, 2> sentRevision_{-1, -1};
  int revision_ = 0;
  unsigned next_ = 0;
  nlohmann::json layers_;
};

// The band layers as the workers get them, and the tile they render from them
// (also used on the UI loop when no worker is at hand).
nlohmann::json cameraCloudLayersJson(const CameraCloudForecast& forecast,
                                     const std::vector<CameraCloudBandLayer>& layers);
std::optional<QByteArray> renderCloudTile(const nlohmann::json& layers, int x, int y, int zoom);

}  // namespace orvane::weather
