#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

#include "weather/camera_cloud/core/cloud_tile_raster.h"

namespace orvane::weather {

// The camera-cloud tile (x, y, zoom) of `samplers` as PNG bytes (compression
// level 2), or none when it would be empty. Heavy: callers run it off the UI
// loop.
std::optional<QByteArray> rasteriseCloudTile(const std::vector<CloudLayerSampler>& samplers, int tileX, int tileY,
                                             int zoom);

}  // namespace orvane::weather
