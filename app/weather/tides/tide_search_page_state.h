#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "base/insertion_ordered_map.h"
#include "common/l10n/app_localizations.h"
#include "common/net/fetched.h"
#include "common/net/issue_log.h"
#include "common/net/source_result.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "weather/tides/core/tide_data.h"
#include "weather/tides/core/tide_search_engine.h"
#include "weather/tides/core/tide_station.h"
#include "weather/tides/tide_search_session_updates.h"
#include "weather/tides/tide_station_lists.h"

namespace orvane::weather {

class TideSearchPageState;

// A tide prediction as the search uses it: the series, the high and low
// waters, and where the data belongs (the station or the model's sea point).
struct TideSearchData {
  std::vector<TidePoint> series{};
  std::vector<TideExtreme> extremes{};
  double latitude = 0;
  double longitude = 0;
};
using TideSearchResult = common::SourceResult<common::Fetched<TideSearchData>>;

// The services the tide search pages use, filled once at start-up; a test
// gives its own. Each fetch ends in a value or a source's error, never in an
// exception.
struct TideSearchSources {
  std::function<TideStationFetch(TideProvider provider)> loadStations{};
  // The stored station choice: (station id, provider), or none.
  std::function<QCoro::Task<std::optional<std::pair<std::string, TideProvider>>>()> savedStation{};
  // A station's series and waters for `days` days, with its coordinates.
  std::function<QCoro::Task<TideSearchResult>(const TideStation& station, int days)> fetchStation{};
  // The lowest and highest height of the station over a year, metres.
  std::function<QCoro::Task<std::optional<std::pair<double, double>>>(const TideStation& station)>
      stationHeightRange{};
  // The marine model's tide at the place, with the model's sea point.
  std::function<QCoro::Task<TideSearchResult>(double latitude, double longitude)> fetchModel{};
  std::function<QCoro::Task<std::vector<TideSearchHit>>(TideSearchInput query)> search{};
  // The local midnight of the instant's date, and that of the date `days`
  // days after it.
  std::function<base::DateTime(const base::DateTime& instant)> startOfLocalDay{};
  std::function<base::DateTime(const base::DateTime& instant, int days)> localDayStartAfter{};
  // The signals the pages follow; null where the application has none.
  platform::Listenable* networkRestored = nullptr;
  platform::Listenable* pinnedStationChanges = nullptr;
  platform::Listenable* planningPlaceChanges = nullptr;
  // The planning place, degrees; (0, 0) without one.
  std::function<std::pair<double, double>()> planningPlace{};
  std::function<base::DateTime()> now{};
};
TideSearchSources& tideSearchSources();

// The state of one shown tide search page (front-page card or home tool
// panel): the station and the loaded prediction, the height range of the
// form's sliders, the load and search flags and the page's issues. The
// criteria and results live in the shared session. Every asynchronous step
// stops silently once the page has been disposed. UI thread only.
class TideSearchPageState {
 public:
  static constexpr double kSavedStationMaxKm = 400;
  static constexpr double kClearResultsKm = 5;
  static constexpr int kReminderLeadSeconds = 3600;

  TideSearchPageState(bool panel, double heightFactor, TideSearchSources sources = tideSearchSources());
  ~TideSearchPageState();
  TideSearchPageState(const TideSearchPageState&) = delete;
  TideSearchPageState& operator=(const TideSearchPageState&) = delete;

  // Subscribes the handlers, then loads once the session has been restored.
  void init();
  // Removes the handlers and withdraws the page's map group; later steps stop.
  void dispose();
  bool isShown() const { return *alive_; }

  // The user texts of message keys (the view's messages).
  std::function<std::string(std::string_view key, const common::MessageArguments& arguments)> text{};
  // The countries a provider's stations lie in ("United States"), in the view's messages.
  std::function<std::string(TideProvider provider)> countryLabel{};

  bool panel() const { return panel_; }
  double heightFactor() const { return heightFactor_; }
  void setHeightFactor(double factor);
  bool hasStation() const { return hasStation_; }
  const std::optional<TideStation>& station() const { return station_; }
  const base::InsertionOrderedMap<TideProvider, TideStationList>& stationLists() const { return stationLists_; }
  const std::vector<TidePoint>& series() const { return series_; }
  const std::vector<TideExtreme>& extremes() const { return extremes_; }
  double dataLatitude() const { return dataLatitude_; }
  double dataLongitude() const { return dataLongitude_; }
  double minHeight() const { return minHeight_; }
  double maxHeight() const { return maxHeight_; }
  bool loading() const { return loading_; }
  bool searching() const { return searching_; }
  bool loadFailed() const { return loadFailed_; }
  const std::optional<base::DateTime>& cachedAt() const { return cachedAt_; }
  common::IssueLog& issues() { return issues_; }
  // The planning place, degrees; (0, 0) without one.
  std::pair<double, double> planningPlace() const { return place(); }
  // Whether the page holds data: 2 or more series points, or waters.
  bool holdsData() const { return series_.size() >= 2 || !extremes_.empty(); }
  // Grows with every change the view rebuilds for.
  platform::ValueNotifier<int>& changes() { return revision_; }

  // The full load: stations, the station choice, the series, then the map
  // point and the search.
  QCoro::Task<> loadTideSearchData();
  // True when usable data was applied.
  QCoro::Task<bool> loadTideSearchSeries();
  QCoro::Task<> runTideSearch();
  QCoro::Task<> selectTideSearchSource(TideSource source);
  QCoro::Task<> selectTideSearchWindow(int days);
  TideSource effectiveTideSource() const;
  void publishTideSearchMapPoint();
  // Applies a fetched prediction; true when the page holds new data.
  bool applyTideSearchData(const TideSearchResult& result,
                           std::optional<std::pair<double, double>> yearRange = std::nullopt);

  // The list's selection mirror: a selection made outside the list is to be
  // revealed.
  const std::optional<int>& revealIndex() const { return revealIndex_; }
  void clearRevealIndex() { revealIndex_.reset(); }
  // A tap on row `index` of the list: selects the hit (and moves the planning time).
  void selectFromList(int index);

  // The handlers of the signals the page follows.
  void onSearchPageNetworkRestored();
  void reloadSearchPageIfEmpty();
  void onSearchPagePlaceChanged();
  void onSearchPageStationChoiceChanged();
  void onSearchPageSelectionChanged();

 private:
  void bump() { revision_.setValue(revision_.value() + 1); }
  std::string message(std::string_view key, const common::MessageArguments& arguments = {}) const;
  std::pair<double, double> place() const;

  bool panel_;
  double heightFactor_;
  TideSearchSources sources_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool hasStation_ = false;
  std::optional<TideStation> station_{};
  base::InsertionOrderedMap<TideProvider, TideStationList> stationLists_{};
  std::vector<TidePoint> series_{};
  std::vector<TideExtreme> extremes_{};
  double dataLatitude_ = 0;
  double dataLongitude_ = 0;
  double minHeight_ = 0.0;
  double maxHeight_ = 1.0;
  bool loading_ = true;
  bool searching_ = false;
  bool loadFailed_ = false;
  common::IssueLog issues_;
  std::optional<base::DateTime> cachedAt_{};
  std::optional<int> lastSelectedIndex_{};
  bool selectionFromList_ = false;
  std::optional<int> revealIndex_{};
  platform::ValueNotifier<int> revision_{0};
  std::vector<platform::ListenerHandle> listening_;
};

// Rounds the low and high heights outward to 0.1 m (the sliders' range).
std::pair<double, double> tideSliderRange(double low, double high);

}  // namespace orvane::weather
