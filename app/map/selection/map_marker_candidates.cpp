/*
 * Turns a tap into a ranked list of markers: those that can be tapped are measured against the
 * point in world pixels, cut off at the radius, and sorted. Each candidate carries its own copy of
 * the tap action, so it can be run later without the marker map.
 */
#include "map/selection/map_marker_candidates.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/geo/web_mercator.h"

namespace orvane::map {

namespace {

bool isCandidateMarker(const MapMarker& marker) {
  const std::string_view id = marker.id;
  if (!marker.onTap) return false;
  if (id.ends_with("__pin_dot")) return false;
  return id != "home_map_pin_camera" && id != "home_map_pin_scene";
}

double worldPixelDistanceSquared(const common::GeoPoint& a, const common::GeoPoint& b, double zoom) {
  const double dx = common::lngToWorldPixelX(a.longitude, zoom) - common::lngToWorldPixelX(b.longitude, zoom);
  const double dy = common::latToWorldPixelY(a.latitude, zoom) - common::latToWorldPixelY(b.latitude, zoom);
  // Left squared, since comparing and sorting need no root. With a radius of 28 the limit is 784:
  // offsets of 20 and 19 give 761 and pass, 20 and 20 give 800 and do not.
  return dx * dx + dy * dy;
}

}  // namespace

std::vector<SelectionCandidate> markerCandidatesAt(const HomeMapItems::Markers& markers,
                                                   const common::GeoPoint& point, std::optional<double> zoom,
                                                   double radius) {
  if (!zoom || !std::isfinite(*zoom)) return {};
  struct Near {
    double distanceSquared;
    int drawingOrder;
    SelectionCandidate candidate;
  };
  std::vector<Near> near;
  for (const auto& [id, marker] : markers) {
    if (!isCandidateMarker(marker)) continue;
    const double d2 = worldPixelDistanceSquared(marker.position, point, *zoom);
    // Written as a negated test so that a NaN distance is dropped too; a marker exactly on the
    // radius stays.
    if (!(d2 <= radius * radius)) continue;
    SelectionCandidate candidate{
        .title = marker.title.value_or(""),
        .source = id.starts_with("pm_") ? SelectionCandidate::Source::backend : SelectionCandidate::Source::local,
        .id = id,
        .latitude = marker.position.latitude,
        .longitude = marker.position.longitude,
        .action = marker.onTap,
    };
    near.push_back({d2, marker.drawingOrder, std::move(candidate)});
  }
  // Markers equal in both distance and drawing order keep the order of the marker map.
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
    if (a.distanceSquared != b.distanceSquared) return a.distanceSquared < b.distanceSquared;
    return a.drawingOrder > b.drawingOrder;
  });
  std::vector<SelectionCandidate> result;
  result.reserve(near.size());
  for (std::size_t i = 0; i < near.size(); ++i) {
    // Ranks follow the sorted order, with 0 for the nearest, and are set before the candidate is
    // moved out.
    near[i].candidate.rank = static_cast<int>(i);
    result.push_back(std::move(near[i].candidate));
  }
  return result;
}

}  // namespace orvane::map
