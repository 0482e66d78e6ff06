#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/station_transits/core/pass_altitude_band.h"
#include "aerospace/station_transits/core/pass_time_of_day.h"
#include "aerospace/station_transits/core/station_pass.h"
#include "base/date_time.h"
#include "common/net/issue_log.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// What the pass search is asked: the satellites (none: the two crewed
// stations), the observer and the span.
struct StationPassSearchRequest {
  std::vector<SatelliteCatalogEntry> satellites{};
  double latitude = 0, longitude = 0;  // degrees
  base::DateTime start{};
  int days = 7;
};

// What the pass panel needs of the pass search (the satellites' element sets
// and their visible passes). Empty: the panel has no passes, says the data is
// unavailable and logs why.
struct StationPassSearchPort {
  std::function<QCoro::Task<std::vector<StationPass>>(StationPassSearchRequest request)> searchPasses{};
};
inline common::Port<StationPassSearchPort> stationPassSearchPort{"aerospace/station_transits/StationPassSearch",
                                                                 common::PortNeed::optional};

// The change sources the panel follows; a missing one is not followed.
struct StationPassCardSources {
  std::vector<platform::Listenable*> observerLocation{};  // recompute
  platform::Listenable* clockTick = nullptr;            // recompute
  platform::Listenable* selectedSatellites = nullptr;   // reload for new satellites
  platform::Listenable* connectivityRestored = nullptr;  // forced reload
  // The app's own: the location service and the planning place, the live
  // clock tick, the selected satellites and the network coming back.
  static StationPassCardSources app();
};

// The state of the satellite pass panel that the ephemeris page opens: the
// computed passes, the filters and what the view shows while loading.
// Listeners hear every change. Used on the UI loop.
class StationPassCardState : public platform::Listenable {
 public:
  explicit StationPassCardState(StationPassCardSources sources = StationPassCardSources::app());
  ~StationPassCardState() override;

  common::IssueLog issues;
  std::optional<std::vector<StationPass>> passes{};
  std::optional<std::vector<StationPass>> filteredPasses{};
  std::vector<SatelliteCatalogEntry> selectedSatellites{};
  int days = 7;
  double maxMagnitude = 4;  // "station_passes_magnitude" when stored
  std::set<PassAltitudeBand> altitudeFilter = allPassAltitudeBands();
  std::set<PassTimeOfDay> timeFilter = allPassTimesOfDay();
  bool loading = false;
  bool refreshing = false;
  bool mapFocus = false;
  std::optional<StationPass> focusedPass{};

  // The five filter choosers, opened by the panel's pills; empty: the pill
  // offers nothing.
  std::function<void()> chooseSatellites{}, chooseDays{}, chooseHeights{}, chooseTimes{}, chooseMagnitude{};

  // Runs the pass search again (the refresh button and the forced reload).
  QCoro::Task<> refresh();
  // Applies the filters to the passes again.
  void recompute();
  // The panel's rebuild after a load: the filters applied again.
  void notifyChanged() { recompute(); }
  // Stores the magnitude limit under "station_passes_magnitude" and applies
  // it to the passes held.
  void setStationPassMagnitudeLimit(double magnitude);
  // Removes the four subscriptions; the state stays readable.
  void dispose();

  platform::ListenerHandle addListener(std::function<void()> listener) override;

 private:
  void notify();

  std::vector<platform::ListenerHandle> subscriptions_;
  platform::ListenerList<> listeners_;
  int generation_ = 0;
};

}  // namespace orvane::aerospace
