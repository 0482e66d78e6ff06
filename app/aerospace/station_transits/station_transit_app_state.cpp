/*
 * Holds the state shared by the transits pages and the map layer. Each piece is a function-local
 * static, made on first use and handed out by reference, so callers read and change the same copy.
 */
#include "aerospace/station_transits/station_transit_app_state.h"

namespace orvane::aerospace {

platform::ValueNotifier<std::shared_ptr<const TransitPathSet>>& stationTransitPaths() {
  static platform::ValueNotifier<std::shared_ptr<const TransitPathSet>> paths;
  return paths;
}

platform::ValueNotifier<bool>& stationTransitSelected() {
  static platform::ValueNotifier<bool> selected{false};
  return selected;
}

StationTransitSelectionClear& clearStationTransitSelection() {
  static StationTransitSelectionClear clear;
  return clear;
}

void runClearStationTransitSelection() {
  // A copy: the clear operation empties the slot itself.
  const std::function<void()> clear = clearStationTransitSelection().clear;
  if (clear) clear();
}

TransitSearchCentreState& transitSearchCentreState() {
  static TransitSearchCentreState centre;
  return centre;
}

// The two notifiers get new values and are not remade, so references to them held elsewhere stay
// good.
void resetStationTransitAppStateForTesting() {
  stationTransitPaths().setValue(nullptr);
  stationTransitSelected().setValue(false);
  clearStationTransitSelection() = {};
  transitSearchCentreState() = {};
}

}  // namespace orvane::aerospace
