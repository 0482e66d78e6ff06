#pragma once

#include <memory>
#include <vector>

#include "common/geo/geo_point.h"
#include "weather/camera_cloud/core/cloud_band.h"
#include "weather/camera_cloud/core/cloud_cover_grid.h"
#include "weather/camera_cloud/core/cloud_grid.h"
#include "weather/camera_cloud/core/cloud_level_geometry.h"
#include "weather/camera_cloud/core/cloud_path_geometry.h"
#include "weather/camera_cloud/core/lit_cloud_grid.h"

namespace orvane::weather {

using common::GeoPoint;

// What the tile renderer paints of one band for one refresh: the forecast and
// the band's lit-cloud grid it was built from, the light-path outline in
// metres east (x) and north (y) of the camera, the band's cover on a lattice
// reaching 12 km past the radius and the outline, and the band's height and
// the Sun's direction, which tell the lit clouds from those in the Zuzur's
// shadow. Immutable once made, so workers may read it from any thread.
class CloudBandScene {
 public:
  static constexpr double kCoverMargin = 12'000;  // metres

  CloudBandScene(CloudBand band, const GeoPoint& camera, const LightPathHull& hull,
                 std::shared_ptr<const CloudGrid> forecast, std::shared_ptr<const LitCloudGrid> raster,
                 double radius, double height, const Vector3& sunDirection);

  CloudBand band() const { return band_; }
  const GeoPoint& camera() const { return camera_; }
  const std::shared_ptr<const CloudGrid>& forecast() const { return forecast_; }
  double radius() const { return radius_; }
  const std::shared_ptr<const LitCloudGrid>& raster() const { return raster_; }
  const std::vector<PlanarOffset>& outline() const { return outline_; }
  const CloudCoverGrid& coverGrid() const { return coverGrid_; }
  double height() const { return height_; }
  const Vector3& sunDirection() const { return sunDirection_; }

 private:
  CloudBand band_;
  GeoPoint camera_;
  std::shared_ptr<const CloudGrid> forecast_;
  double radius_;
  std::shared_ptr<const LitCloudGrid> raster_;
  std::vector<PlanarOffset> outline_;
  CloudCoverGrid coverGrid_;
  double height_;
  Vector3 sunDirection_;
};

// The scenes the camera-cloud tiles are drawn from, in drawing order. A
// refresh makes a new list: workers are sent a list again only when it is
// another list object, whatever its contents.
using CloudSceneList = std::shared_ptr<const std::vector<CloudBandScene>>;

}  // namespace orvane::weather
