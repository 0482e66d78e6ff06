#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::map {

// What the home-map selection needs of the home page. Without it the
// refresh callbacks are skipped.
struct HomeSelectionShellPort {
  // Runs the home page's refresh callbacks, in registration order.
  std::function<void()> runHomeRefreshCallbacks{};
};
inline common::Port<HomeSelectionShellPort> homeSelectionShellPort{"map/selection/HomeSelectionShellPort",
                                                                   common::PortNeed::optional};

// One elevation source's reading at a point, as the elevation comparison
// lists it: the source's label and its height (metres), none when it has none.
struct PointElevationReading {
  std::string label;
  std::optional<double> elevation;
};

// The elevation sources and the marker icons as the selection panels use
// them. Without lookupElevation a panel's elevation reads as unavailable;
// without elevationCandidatesAt the comparison lists no source.
struct SelectionPanelServicesPort {
  // The first configured source's terrain elevation (metres) at the point.
  std::function<QCoro::Task<std::optional<double>>(common::GeoPoint point)> lookupElevation{};
  // Every source's reading at the point, in the order of the sources.
  std::function<QCoro::Task<std::vector<PointElevationReading>>(common::GeoPoint point)> elevationCandidatesAt{};
  // Whether the network is reachable (an unavailable elevation then reads
  // "Elevation unavailable" rather than "—"); online when empty.
  std::function<bool()> networkOnline{};
  // The tint of a marker icon code as 0xRRGGBB; grey when empty.
  std::function<std::uint32_t(int code)> markerIconColor{};
};
inline common::Port<SelectionPanelServicesPort> selectionPanelServicesPort{"map/selection/SelectionPanelServicesPort",
                                                                           common::PortNeed::optional};

}  // namespace orvane::map
