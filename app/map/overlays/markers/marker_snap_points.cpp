/*
 * Builds snap candidates by scanning all the markers once per id prefix, so the order of the scans
 * sets the order of the groups.
 */
#include "map/overlays/markers/marker_snap_points.h"

#include <string_view>

namespace orvane::map {

namespace {

void appendWithPrefix(const HomeMapItems::Markers& markers, std::string_view prefix,
                      std::vector<SnapCandidate>& out) {
  for (const auto& [id, marker] : markers) {
    // A pin dot shares its marker's point; the marker itself is enough.
    if (!id.starts_with(prefix) || id.ends_with("__pin_dot")) continue;
    // A marker without a title is kept, with an empty label.
    out.push_back({id, marker.title.value_or(""), marker.position, std::nullopt});
  }
}

}  // namespace

std::vector<SnapCandidate> markerSnapPoints(const HomeMapItems::Markers& markers) {
  std::vector<SnapCandidate> out;
  // A single scan would mix the two groups in the map's order.
  appendWithPrefix(markers, "pm_", out);
  appendWithPrefix(markers, "um_", out);
  return out;
}

std::vector<SnapCandidate> planShotSnapPoints(const HomeMapItems::Markers& markers) {
  std::vector<SnapCandidate> out;
  appendWithPrefix(markers, "plan_shot:", out);
  return out;
}

}  // namespace orvane::map
