#pragma once

#include <optional>
#include <string>

#include "aerospace/station_transits/core/station_pass.h"
#include "base/date_time.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The pass the home map draws: its object, the start of its visible part and
// the point below the object then (degrees).
struct FocusedStationPass {
  std::string name;
  base::DateTime time;
  double latitude = 0, longitude = 0;
  friend bool operator==(const FocusedStationPass&, const FocusedStationPass&) = default;
};

// Process-wide values of the passes page and the home map; they keep their
// values when a page goes.
// Set once when the home map can show passes (its pass overlay is made at
// start-up); a page is then map-hosted.
bool& stationPassesMapHosted();
// The home map shows a station pass; the home side panel opens the passes
// page on it.
platform::ValueNotifier<bool>& stationPassShownOnMap();
platform::ValueNotifier<std::optional<FocusedStationPass>>& focusedStationPass();
// The last pass a page sent to the map; a page made while it is shown there
// shows only that pass.
std::optional<StationPass>& pendingStationPass();

// The map left the pass: no pass shown, none focused.
void clearStationPassOnMap();

}  // namespace orvane::aerospace
