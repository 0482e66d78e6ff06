/*
 * Keeps the process-wide state through which a chosen station pass reaches the map, each value
 * created on first use.
 */
#include "aerospace/station_transits/station_pass_map_focus.h"

namespace orvane::aerospace {

bool& stationPassesMapHosted() {
  static bool hosted = false;
  return hosted;
}

platform::ValueNotifier<bool>& stationPassShownOnMap() {
  // Allocated and never deleted, so the notifier still exists while other static objects are
  // destroyed at exit.
  static auto* shown = new platform::ValueNotifier<bool>(false);
  return *shown;
}

platform::ValueNotifier<std::optional<FocusedStationPass>>& focusedStationPass() {
  static auto* focused = new platform::ValueNotifier<std::optional<FocusedStationPass>>(std::nullopt);
  return *focused;
}

std::optional<StationPass>& pendingStationPass() {
  static std::optional<StationPass> pending;
  return pending;
}

void clearStationPassOnMap() {
  stationPassShownOnMap().setValue(false);
  focusedStationPass().setValue(std::nullopt);
}

}  // namespace orvane::aerospace
