#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value_notifier.h"

namespace orvane::planning {

// A place the tide tools read: a tide station, or the point where the marine
// model is sampled (id "model"). Degrees, WGS-84.
struct TideMapPoint {
  std::string id;
  std::string title;
  double latitude = 0;
  double longitude = 0;
  friend bool operator==(const TideMapPoint&, const TideMapPoint&) = default;
};

enum class TideMapKind { station, model };

// What the open tide tool shows on the map: the chosen point and, for
// stations, the stations nearby in display order with the action that
// chooses one of them by id.
struct TideMapSelection {
  TideMapKind kind = TideMapKind::station;
  TideMapPoint point;
  std::vector<TideMapPoint> nearbyStations;
  std::function<void(const std::string& stationId)> selectStation{};
};

// The tide tools publish their current selection here (a new record for
// every change; none while no tide tool shows a place). UI thread only.
platform::ValueNotifier<std::shared_ptr<const TideMapSelection>>& tideMapSelection();

// A tide tool's request to centre the map on its point again; each request
// is a new record.
platform::ValueNotifier<std::shared_ptr<const TideMapPoint>>& tideMapRecentreRequest();

}  // namespace orvane::planning
