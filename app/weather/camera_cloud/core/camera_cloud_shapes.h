#pragma once

#include <utility>
#include <vector>

#include "weather/camera_cloud/core/cloud_band.h"
#include "weather/camera_cloud/core/cloud_level_geometry.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::weather {

inline constexpr const char* kCameraCloudRingsOwner = "camera_cloud_rings";

// The line colour of a band (opaque ARGB) and of the footprint corridor.
std::uint32_t cloudBandColour(CloudBand band);
inline constexpr std::uint32_t kCloudCorridorColour = 0xFFFFB74Du;

// The shapes drawn around the camera for the bands shown, in band order.
struct CameraCloudShapes {
  std::vector<map::MapPolyline> polylines;
  std::vector<map::MapPolygon> polygons;
};

// Dashes of each band's shadow ring where it is nearer than the band's anchor
// radius ("camera_cloud_shadow_<band>_<n>"), the outline of all footprints where
// it is beyond the largest anchor radius + 1 km ("camera_cloud_corridor_<i>"),
// the base and top circles when exactly one band is shown, and each band's
// anchor circle ("camera_cloud_anchor_<band>").
CameraCloudShapes buildCameraCloudShapes(const GeoPoint& camera,
                                         const std::vector<std::pair<CloudBand, CloudLevelGeometry>>& levels);

}  // namespace orvane::weather
