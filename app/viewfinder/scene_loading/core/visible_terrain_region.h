#pragma once

#include <optional>
#include <span>

#include "common/geo/geo_box.h"
#include "viewfinder/page/core/viewfinder_camera_pose.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// What the region walk reads of a terrain mesh. Per vertex: positions as
// (x east, y north, z up) metres from the mesh origin, the bearing from the
// origin (radians clockwise from north, NaN where unknown), latitude and
// longitude (degrees).
struct RegionMeshVertices {
  std::span<const double> positions;
  std::span<const double> bearings;
  std::span<const double> latitudes;
  std::span<const double> longitudes;
  double originLatitude = 0;
  double originLongitude = 0;
  double metresPerDegreeLongitude = 111320;
};

// The part of the ground a camera sees. Distances are horizontal metres from
// the mesh origin; the half-angle (radians) is the one of the focus sector.
struct VisibleTerrainRegion {
  // The vertices drawn on the screen, or the cone box when none is.
  common::GeoBox screenBox;
  // The vertices inside the viewing cone.
  common::GeoBox coneBox;
  // A long lens looking at ground more than 120 m away: the focus box is
  // then the sector between the focus near and far distances.
  bool telephoto = false;
  common::GeoBox focusBox;
  // To the nearest on-screen vertex, else the nearest vertex of the cone.
  double nearestDistance = 0;
  double focusNearDistance = 0;
  double focusFarDistance = 0;
  double halfAngle = 0;
};

// The region seen through `pose` on a viewport of `viewport` pixels, or none
// when no vertex lies in the viewing cone or the viewport has no area. Steep views (|pitch| + fov / 2 of
// at least 1.1 rad) pick vertices by their screen position alone; an eye
// more than 1 m from the origin recomputes the bearings from itself.
std::optional<VisibleTerrainRegion> visibleTerrainRegion(const RegionMeshVertices& mesh,
                                                         const ViewfinderCameraPose& pose, ViewportSize viewport);

// The box of the sector around `yaw` (radians) of half-angle `halfAngle`:
// nine bearings across it at the far, middle, near and nearest distances (m),
// 111 320 m per degree of latitude.
common::GeoBox focusSectorBox(double halfAngle, double originLatitude, double originLongitude,
                              double metresPerDegreeLongitude, double far, double near, double nearest, double yaw);

}  // namespace orvane::viewfinder
