#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/core/transit_target.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/station_transits/core/common_transit_window.h"
#include "aerospace/station_transits/core/station_entry.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/station_transits/core/transit_map_geometry.h"
#include "aerospace/station_transits/core/transit_path_set.h"
#include "aerospace/station_transits/core/transit_search_request.h"
#include "base/message_lookup.h"
#include "common/net/issue_log.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::aerospace {

// The route of the station transit map page.
inline constexpr const char* kStationTransitMapRouteName = "aerospace.station_transit_map";

// One ephemeris source of the selected transit.
struct TransitVariant {
  std::string source;  // "TLE" or "OEM"
  StationEntry entry;
  TleRecord elements;  // the set in force at the transit
  TransitMapGeometry geometry;
  base::DateTime time;
  // The last prediction; replaced by the one at the planning place on first use.
  StationTransitPrediction prediction;
  std::optional<double> predictionLatitude{}, predictionLongitude{};
};

// What the page follows; a missing source is not followed.
struct StationTransitsPageSources {
  platform::Listenable* connectivityRestored = nullptr;
  std::vector<platform::Listenable*> planningContext{};  // planning time and place
  platform::Listenable* selectedSatellites = nullptr;
  // The app's own: the network coming back, the planning clock and place,
  // the selected satellites.
  static StationTransitsPageSources app();
};

// The state of the station transits page: its settings (kept in the
// preferences), the loaded station entries, the last search's transits or
// common windows and the selected transit. It reloads when the selection of
// satellites or the OEM switch changes and searches again when a setting,
// the planning context or the map view changes; a stale search is dropped.
// Listeners hear every state change. Used on the UI loop.
class StationTransitsPage : public platform::Listenable {
 public:
  explicit StationTransitsPage(SatelliteCatalogue catalogue = initSatelliteCatalogue(),
                               StationTransitsPageSources sources = StationTransitsPageSources::app());
  ~StationTransitsPage() override;

  // The texts of the issue log's entries: messages by key, and the text of a
  // failed load. The view fills them; empty, the key or "unknown" is logged.
  base::MessageLookup messages{};
  std::function<std::string(const std::exception_ptr&)> describeFailure{};

  // The search job of a request on a cache miss (a background worker with
  // a time limit); tests put in their own.
  std::function<QCoro::Task<TransitSearchResult>(TransitSearchRequest)> runSearch{};

  common::IssueLog issueLog;
  SatelliteCatalogue catalogue;
  std::optional<std::vector<StationEntry>> stationEntries{};
  std::optional<std::vector<StationTransitPrediction>> transits{};
  std::optional<std::vector<CommonTransitWindow>> commonWindows{};
  std::vector<SatelliteCatalogEntry> selectedSatellites{};
  std::vector<TransitTarget> targets{TransitTarget::sun, TransitTarget::moon};
  int planningDays = 7;
  int distanceKm = 80;
  bool useOem = false;
  bool simultaneous = false;
  int simultaneousWindowMinutes = 60;
  bool unlimitedDistance = false;
  bool oemPartlyUnavailable = false;
  bool initialised = false;
  bool loadingStations = true;
  bool computing = false;
  bool computeFailed = false;
  bool refreshing = false;
  int generation = 0;
  bool showingTransit = false;
  std::optional<std::vector<TransitVariant>> selectedVariants{};
  int selectedVariantIndex = 0;
  std::optional<TransitTarget> selectedTarget{};
  std::optional<CommonTransitWindow> selectedWindow{};
  bool observerInsidePath = false;

  // The distinct stations searched (2 for an empty selection).
  int stationCount() const;
  // The simultaneous option is on and more than one station is searched.
  bool simultaneousActive() const;
  // Whether the page stands beside the home map (the layer is installed).
  static bool mapHosted();

  // The start sequence: the selected satellites, the stored settings, then
  // the first load. Run once by start().
  QCoro::Task<> initialiseStationTransitsPage();
  // Subscribes and runs the start sequence without waiting.
  void start();
  QCoro::Task<> restoreTransitSettings();
  QCoro::Task<> reloadStationEntries();
  QCoro::Task<> startTransitSearch();

  QCoro::Task<> choosePlanningDays(int days);
  // -1: unlimited.
  QCoro::Task<> chooseDistance(int km);
  // 0: off; -1: the same-instant option. Only with more than one station.
  QCoro::Task<> chooseSimultaneousWindow(int minutes);
  QCoro::Task<> chooseUseOem(bool on);
  // Opens the target picker from `context` and applies the list it returns.
  QCoro::Task<> chooseTargets(const QWidget* context);
  QCoro::Task<> refresh();

  // The selection (see station_transit_selection.cpp).
  void selectTransit(const StationTransitPrediction& prediction, const StationEntry& entry);
  void openCommonWindow(const CommonTransitWindow& window, const QWidget* context = nullptr);
  void clearTransitSelection();
  void publishTransitPaths();
  void checkObserverInsidePath();
  StationTransitPrediction variantPrediction(TransitVariant& variant);
  void selectWindowMember(int memberIndex, const QWidget* view = nullptr);
  void selectVariant(int index);
  void restoreMapSelection();
  std::vector<StationEntry> sourceVariantsOf(const std::vector<StationEntry>& entries) const;
  struct SourceCounterpart {
    StationEntry entry;
    StationTransitPrediction transit;
  };
  std::optional<SourceCounterpart> findSourceCounterpart(const std::string& baseName, const std::string& source,
                                                         TransitTarget target, const base::DateTime& time) const;
  std::optional<StationTransitPrediction> counterpartWithin120s(const StationEntry& entry,
                                                                const StationTransitPrediction& prediction) const;

  // Removes the listeners and lets go of the app-wide selection hooks.
  void dispose();

  platform::ListenerHandle addListener(std::function<void()> listener) override;
  // Tells the listeners of a state change.
  void notify();

 private:
  void onSelectedSatellitesChanged();
  void onConnectivityRestored();
  void onPlanningContextChanged();
  void onMapViewChanged();
  TransitVariant makeTransitVariant(const std::string& source, const StationEntry& entry,
                                    const StationTransitPrediction& prediction,
                                    const std::optional<CommonTransitWindow>& window = std::nullopt) const;
  void takeOverSelection();
  void openStandaloneWindowMap(const CommonTransitWindow& window, const QWidget* context);

  std::vector<platform::ListenerHandle> subscriptions_;
  platform::ListenerList<> listeners_;
  StationTransitsPageSources sources_;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
  bool disposed_ = false;
};

}  // namespace orvane::aerospace
