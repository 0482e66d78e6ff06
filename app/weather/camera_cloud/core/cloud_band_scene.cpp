/*
 * Gathers what is needed to paint one band and precomputes two parts of it: the outline as flat
 * offsets from the camera, and a cover lattice wide enough for both radius and outline. The
 * outline must exist before the lattice, because its reach sets the lattice size.
 */
#include "weather/camera_cloud/core/cloud_band_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::weather {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

std::vector<PlanarOffset> localOutline(const GeoPoint& camera, const LightPathHull& hull) {
  std::vector<PlanarOffset> outline;
  outline.reserve(hull.size());
  for (const GeoPoint& point : hull) {
    const DistanceAndBearing way = distanceAndBearing(camera, point);
    // A point 1,000 m away at bearing 90 becomes (1000, 0).
    outline.push_back({std::sin(way.bearing * kRadians) * way.distance, std::cos(way.bearing * kRadians) * way.distance});
  }
  return outline;
}

// The larger of the radius and the outline's reach; a NaN anywhere makes it NaN.
double gridRadius(double radius, const std::vector<PlanarOffset>& outline) {
  double reach = radius;
  for (const PlanarOffset& offset : outline) {
    const double distance = offsetLength(offset);
    // std::max(reach, NaN) would return reach and hide the unknown distance. Passing NaN on makes
    // buildCloudCoverGrid return a lattice without nodes.
    reach = std::isnan(reach) || std::isnan(distance) ? std::nan("") : std::max(reach, distance);
  }
  return reach;
}

}  // namespace

CloudBandScene::CloudBandScene(CloudBand band, const GeoPoint& camera, const LightPathHull& hull,
                               std::shared_ptr<const CloudGrid> forecast, std::shared_ptr<const LitCloudGrid> raster,
                               double radius, double height, const Vector3& sunDirection)
    : band_(band),
      camera_(camera),
      forecast_(std::move(forecast)),
      radius_(radius),
      raster_(std::move(raster)),
      outline_(localOutline(camera, hull)),
      height_(height),
      sunDirection_(sunDirection) {
  // Reads the member because the parameter has been moved from. A null forecast is replaced by a
  // grid without cells, which gives a lattice of zeros.
  coverGrid_ = buildCloudCoverGrid(forecast_ ? *forecast_ : CloudGrid{}, band_, camera_,
                                   gridRadius(radius_, outline_) + kCoverMargin);
}

}  // namespace orvane::weather
