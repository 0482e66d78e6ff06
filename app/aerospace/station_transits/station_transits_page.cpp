/*
 * Holds the state behind a page of predicted station transits and keeps it in step with settings,
 * satellites, map and network. start subscribes to the sources and launches the first load:
 * satellites, stored settings, station entries, then the search. Later changes re-enter that chain
 * at reloadStationEntries when the entries must be fetched again, or at startTransitSearch when
 * only the search inputs differ. Coroutines can outlive the page, so they hold a weak copy of
 * lifetime_ and test it after waiting, before touching members. A generation counter discards the
 * result of a search that a newer one has overtaken.
 */
#include "aerospace/station_transits/station_transits_page.h"

#include <algorithm>
#include <cmath>

#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/station_transits/core/station_transit_settings.h"
#include "aerospace/station_transits/station_entries.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/transit_search_cache.h"
#include "aerospace/station_transits/ui/transit_target_picker.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/fetch_outcome.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

namespace {

// Whether a weak token still holds: the page has not gone.
bool alive(const std::weak_ptr<int>& token) { return !token.expired(); }

// A stored int, or a stored finite number rounded.
std::optional<int> readPrefInt(const std::string& key) {
  // The integer form wins if both can be read. A stored 2.5 becomes 3, and NaN or infinity counts
  // as not stored.
  const platform::Preferences& store = platform::Preferences::instance();
  if (const auto value = store.getInt(key)) return static_cast<int>(*value);
  if (const auto value = store.getDouble(key); value && std::isfinite(*value)) {
    return static_cast<int>(std::llround(*value));
  }
  return std::nullopt;
}

// Keeps the order of the groups and the order within each; the borders between passes are lost.
std::vector<StationTransitPrediction> flattenPassGroups(const std::vector<std::vector<StationTransitPrediction>>& groups) {
  std::vector<StationTransitPrediction> flat;
  for (const auto& group : groups) flat.insert(flat.end(), group.begin(), group.end());
  return flat;
}

// No value when no map layer has installed its centre hook.
std::optional<LatLngPair> layerMapCentre() {
  const StationTransitLayerHooks& hooks = stationTransitLayerPort.get();
  if (!hooks.transitMapCentreHook) return std::nullopt;
  return hooks.transitMapCentreHook();
}

}  // namespace

StationTransitsPageSources StationTransitsPageSources::app() {
  common::PlanningContext& context = common::PlanningContext::instance();
  // These are pointers to application-wide objects that the page does not own. Any of them may be
  // null in another set of sources, and start then skips it.
  return {.connectivityRestored = &map::networkRestoredSignal(),
          .planningContext = {&context.clock(), &context.place()},
          .selectedSatellites = &SelectedSatellites::instance()};
}

StationTransitsPage::StationTransitsPage(SatelliteCatalogue catalogue, StationTransitsPageSources sources)
    : runSearch(&runSearchWithTimeout), catalogue(std::move(catalogue)), sources_(std::move(sources)) {}

StationTransitsPage::~StationTransitsPage() { dispose(); }

int StationTransitsPage::stationCount() const { return selectedStationCount(selectedSatellites); }

// The setting can stay on while fewer than two stations are selected; it just has no effect until
// a second one is added.
bool StationTransitsPage::simultaneousActive() const { return simultaneous && stationCount() > 1; }

bool StationTransitsPage::mapHosted() { return stationTransitLayerPort.get().stationTransitsMapHosted; }

platform::ListenerHandle StationTransitsPage::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void StationTransitsPage::notify() { listeners_.notify(); }

void StationTransitsPage::start() {
  // The handlers capture the page itself, so their handles are kept in subscriptions_, which
  // dispose clears.
  auto follow = [this](platform::Listenable* source, std::function<void()> handler) {
    if (source) subscriptions_.push_back(source->addListener(std::move(handler)));
  };
  follow(sources_.connectivityRestored, [this] { onConnectivityRestored(); });
  if (mapHosted() && stationTransitSelected().value()) restoreMapSelection();
  for (platform::Listenable* source : sources_.planningContext) follow(source, [this] { onPlanningContextChanged(); });
  follow(stationTransitLayerPort.get().transitMapChangeNotifier, [this] { onMapViewChanged(); });
  follow(sources_.selectedSatellites, [this] { onSelectedSatellitesChanged(); });
  // Launched after the subscriptions, so a change made during the first load is heard as well.
  platform::runDetached(initialiseStationTransitsPage());
}

QCoro::Task<> StationTransitsPage::initialiseStationTransitsPage() {
  // A weak copy can still be tested after the page is destroyed, which a member could not.
  const std::weak_ptr<int> token = lifetime_;
  co_await SelectedSatellites::instance().loadSelectedSatellites();
  if (!alive(token)) co_return;
  selectedSatellites = SelectedSatellites::instance().satellites();
  co_await restoreTransitSettings();
  if (!alive(token)) co_return;
  // Set before the entries load, so that from here on a change of satellites or a restored
  // connection triggers its own reload. Until then the handlers leave that work to this coroutine.
  initialised = true;
  co_await reloadStationEntries();
}

QCoro::Task<> StationTransitsPage::restoreTransitSettings() {
  const platform::Preferences& store = platform::Preferences::instance();
  StoredTransitSettings stored{.targets = store.getStringList(kStationTransitsTargetsKey),
                               .planningDays = readPrefInt(kStationPlanningDaysKey),
                               .distanceKm = readPrefInt(kStationPlanningDistanceKey),
                               .simultaneousWindowMinutes = readPrefInt(kStationTransitsSimultaneousMinutesKey),
                               .useOem = store.getBool(kStationTransitsUseOemKey),
                               .simultaneous = store.getBool(kStationTransitsSimultaneousKey),
                               .unlimitedDistance = store.getBool(kStationTransitsUnlimitedDistanceKey)};
  // The current values go in along with the stored ones, so the merge has something to fall back
  // on for a setting that was never stored.
  const TransitSettings current{.targets = targets,
                                .planningDays = planningDays,
                                .distanceKm = distanceKm,
                                .useOem = useOem,
                                .simultaneous = simultaneous,
                                .simultaneousWindowMinutes = simultaneousWindowMinutes,
                                .unlimitedDistance = unlimitedDistance};
  const TransitSettings restored = applyStoredTransitSettings(current, stored);
  targets = restored.targets;
  planningDays = restored.planningDays;
  distanceKm = restored.distanceKm;
  useOem = restored.useOem;
  simultaneous = restored.simultaneous;
  simultaneousWindowMinutes = restored.simultaneousWindowMinutes;
  unlimitedDistance = restored.unlimitedDistance;
  notify();
  co_return;
}

QCoro::Task<> StationTransitsPage::reloadStationEntries() {
  const std::weak_ptr<int> token = lifetime_;
  // With entries already present, a reload goes on behind them without the loading state.
  if (!stationEntries) {
    loadingStations = true;
    notify();
  }
  oemPartlyUnavailable = false;
  std::exception_ptr failure;
  StationEntriesLoad load;
  try {
    load = co_await loadStationEntries(selectedSatellites, useOem, catalogue);
  } catch (...) {
    failure = std::current_exception();
  }
  // The exception is kept instead of handled in the catch block, so this one test covers success
  // and failure before any member is touched.
  if (!alive(token)) co_return;
  if (failure) {
    // Entries from an earlier load stay in place, and no search is started.
    loadingStations = false;
    refreshing = false;
    issueLog.clearIssueLog();
    const std::string text = describeFailure ? describeFailure(failure) : std::string("unknown");
    platform::logLine("station transits: the station entries did not load: " + text);
    issueLog.addIssueError(text);
    notify();
    co_return;
  }
  oemPartlyUnavailable = load.oemPartlyUnavailable;
  // Cleared on each load, so messages from an earlier attempt do not pile up.
  issueLog.clearIssueLog();
  const auto message = [this](std::string_view key) { return messages ? messages(key) : std::string(key); };
  if (oemPartlyUnavailable && useOem) issueLog.addIssueWarning(message("station_transits_oem_fallback"));
  stationEntries = std::move(load.entries);
  loadingStations = false;
  refreshing = false;
  notify();
  // Old data is only warned about; the search still runs on it.
  if (staleDataSince(*stationEntries, base::DateTime::now())) {
    issueLog.addIssueWarning(
        messages ? common::describeFetchOutcome(messages, common::FetchOutcome::offline) : std::string("offline"));
  }
  co_await startTransitSearch();
}

QCoro::Task<> StationTransitsPage::startTransitSearch() {
  if (!stationEntries) co_return;
  const std::weak_ptr<int> token = lifetime_;
  // Raised even when the answer comes from the cache below, so a slower search still running
  // cannot overwrite it later.
  const int g = ++generation;
  TransitSearchCentreState& centreState = transitSearchCentreState();
  LatLngPair centre{};
  // A pinned centre is reused as it stands, so the search does not follow the map or the
  // observer's place until onMapViewChanged or dispose releases the pin.
  if (centreState.transitSearchCentrePinned && centreState.transitSearchCentre) {
    centre = *centreState.transitSearchCentre;
    // Notes where the map stood, which lets onMapViewChanged tell a real move from a repeated
    // signal.
    if (showingTransit && !centreState.transitSearchCentreMapPoint) {
      centreState.transitSearchCentreMapPoint = layerMapCentre();
    }
  } else {
    // Stays empty without a map layer, leaving searchPlace with the current latitude and longitude
    // alone.
    std::function<std::pair<double, double>()> mapCentre;
    if (stationTransitLayerPort.get().transitMapCentreHook) {
      mapCentre = [] {
        const LatLngPair point = stationTransitLayerPort.get().transitMapCentreHook();
        return std::pair<double, double>{point[0], point[1]};
      };
    }
    const auto [latitude, longitude] = searchPlace(common::currentLatitude(), common::currentLongitude(), mapCentre);
    centre = {latitude, longitude};
  }
  centreState.transitSearchCentre = centre;
  const SearchDayRange range = searchDayRangeNow(planningDays);
  const bool active = simultaneousActive();
  TransitSearchRequest request =
      buildTransitSearchRequest(*stationEntries, searchRangeDays(range), stationCount(), active,
                                simultaneousWindowMinutes, range.start, centre[0], centre[1], distanceKm, targets,
                                active && unlimitedDistance);
  const std::string key = transitSearchKey(request);
  TransitSearchCache& cache = TransitSearchCache::instance();
  // A finished result for the same request is shown at once, without passing through the computing
  // state.
  if (const std::optional<TransitSearchResult> done = cache.peekSearchResult(key)) {
    transits = flattenPassGroups(done->passGroups);
    commonWindows = done->commonWindows;
    computing = false;
    computeFailed = false;
    notify();
    co_return;
  }
  computing = true;
  computeFailed = false;
  notify();
  std::exception_ptr failure;
  TransitSearchResult result;
  try {
    // The job and the request are copied into the lambda, so the search does not depend on the
    // page still being there.
    result = co_await cache.cachedSearchFuture(key, [job = runSearch, request] { return job(request); });
  } catch (...) {
    failure = std::current_exception();
  }
  // If a newer search has begun, it owns the computing flag and the results, so this one must
  // leave both alone.
  if (!alive(token) || generation != g) co_return;
  computing = false;
  if (failure) {
    // The transits found earlier are kept; only the flag and the issue log report the failure.
    computeFailed = true;
    // Rethrown only to reach the message of a standard exception; anything else is logged without
    // one.
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      platform::logLine(std::string("station transits: the search failed: ") + error.what());
    } catch (...) {
      platform::logLine("station transits: the search failed");
    }
    issueLog.addIssueError(messages ? messages("station_transits_compute_error")
                                    : std::string("station_transits_compute_error"));
  } else {
    transits = flattenPassGroups(result.passGroups);
    commonWindows = std::move(result.commonWindows);
  }
  notify();
}

QCoro::Task<> StationTransitsPage::choosePlanningDays(int days) {
  const std::weak_ptr<int> token = lifetime_;
  platform::Preferences::instance().setInt(kStationPlanningDaysKey, days);
  if (!alive(token) || disposed_) co_return;
  planningDays = days;
  notify();
  co_await startTransitSearch();
}

QCoro::Task<> StationTransitsPage::chooseDistance(int km) {
  // -1 stands for unlimited. It leaves distanceKm alone, so after 500 and then -1 the 500 remains
  // as the limit for searches where unlimited does not apply.
  unlimitedDistance = km == -1;
  if (km != -1) distanceKm = km;
  notify();
  platform::Preferences& store = platform::Preferences::instance();
  // Copied before the search starts, because its notifications run listeners that could change the
  // member. After that call only locals are used.
  const bool unlimited = unlimitedDistance;
  auto search = startTransitSearch();
  store.setBool(kStationTransitsUnlimitedDistanceKey, unlimited);
  if (km != -1) store.setInt(kStationPlanningDistanceKey, km);
  co_await std::move(search);
}

QCoro::Task<> StationTransitsPage::chooseSimultaneousWindow(int minutes) {
  if (stationCount() <= 1) co_return;
  // Zero minutes turns the mode off but keeps the last window: after 10 and then 0, the mode is
  // stored as off and the window as 10.
  simultaneous = minutes != 0;
  if (simultaneous) simultaneousWindowMinutes = minutes;
  // Results of the previous mode are dropped at once instead of being shown until the new search
  // ends.
  commonWindows.reset();
  transits.reset();
  notify();
  platform::Preferences& store = platform::Preferences::instance();
  const bool on = simultaneous;
  const int window = simultaneousWindowMinutes;
  auto search = startTransitSearch();
  store.setBool(kStationTransitsSimultaneousKey, on);
  store.setInt(kStationTransitsSimultaneousMinutesKey, window);
  co_await std::move(search);
}

QCoro::Task<> StationTransitsPage::chooseUseOem(bool on) {
  platform::Preferences::instance().setBool(kStationTransitsUseOemKey, on);
  if (disposed_) co_return;
  useOem = on;
  // Without entries the reload shows its loading state, and nothing from the other data source
  // remains on view.
  stationEntries.reset();
  transits.reset();
  commonWindows.reset();
  notify();
  co_await reloadStationEntries();
}

QCoro::Task<> StationTransitsPage::chooseTargets(const QWidget* context) {
  const std::weak_ptr<int> token = lifetime_;
  const std::optional<std::vector<TransitTarget>> picked = co_await pickTransitTargets(context, targets);
  // The page may have closed while the picker was open. A picker left without a choice, or with
  // the same targets, causes no search and no write.
  if (!alive(token) || disposed_ || !picked || *picked == targets) co_return;
  targets = *picked;
  notify();
  const std::vector<std::string> names = transitTargetNames(targets);
  auto search = startTransitSearch();
  platform::Preferences::instance().setStringList(kStationTransitsTargetsKey, names);
  co_await std::move(search);
}

QCoro::Task<> StationTransitsPage::refresh() {
  // Without this, an unchanged request would be answered from the cache again. The refreshing flag
  // is lowered by reloadStationEntries, whether the load succeeds or fails.
  TransitSearchCache::instance().clear();
  refreshing = true;
  notify();
  co_await reloadStationEntries();
}

void StationTransitsPage::onSelectedSatellitesChanged() {
  if (disposed_) return;
  // The first load is still under way and will fetch the entries itself, so taking over the list
  // is enough.
  if (!initialised) {
    selectedSatellites = SelectedSatellites::instance().satellites();
    return;
  }
  // Invalidates a running search right away. The next search starts only after the entries have
  // loaded, and until then a late result for the old satellites would be accepted.
  ++generation;
  selectedSatellites = SelectedSatellites::instance().satellites();
  stationEntries.reset();
  transits.reset();
  commonWindows.reset();
  notify();
  platform::runDetached(reloadStationEntries());
}

void StationTransitsPage::onConnectivityRestored() {
  if (disposed_ || !initialised) return;
  TransitSearchCache::instance().clear();
  platform::runDetached(reloadStationEntries());
}

void StationTransitsPage::onPlanningContextChanged() {
  if (disposed_) return;
  if (!showingTransit) {
    // With a map layer the search follows the map through onMapViewChanged, so a changed time or
    // place starts one only when there is no map. It does nothing while no entries are loaded.
    if (!stationTransitLayerPort.get().transitMapCentreHook) platform::runDetached(startTransitSearch());
    return;
  }
  // A transit on show keeps its search results; only its paths and the observer's position
  // relative to them are brought up to date.
  publishTransitPaths();
  checkObserverInsidePath();
  notify();
}

void StationTransitsPage::onMapViewChanged() {
  // While a transit is shown, moving the map must not replace the results it came from.
  if (disposed_ || !initialised || showingTransit) return;
  if (simultaneousActive() && unlimitedDistance) return;
  TransitSearchCentreState& centreState = transitSearchCentreState();
  if (centreState.transitSearchCentrePinned) {
    const std::optional<LatLngPair> now = layerMapCentre();
    const std::optional<LatLngPair>& seen = centreState.transitSearchCentreMapPoint;
    // The pin survives if both coordinates are within 1e-7 degrees of the noted point: a shift of
    // 0.00000005 keeps it, one of 0.001 releases it. If either point is unknown, the pin is
    // released too.
    if (now && seen && std::abs((*now)[0] - (*seen)[0]) < 1e-7 && std::abs((*now)[1] - (*seen)[1]) < 1e-7) return;
    centreState.transitSearchCentrePinned = false;
    centreState.transitSearchCentreMapPoint.reset();
  }
  platform::runDetached(startTransitSearch());
}

// Safe to repeat: the destructor calls it again after an explicit call, and the flag makes the
// second one return.
void StationTransitsPage::dispose() {
  if (disposed_) return;
  disposed_ = true;
  subscriptions_.clear();
  // Expires the weak tokens, so suspended coroutines end when they resume.
  lifetime_.reset();
  StationTransitSelectionClear& clear = clearStationTransitSelection();
  // Another page may have registered its own clear action since; only this page's entry is
  // removed.
  if (clear.owner == this) clear = {};
  TransitSearchCentreState& centreState = transitSearchCentreState();
  // The pinned centre outlives the page only if a transit was on show and is either still selected
  // or marked to be kept. Closing from the plain list always releases the pin.
  const bool keep = showingTransit && (stationTransitSelected().value() || centreState.keepStationTransitOnClose);
  if (!keep) {
    centreState.transitSearchCentrePinned = false;
    centreState.transitSearchCentreMapPoint.reset();
  }
  // The request to keep the transit holds for one closing only.
  if (showingTransit) centreState.keepStationTransitOnClose = false;
}

}  // namespace orvane::aerospace
