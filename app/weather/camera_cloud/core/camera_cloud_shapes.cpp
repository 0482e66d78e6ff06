/*
 * Turns the geometry of the shown cloud bands into styled map lines and outlines around the
 * camera. The footprints of all bands are first pooled into one corridor, then each band adds its
 * shadow dashes, and the circles come last. Shadow lines are kept inside a band's own anchor
 * radius, while the corridor is kept outside the largest one, so the corridor needs a full pass
 * over the bands before it can be cut.
 */
#include "weather/camera_cloud/core/camera_cloud_shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/number_text.h"
#include "weather/camera_cloud/core/camera_cloud_geometry.h"

namespace orvane::weather {
namespace {

// Metres beyond the largest anchor radius at which the corridor begins, which leaves a gap between
// it and the anchor circles.
constexpr double kCorridorMargin = 1000;

// Replaces the old alpha instead of scaling it: 0.85 gives 217 and 0.55 gives 140. Opacity must
// stay within 0..1, since 1.01 would give 258, whose top bit is shifted out and leaves an alpha of
// 2.
std::uint32_t withOpacity(std::uint32_t colour, double opacity) {
  const auto alpha = static_cast<std::uint32_t>(std::lround(opacity * 255));
  return (colour & 0x00FFFFFFu) | (alpha << 24);
}

map::MapPolygon circlePolygon(std::string id, const GeoPoint& camera, double radius, std::uint32_t stroke,
                              double width, int order) {
  // A fill of 0 has zero alpha, so only the stroke shows. The label carries the radius as passed
  // in.
  return {.id = std::move(id),
          .outerRing = circleAround(camera, radius),
          .strokeColour = stroke,
          .strokeWidth = width,
          .fillColour = 0,
          .drawingOrder = order,
          .holes = {},
          .labelPoint = camera,
          .labelValue = base::shortestDecimalText(radius)};
}

}  // namespace

std::uint32_t cloudBandColour(CloudBand band) {
  switch (band) {
    case CloudBand::low:
      return 0xFF4DD0E1u;
    case CloudBand::mid:
      return 0xFFD4E157u;
    case CloudBand::high:
      return 0xFFB388FFu;
  }
  return 0xFF4DD0E1u;
}

CameraCloudShapes buildCameraCloudShapes(const GeoPoint& camera,
                                         const std::vector<std::pair<CloudBand, CloudLevelGeometry>>& levels) {
  CameraCloudShapes shapes;
  if (levels.empty()) return shapes;

  std::vector<GeoPoint> footprints;
  double farthestAnchor = 0;
  for (const auto& [band, level] : levels) {
    footprints.insert(footprints.end(), level.footprint.begin(), level.footprint.end());
    farthestAnchor = std::max(farthestAnchor, level.anchorRadius);
  }
  const double corridorDistance = farthestAnchor + kCorridorMargin;

  std::vector<map::MapPolyline> corridor;
  // Fewer than three points enclose no area, so no corridor is drawn.
  if (footprints.size() >= 3) {
    const auto beyond = [&](const GeoPoint& p) { return distanceAndBearing(camera, p).distance > corridorDistance; };
    for (auto& run : densifyAndCut(convexOutlineAround(camera, footprints), beyond)) {
      // The size is read before the new line is added, so the numbers run from 0 without gaps.
      corridor.push_back({.id = "camera_cloud_corridor_" + std::to_string(corridor.size()),
                          .points = std::move(run),
                          .colour = kCloudCorridorColour,
                          .width = 1.5,
                          .drawingOrder = 5});
    }
  }

  // Counts on across the bands: if low yields dashes 0 to 11, the first dash of mid ends in _12.
  int dashIndex = 0;
  for (const auto& [band, level] : levels) {
    const double anchor = level.anchorRadius;
    const auto near = [&](const GeoPoint& p) { return distanceAndBearing(camera, p).distance < anchor; };
    const auto ring = visibilityRing(level.ringCentre, cloudShadowRingRadius(level.height));
    for (const auto& run : densifyAndCut(ring, near)) {
      // Both dash lengths scale with the anchor radius, so the pattern looks alike for near and
      // far bands: an anchor of 120,000 m gives 3,000 and 2,000 m.
      for (auto& dash : dashPath(run, anchor / 40, anchor / 60)) {
        shapes.polylines.push_back({.id = "camera_cloud_shadow_" + std::string(cloudBandName(band)) + "_" +
                                          std::to_string(dashIndex++),
                                    .points = std::move(dash),
                                    .colour = withOpacity(cloudBandColour(band), 0.85),
                                    .width = 1.5,
                                    .drawingOrder = 5});
      }
    }
  }
  // The corridor was cut first but is appended after the shadow dashes, with which it shares
  // drawing order 5.
  std::move(corridor.begin(), corridor.end(), std::back_inserter(shapes.polylines));

  // The base and top ids carry no band name, so they would clash if more than one band drew them.
  if (levels.size() == 1) {
    const auto& [band, level] = levels.front();
    const std::uint32_t faint = withOpacity(cloudBandColour(band), 0.55);
    shapes.polygons.push_back(circlePolygon("camera_cloud_base", camera, level.baseRadius, faint, 1, 5));
    shapes.polygons.push_back(circlePolygon("camera_cloud_top", camera, level.topRadius, faint, 1, 5));
  }
  for (const auto& [band, level] : levels) {
    // Order 6 sets the anchor circles apart from the other shapes, which use 5. The id holds only
    // the band name, so a band should occur once in the list.
    shapes.polygons.push_back(circlePolygon("camera_cloud_anchor_" + std::string(cloudBandName(band)), camera,
                                            level.anchorRadius, cloudBandColour(band), 2, 6));
  }
  return shapes;
}

}  // namespace orvane::weather
