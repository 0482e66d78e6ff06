#pragma once

#include <string>
#include <string_view>

#include "common/geo/geo_box.h"

namespace orvane::viewfinder {

// The imagery zoom that puts about six tiles across `extent` metres at
// `latitude` (degrees): 15 without an extent, else 11..19.
int imageryZoomForExtent(double extent, double latitude);

// What the satellite atlas over a visible region asks the imagery for.
struct SatelliteAtlasRequest {
  // The region's box widened by 15 % of each span and 0.0004 degrees.
  common::GeoBox box;
  // The larger side of `box` (m).
  double extent = 0;
  int zoom = 0;
  // Source id, zoom and box: an equal key asks for the same picture.
  std::string key;
};

// The atlas over `screenBox` for a camera at `cameraLatitude` on a scene
// with `metresPerDegreeLongitude`, from the source with `sourceId` that
// serves tiles up to `sourceMaxZoom`.
SatelliteAtlasRequest satelliteAtlasRequest(const common::GeoBox& screenBox, double cameraLatitude,
                                            double metresPerDegreeLongitude, std::string_view sourceId,
                                            int sourceMaxZoom);

// "<source id>:<zoom>:<south>:<west>:<north>:<east>", degrees with three decimals.
std::string satelliteAtlasKey(std::string_view sourceId, int zoom, const common::GeoBox& box);

}  // namespace orvane::viewfinder
