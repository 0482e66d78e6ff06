/*
 * Decides which comets the sky overlay paints, in what order, and when their list is due for
 * fetching.
 */
#include "map/painters/core/sky_overlay_comets.h"

#include <algorithm>

namespace orvane::map {

std::string_view cometOverlayModeName(CometOverlayMode mode) {
  switch (mode) {
    case CometOverlayMode::off: return "off";
    case CometOverlayMode::selected: return "selected";
    case CometOverlayMode::all: return "all";
  }
  return "off";
}

std::optional<CometOverlayMode> cometOverlayModeFromName(std::string_view name) {
  // Searching through cometOverlayModeName keeps both directions in step; a new mode must join
  // this list too.
  for (const auto mode : {CometOverlayMode::off, CometOverlayMode::selected, CometOverlayMode::all}) {
    if (cometOverlayModeName(mode) == name) return mode;
  }
  return std::nullopt;
}

std::vector<CometMarker> cometsForPass(std::vector<CometMarker> markers, double minDistance, double maxDistance) {
  std::erase_if(markers, [&](const CometMarker& m) {
    // The half-open range lets adjoining passes share a limit without painting a comet twice; NaN
    // distances drop out here, before the sort compares them.
    return !m.aboveHorizon || !(m.distance >= minDistance && m.distance < maxDistance);
  });
  std::stable_sort(markers.begin(), markers.end(),
                   [](const CometMarker& a, const CometMarker& b) { return a.distance > b.distance; });
  return markers;
}

bool cometListNeedsFetch(bool fetchRunning, std::optional<std::int64_t> fetchedAtMs, std::int64_t nowMs) {
  if (fetchRunning) return false;
  // A list exactly six hours old is fetched again.
  return !fetchedAtMs || nowMs - *fetchedAtMs >= kCometListFreshMs;
}

}  // namespace orvane::map
