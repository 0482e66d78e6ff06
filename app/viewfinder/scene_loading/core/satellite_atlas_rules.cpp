/*
 * Works out which imagery a view needs: a box widened around the screen's, its longer side in
 * metres, a zoom to suit and a key. The steps depend on each other in that order, since the zoom
 * comes from the widened extent and the key from the final zoom and box.
 */
#include "viewfinder/scene_loading/core/satellite_atlas_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kEquatorMetres = 40075017;
constexpr double kMetresPerDegreeLatitude = 111320;
constexpr double kTilesAcross = 6;
constexpr double kMarginShare = 0.15;
constexpr double kMarginDegrees = 0.0004;

std::string threeDecimals(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", degrees);
  return text;
}

}  // namespace

int imageryZoomForExtent(double extent, double latitude) {
  // Also catches a NaN extent.
  if (!(extent > 0)) return 15;
  // The number of tiles around this parallel if six are to span the extent. 1000 m at the equator
  // gives about 240450, whose log2 of 17.9 rounds to zoom 18.
  const double across = std::abs(std::cos(latitude * std::numbers::pi / 180)) * kEquatorMetres * kTilesAcross / extent;
  // Nothing across (a pole): log2 has no rounding there; the coarsest zoom stands.
  if (!(across > 0)) return 11;
  return std::clamp(static_cast<int>(std::lround(std::log2(across))), 11, 19);
}

SatelliteAtlasRequest satelliteAtlasRequest(const common::GeoBox& screenBox, double cameraLatitude,
                                            double metresPerDegreeLongitude, std::string_view sourceId,
                                            int sourceMaxZoom) {
  // A box 0.02 degrees tall grows by 0.0034 on each side. The fixed part keeps a box of no size
  // from having no extent.
  const double dy = (screenBox.north - screenBox.south) * kMarginShare + kMarginDegrees;
  const double dx = (screenBox.east - screenBox.west) * kMarginShare + kMarginDegrees;
  SatelliteAtlasRequest request;
  request.box = {.south = screenBox.south - dy,
                 .west = screenBox.west - dx,
                 .north = screenBox.north + dy,
                 .east = screenBox.east + dx};
  request.extent = std::max((screenBox.north - screenBox.south + 2 * dy) * kMetresPerDegreeLatitude,
                            (screenBox.east - screenBox.west + 2 * dx) * metresPerDegreeLongitude);
  // The source's limit is applied after the 11..19 clamp, so it can push the zoom below 11.
  request.zoom = std::min(imageryZoomForExtent(request.extent, cameraLatitude), sourceMaxZoom);
  request.key = satelliteAtlasKey(sourceId, request.zoom, request.box);
  return request;
}

std::string satelliteAtlasKey(std::string_view sourceId, int zoom, const common::GeoBox& box) {
  // Edges are rounded to 0.001 degrees, about 111 m of latitude, so boxes that differ by less can
  // share a key.
  return std::string(sourceId) + ":" + std::to_string(zoom) + ":" + threeDecimals(box.south) + ":" +
         threeDecimals(box.west) + ":" + threeDecimals(box.north) + ":" + threeDecimals(box.east);
}

}  // namespace orvane::viewfinder
