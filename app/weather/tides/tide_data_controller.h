#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "base/insertion_ordered_map.h"
#include "common/net/issue_log.h"
#include "map/state/tide_map_group.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "weather/tides/core/tide_chart_window.h"
#include "weather/tides/core/tide_data.h"
#include "weather/tides/core/tide_regime.h"
#include "weather/tides/tide_station_lists.h"

class QObject;

namespace orvane::weather {

// What the controller asks of the tide services; the standard ones unless a
// test gives others.
struct TideDataServices {
  std::function<TideStationFetch(TideProvider)> loadStations;
  std::function<TideDataFetch(TideStation, std::optional<base::DateTime>, int)> fetchTides;
  std::function<QCoro::Task<std::optional<double>>(base::DateTime)> moonIlluminationPercent;
  static TideDataServices standard();
};

// The stations of every list within 400 km of the place, nearest first, at
// most 40, with the chosen station first when it is not among them; none at
// the place (0, 0). Labels are the name, or "name, region".
std::vector<map::TideMapPoint> nearbyTideMapPoints(
    const base::InsertionOrderedMap<TideProvider, TideStationList>& lists, const std::optional<TideStation>& chosen,
    double latitude, double longitude);

// The state behind the tide station card, as a front-page card or as the home
// tool panel (`panel`): which services cover the planning place, their
// station lists, the chosen station (pinned, preferred or the nearest within
// 400 km) and its tide data, the spring/neap regime of the planning day, the
// card's issues and, in the panel, the station group on the home map. It
// follows the network-restored signal, the chart span, the planning place
// (a move under 5 km keeps the data), the planning time and the pinned
// station. Every step that waits goes on only while the card lives and the
// data still belongs to the same station. UI loop only; listeners hear each
// change of state ("rebuild").
class TideDataController : public platform::Listenable {
 public:
  // How far a station may lie from the planning place to be used, km.
  static constexpr double kReachKm = 400;

  // `view` provides the messages and formats of the card's texts.
  TideDataController(const QObject* view, bool panel, TideDataServices services = TideDataServices::standard());
  ~TideDataController() override;
  TideDataController(const TideDataController&) = delete;
  TideDataController& operator=(const TideDataController&) = delete;

  // Subscribes the triggers, then runs initializeFromPinnedStation (not awaited).
  void start();

  platform::ListenerHandle addListener(std::function<void()> listener) override;

  bool panel() const { return panel_; }

  // State, as the card and the picker read it.
  base::InsertionOrderedMap<TideProvider, TideStationList> stationsByProvider;
  std::map<TideProvider, FetchOutcome> failuresByProvider;  // in provider order
  TideProvider provider = TideProvider::noaa;
  std::optional<TideStation> station;
  std::optional<TideDataSet> tideData;
  bool loading = true;
  bool refreshing = false;
  bool noStationNearby = false;
  std::optional<TideRegime> regime;
  common::IssueLog issueLog;
  std::optional<base::DateTime> cachedAt;
  std::optional<std::string> staleWarning;
  double latitude = 0;
  double longitude = 0;
  std::optional<std::string> preferredStationId;
  std::optional<TideProvider> preferredProvider;
  base::Duration chartSpan;
  std::optional<base::DateTime> lastRequestedStart;
  std::optional<base::DateTime> regimeDay;
  bool refetchInFlight = false;

  // Reads the saved choice into the preferred station, then loads.
  QCoro::Task<> initializeFromPinnedStation();
  QCoro::Task<> loadForPlanningPlace();
  // Takes the pinned station when it is the preferred one and within reach;
  // returns its started series load, else none.
  std::optional<QCoro::Task<>> usePinnedStation(double placeLatitude, double placeLongitude);
  QCoro::Task<> loadProviderStationsQuietly(TideProvider stationProvider);
  QCoro::Task<> fetchSelectedSeries(std::optional<base::DateTime> start);
  void refetchForPlanningTime();
  QCoro::Task<> updateStationTideRegime(base::DateTime time);
  QCoro::Task<> pickStation(TideStation chosen);
  void publishStationMapGroup();
  QCoro::Task<> refreshSelectedSeries();
  // Loads the failed providers' lists again; reloads when one succeeded.
  QCoro::Task<> retryFailedProviders();

  // The window the chart shows for t: the chart span on the front page, one
  // day in the panel.
  TideChartWindow shownWindowFor(const base::DateTime& t) const;

  // Triggers.
  void onNetworkRestored();
  void onChartSpanChanged();
  void onPlanningPlaceChanged();
  void onPlanningTimeChanged() { refetchForPlanningTime(); }
  void onPinnedStationChanged();

  // The planning place (0, 0 before start-up made the planning context) and
  // the planning time (now before that).
  static std::pair<double, double> planningPlace();
  static base::DateTime planningTime();
  static bool planningContextExists();

  // Whether the card still lives; asynchronous steps check it after each wait.
  std::shared_ptr<const bool> aliveFlag() const { return alive_; }

 private:
  void rebuild();
  std::string message(std::string_view key) const;
  std::string outcomeText(FetchOutcome outcome) const;
  std::string countryList() const;
  void applyListResult(TideProvider listProvider, const TideStationsResult& result);

  const QObject* view_;
  bool panel_;
  TideDataServices services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ListenerList<> listeners_;
  std::vector<platform::ListenerHandle> triggers_;
  platform::ListenerHandle networkTrigger_;
};

}  // namespace orvane::weather
