#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/station_transits/core/pass_altitude_band.h"
#include "aerospace/station_transits/core/pass_time_of_day.h"
#include "aerospace/station_transits/core/station_pass.h"
#include "aerospace/station_transits/core/station_transit_settings.h"
#include "base/date_time.h"
#include "base/message_lookup.h"
#include "common/net/issue_log.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// The preferences of the passes page; its date window is the station
// transits page's (kStationPlanningDaysKey).
inline constexpr const char* kStationPassesMagnitudeKey = "station_passes_magnitude";
inline constexpr const char* kStationPassesAltitudeFilterKey = "station_passes_altitude_filter";
inline constexpr const char* kStationPassesTimeFilterKey = "station_passes_time_filter";

// The choices the page offers.
inline constexpr int kPassPlanningDayChoices[] = {3, 7, 14, 30};
inline constexpr double kPassMagnitudeChoices[] = {-3, -1, 0, 1, 2, 3, 4, 6};

// What one computation gave: the passes, and the window start and place it
// used (none without a planning place).
struct StationPassComputation {
  std::vector<StationPass> passes;
  base::DateTime windowStart;
  std::optional<double> latitude, longitude;
};

// Where the page's inputs come from; a missing source is not followed.
struct StationPassListSources {
  std::vector<platform::Listenable*> planningPlace{};  // the planning place and the device location
  std::vector<platform::Listenable*> planningTime{};   // new sky-body positions and the clock tick
  platform::Listenable* selectedSatellites = nullptr;
  platform::Listenable* connectivityRestored = nullptr;
  // The app's own.
  static StationPassListSources app();
};

// The state of one shown passes page: the loaded objects, the computed
// passes, the four settings and the load flags. The page holds it in a shared
// pointer; every wait holds it weakly, so a result arriving after the page has
// gone changes nothing. Listeners hear every change. UI loop only.
class StationPassListState : public platform::Listenable {
 public:
  // `messages` words the issue entries; `sources` are followed until dispose.
  StationPassListState(base::MessageLookup messages, StationPassListSources sources = StationPassListSources::app());
  ~StationPassListState() override;

  common::IssueLog issueLog;
  SatelliteCatalogue catalogue{};
  std::optional<std::vector<PassObject>> objects{};
  std::optional<std::vector<StationPass>> passes{};
  std::vector<SatelliteCatalogEntry> selectedSatellites{};
  int planningDays = 7;
  double magnitudeLimit = 1.0;
  std::set<PassAltitudeBand> altitudeBands = allPassAltitudeBands();
  std::set<PassTimeOfDay> timesOfDay = allPassTimesOfDay();
  bool loading = true;
  bool refreshing = false;
  // Beside the home map, which shows a tapped pass (stationPassesMapHosted
  // when made); a page elsewhere only moves the planning time.
  bool mapHosted = false;
  bool focusMode = false;
  std::optional<StationPass> focusPass{};
  std::optional<base::DateTime> computedWindowStart{};
  std::optional<double> computedLatitude{}, computedLongitude{};

  // The loads and the clock; tests give their own. The default load is
  // fetchPassObjects over `catalogue`, the clock the synchronised now and the
  // place the planning place.
  std::function<QCoro::Task<std::vector<PassObject>>(SatelliteCatalogue catalogue,
                                                     std::vector<SatelliteCatalogEntry> selection)>
      loadObjects{};
  std::function<base::DateTime()> now{};
  std::function<std::optional<std::pair<double, double>>()> place{};
  // How long a load may take.
  std::chrono::milliseconds loadTimeLimit{25'000};

  // The listeners on the sources, the selection load, the settings; call once
  // the state is held in its shared pointer.
  static void start(const std::shared_ptr<StationPassListState>& state);

  // The passes of `objects` for the settings, now and the place.
  StationPassComputation computeStationPasses() const;
  // computeStationPasses into passes and the computed window and place.
  void recompute();
  // The window or place moved: recompute and rebuild; else the clock texts
  // are refreshed (addTickListener).
  void recomputeIfWindowOrPlaceChanged();
  // Reads the four preferences (values outside the offered choices ignored).
  void loadPassSettings();

  void storePlanningDays(int days);
  void storeMagnitudeLimit(double magnitude);
  void storePassAltitudeFilter(std::set<PassAltitudeBand> bands);
  void storePassTimeOfDayFilter(std::set<PassTimeOfDay> timesOfDay);

  // The page rebuilds.
  void notifyChanged() { listeners_.notify(); }
  const base::MessageLookup& messages() const { return messages_; }
  // Removes the listeners on the sources; the state stays readable.
  void dispose();

  platform::ListenerHandle addListener(std::function<void()> listener) override;
  // Told when the clock moved and nothing else changed.
  platform::ListenerHandle addTickListener(std::function<void()> listener);

 private:
  base::MessageLookup messages_;
  StationPassListSources sources_;
  std::vector<platform::ListenerHandle> subscriptions_;
  platform::ListenerList<> listeners_;
  platform::ListenerList<> tickListeners_;
};

// Loads the objects (the selected satellites, or the two crewed stations)
// within the time limit, computes the passes and notes stale data; a failure
// keeps what was shown and logs why.
QCoro::Task<> refreshStationPasses(std::weak_ptr<StationPassListState> state);
// The refresh button: marks the page refreshing, then refreshStationPasses.
QCoro::Task<> refresh(std::weak_ptr<StationPassListState> state);

// The objects of a selection from the catalogue: the selected satellites'
// current element sets, or with none selected the ISS and the Chinese station.
QCoro::Task<std::vector<PassObject>> fetchPassObjects(SatelliteCatalogue catalogue,
                                                      std::vector<SatelliteCatalogEntry> selection);

}  // namespace orvane::aerospace
