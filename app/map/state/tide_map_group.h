#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value_notifier.h"

namespace orvane::map {

// One place of the home map's tide layer: a tide station (key "noaa:8443970",
// the provider and the station id) or the marine model's sea point (key
// "model"). Degrees, WGS-84.
struct TideMapPoint {
  std::string key;
  std::string label;
  double latitude = 0;
  double longitude = 0;
  friend bool operator==(const TideMapPoint&, const TideMapPoint&) = default;
};

enum class TideMapKind { model, station };

// What a tide view shows on the home map: its chosen point and, for
// stations, the stations around it; a tap on one of them hands its key to
// `onPointTap`.
struct TideMapGroup {
  TideMapKind kind = TideMapKind::station;
  TideMapPoint focus;
  std::vector<TideMapPoint> points;
  std::function<void(const std::string& key)> onPointTap{};
};

// The group the home map's tide layer shows; none while no tide view
// publishes one. A new record for every change. UI thread only.
platform::ValueNotifier<std::shared_ptr<const TideMapGroup>>& tideMapGroup();

// Publishes `group` for `owner`; none withdraws the current group only while
// `owner` published it, so a closing view cannot clear another view's group.
void publishTideMapGroup(const void* owner, std::shared_ptr<const TideMapGroup> group);
// Who published the current group; null while there is none.
const void* tideMapGroupOwner();

// Each increment asks the tide layer to show the current group again.
platform::ValueNotifier<int>& tideMapFocusRequests();
// Asks once; returns the count before.
int requestTideMapFocus();

}  // namespace orvane::map
