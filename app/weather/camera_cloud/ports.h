#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"
#include "weather/camera_cloud/core/cloud_band.h"
#include "weather/camera_cloud/core/cloud_grid.h"
#include "weather/camera_cloud/core/cloud_layer_forecast.h"
#include "weather/camera_cloud/core/forecast_cell_selection.h"

namespace orvane::weather {

// The box of 0.25-degree cells around the camera that the cloud forecast is
// asked for (degrees), and the cells within it that the levels need, thinned
// beyond 200 km.
struct CameraCloudGridRequest {
  common::GeoPoint camera{};
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
  ForecastCellSelection cells{};
};

enum class CameraCloudCompletion { complete, partial, failed, quota };

struct CameraCloudForecastResult {
  std::optional<CloudLayerForecast> forecast{};
  CameraCloudCompletion completion = CameraCloudCompletion::failed;
};

// The camera-cloud forecast of the weather forecast sources. Empty: no
// forecast is available and the rings layer shows "failed" with the rings of
// the default or manual heights.
struct CameraCloudForecastPort {
  std::function<QCoro::Task<CameraCloudForecastResult>(CameraCloudGridRequest request,
                                                       std::map<CloudBand, double> manualHeights, std::string model,
                                                       base::DateTime time)>
      fetchForecast{};
};
inline common::Port<CameraCloudForecastPort> cameraCloudForecastPort{"weather/camera_cloud/CameraCloudForecastPort",
                                                                     common::PortNeed::optional};

}  // namespace orvane::weather
