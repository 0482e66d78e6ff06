#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/live_satellite_request.h"
#include "aerospace/station_transits/core/transit_path_set.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"

class QWidget;

namespace orvane::aerospace {

// What the station transit map layer offers the transits page; its
// installation fills it once. Empty: the page is stand-alone (it searches
// around the planning place and opens a window on its own map page).
struct StationTransitLayerHooks {
  // Set by the installation: the page stands beside the home map.
  bool stationTransitsMapHosted = false;
  // The point the layer counts as the map centre, [latitude, longitude].
  std::function<LatLngPair()> transitMapCentreHook{};
  // Tells that the map view moved or its shapes changed; none: not followed.
  platform::Listenable* transitMapChangeNotifier = nullptr;
  // The 3D preview of a set's entry (the page's preview buttons).
  std::function<QCoro::Task<>(const QWidget* view, TransitPathSet set, int index)> transitPreviewHook{};
};
inline common::Port<StationTransitLayerHooks> stationTransitLayerPort{"aerospace/station_transits/StationTransitLayer",
                                                                      common::PortNeed::optional};

// The paths the layer draws (null: none); a new set is a new pointer.
platform::ValueNotifier<std::shared_ptr<const TransitPathSet>>& stationTransitPaths();
// True while a transits page shows a selected transit or common window.
platform::ValueNotifier<bool>& stationTransitSelected();

// The clear-selection operation of the page that owns the shown selection.
struct StationTransitSelectionClear {
  const void* owner = nullptr;  // the page it belongs to; null: none
  std::function<void()> clear{};
};
StationTransitSelectionClear& clearStationTransitSelection();
// Runs the owner's clear operation, when there is one (the layer's close).
void runClearStationTransitSelection();

// The search centre shared by the pages and the layer.
struct TransitSearchCentreState {
  std::optional<LatLngPair> transitSearchCentre{};  // centre of the last search
  // While a selected transit is shown on the map the centre stays put; the
  // map point is the map centre seen when the pin was last checked.
  bool transitSearchCentrePinned = false;
  std::optional<LatLngPair> transitSearchCentreMapPoint{};
  // Set by the home side panel when it closes the transits view; read and
  // reset when the page goes.
  bool keepStationTransitOnClose = false;
};
TransitSearchCentreState& transitSearchCentreState();

// Back to the state at start, for tests.
void resetStationTransitAppStateForTesting();

}  // namespace orvane::aerospace
