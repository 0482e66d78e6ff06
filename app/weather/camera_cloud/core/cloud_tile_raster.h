#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::weather {

// One cloud band's look at a ground point: premultiplied colour (0..1, already
// multiplied by the coverage), coverage alpha and shadow strength (0..1).
struct CloudLayerSample {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;
  double shadow = 0;

  bool isEmpty() const { return alpha <= 0 && shadow <= 0; }
};

// A band's sampler: (ground point, sampling radius in metres) to its sample.
using CloudLayerSampler = std::function<CloudLayerSample(const common::GeoPoint&, double)>;

// `upper` laid over `lower`: colours and alpha composited over, the stronger
// shadow kept; an empty sample on either side leaves the other.
CloudLayerSample composeCloudSamples(const CloudLayerSample& lower, const CloudLayerSample& upper);

inline constexpr int kCloudTileSize = 256;

// The sampling radius of a tile row: the ground length of 16 pixels at the
// latitude of the tile's vertical centre, at least 12 km.
double cloudSamplingRadius(int tileY, int zoom);

// Rasterises the samplers (drawing order, later ones above) into the
// 256 x 256 RGBA pixels (row by row, 4 bytes each, not premultiplied) of the
// Web Mercator tile (x, y, zoom): samples a 33 x 33 grid and interpolates;
// shadow stronger than the cloud shows as grey diagonal hatching. None when
// nothing would be painted.
std::optional<std::vector<std::uint8_t>> rasteriseCloudPixels(const std::vector<CloudLayerSampler>& samplers,
                                                              int tileX, int tileY, int zoom);

}  // namespace orvane::weather
