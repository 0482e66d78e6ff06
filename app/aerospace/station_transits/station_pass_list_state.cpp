/*
 * Loads the orbital elements for a passes page and computes from them the passes visible in a
 * window of days at one place. The work has two stages: a refresh waits for the load and replaces
 * the objects, and a recompute runs synchronously over the objects held, so a changed setting,
 * place or day needs no new load. Source handlers and coroutines keep only weak pointers and lock
 * them when they run or resume, which lets the state go away in the middle of a load.
 */
#include "aerospace/station_transits/station_pass_list_state.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/station_transits/core/search_day_range.h"
#include "aerospace/station_transits/core/visible_pass_computation.h"
#include "aerospace/station_transits/station_pass_map_focus.h"
#include "common/context/live_clock_tick.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/fetch_outcome.h"
#include "common/net/network_time.h"
#include "common/settings/preference_readers.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

StationPassListSources StationPassListSources::app() {
  auto& planning = common::PlanningContext::instance();
  return {.planningPlace = {&planning.place(), &common::LocationService::instance()},
          .planningTime = {&planning.skyBodyPositions(), &common::liveClockTick()},
          .selectedSatellites = &SelectedSatellites::instance(),
          .connectivityRestored = &map::networkRestoredSignal()};
}

// The clock and the place are kept as functions, so each computation asks for their current
// values.
StationPassListState::StationPassListState(base::MessageLookup messages, StationPassListSources sources)
    : now(&common::syncedNowUtc),
      place([]() -> std::optional<std::pair<double, double>> {
        return std::pair{common::currentLatitude(), common::currentLongitude()};
      }),
      messages_(std::move(messages)),
      sources_(std::move(sources)) {
  // A replacement has to be assigned before start, which launches the first load itself.
  loadObjects = &fetchPassObjects;
  mapHosted = stationPassesMapHosted();
}

StationPassListState::~StationPassListState() { dispose(); }

void StationPassListState::start(const std::shared_ptr<StationPassListState>& state) {
  std::weak_ptr<StationPassListState> weak = state;
  auto follow = [&](platform::Listenable* source, std::function<void()> handler) {
    if (source) state->subscriptions_.push_back(source->addListener(std::move(handler)));
  };
  // Made while the home map shows the pass a page sent there: only that pass.
  if (state->mapHosted && stationPassShownOnMap().value() && pendingStationPass()) {
    // The pending pass is copied and stays set; nothing here clears it.
    state->focusMode = true;
    state->focusPass = pendingStationPass();
  }
  follow(state->sources_.connectivityRestored, [weak] { platform::runDetached(refreshStationPasses(weak)); });
  // Place and time sources share one handler, which compares the inputs itself and recomputes only
  // when they differ from those last used.
  for (platform::Listenable* source : state->sources_.planningPlace) {
    follow(source, [weak] {
      if (auto shown = weak.lock()) shown->recomputeIfWindowOrPlaceChanged();
    });
  }
  for (platform::Listenable* source : state->sources_.planningTime) {
    follow(source, [weak] {
      if (auto shown = weak.lock()) shown->recomputeIfWindowOrPlaceChanged();
    });
  }
  follow(state->sources_.selectedSatellites, [weak] {
    auto shown = weak.lock();
    if (!shown) return;
    shown->selectedSatellites = SelectedSatellites::instance().satellites();
    // The held objects belong to the former selection. Dropping them before the load keeps a
    // failure from leaving the wrong satellites' passes on show, and makes refreshStationPasses
    // raise the loading flag again.
    shown->objects.reset();
    shown->passes.reset();
    shown->notifyChanged();
    platform::runDetached(refreshStationPasses(weak));
  });
  // The weak pointer is a parameter, not a capture: parameters are copied into the coroutine's
  // frame, while captures would vanish with the temporary lambda at the first suspension.
  platform::runDetached([](std::weak_ptr<StationPassListState> weak) -> QCoro::Task<> {
    co_await SelectedSatellites::instance().loadSelectedSatellites();
    auto shown = weak.lock();
    if (!shown) co_return;
    shown->selectedSatellites = SelectedSatellites::instance().satellites();
    shown->notifyChanged();
    // Lets go of the state before the next wait; held across it, the local pointer would keep a
    // closed page's state alive until the load ended.
    shown.reset();
    co_await refreshStationPasses(weak);
  }(weak));
  state->loadPassSettings();
  // Does not wait for the selection load above, which refreshes once more when the stored
  // selection is in.
  platform::runDetached(refreshStationPasses(weak));
}

StationPassComputation StationPassListState::computeStationPasses() const {
  const SearchDayRange window = searchDayRangeFrom(now(), planningDays);
  const auto at = place();
  VisiblePassRequest request{.windowStart = window.start,
                             .windowEnd = window.end,
                             .windowDays = searchRangeDays(window),
                             .latitude = at ? at->first : 0,
                             .longitude = at ? at->second : 0,
                             .planningDays = planningDays,
                             .magnitudeLimit = magnitudeLimit,
                             .altitudeBands = altitudeBands,
                             .timesOfDay = timesOfDay};
  StationPassComputation result{.passes = {}, .windowStart = window.start};
  // Without a place these stay empty although the request carries 0 and 0, so a place that turns
  // up later counts as a move.
  if (at) {
    result.latitude = at->first;
    result.longitude = at->second;
  }
  if (objects) result.passes = computeVisiblePasses(*objects, request);
  return result;
}

// Records the inputs beside the passes for the later comparison, and leaves telling the listeners
// to the caller.
void StationPassListState::recompute() {
  StationPassComputation computed = computeStationPasses();
  passes = std::move(computed.passes);
  computedWindowStart = computed.windowStart;
  computedLatitude = computed.latitude;
  computedLongitude = computed.longitude;
}

void StationPassListState::recomputeIfWindowOrPlaceChanged() {
  // Before the first load there is nothing to compute, and a finished load recomputes with the
  // window and place of that moment.
  if (!objects) return;
  const base::DateTime windowStart = searchDayRangeFrom(now(), planningDays).start;
  const auto at = place();
  const std::optional<double> latitude = at ? std::optional(at->first) : std::nullopt;
  const std::optional<double> longitude = at ? std::optional(at->second) : std::nullopt;
  // Coordinates are compared exactly, and two missing ones count as equal. A tick that leaves the
  // window start and both coordinates as they were reaches the tick listeners alone, which spares
  // the page a full rebuild.
  const bool moved = !computedWindowStart ||
                     computedWindowStart->millisecondsSinceEpoch() != windowStart.millisecondsSinceEpoch() ||
                     latitude != computedLatitude || longitude != computedLongitude;
  if (!moved) {
    tickListeners_.notify();
    return;
  }
  recompute();
  notifyChanged();
}

void StationPassListState::loadPassSettings() {
  const platform::Preferences& store = platform::Preferences::instance();
  // A stored 14 is taken, while a stored 10 is not among the choices and leaves planningDays as it
  // was; the magnitude below is checked the same way.
  if (const auto days = common::readPrefInt(store, kStationPlanningDaysKey);
      days && std::ranges::find(kPassPlanningDayChoices, *days) != std::end(kPassPlanningDayChoices)) {
    planningDays = static_cast<int>(*days);
  }
  if (const auto magnitude = common::readPreferenceDouble(store, kStationPassesMagnitudeKey);
      magnitude && std::ranges::find(kPassMagnitudeChoices, *magnitude) != std::end(kPassMagnitudeChoices)) {
    magnitudeLimit = *magnitude;
  }
  altitudeBands = parsePassAltitudeFilter(store.getStringList(kStationPassesAltitudeFilterKey),
                                          store.getString(kStationPassesAltitudeFilterKey));
  timesOfDay = parsePassTimeOfDayFilter(store.getStringList(kStationPassesTimeFilterKey));
  // Computing without objects would set passes to an empty list, which could not be told from a
  // search that found none.
  if (objects) recompute();
  notifyChanged();
}

void StationPassListState::storePlanningDays(int days) {
  platform::Preferences::instance().setInt(kStationPlanningDaysKey, days);
  planningDays = days;
  if (objects) recompute();
  notifyChanged();
}

void StationPassListState::storeMagnitudeLimit(double magnitude) {
  platform::Preferences::instance().setDouble(kStationPassesMagnitudeKey, magnitude);
  magnitudeLimit = magnitude;
  if (objects) recompute();
  notifyChanged();
}

void StationPassListState::storePassAltitudeFilter(std::set<PassAltitudeBand> bands) {
  // Clearing the last band means all bands, so an empty filter is neither stored nor applied; the
  // time filter does the same.
  if (bands.empty()) bands = allPassAltitudeBands();
  platform::Preferences::instance().setStringList(kStationPassesAltitudeFilterKey, passAltitudeBandNames(bands));
  altitudeBands = std::move(bands);
  if (objects) recompute();
  notifyChanged();
}

void StationPassListState::storePassTimeOfDayFilter(std::set<PassTimeOfDay> chosen) {
  if (chosen.empty()) chosen = allPassTimesOfDay();
  platform::Preferences::instance().setStringList(kStationPassesTimeFilterKey, passTimeOfDayNames(chosen));
  timesOfDay = std::move(chosen);
  if (objects) recompute();
  notifyChanged();
}

void StationPassListState::dispose() { subscriptions_.clear(); }

platform::ListenerHandle StationPassListState::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

platform::ListenerHandle StationPassListState::addTickListener(std::function<void()> listener) {
  return tickListeners_.add(std::move(listener));
}

namespace {

// The issue text of a failed load.
std::string failureText(const base::MessageLookup& messages, const std::exception_ptr& error) {
  // Rethrowing lets the catch clauses sort the error by type. A catalogue error brings its own
  // text, format and number conversion errors count as bad data, and the rest is classified from
  // the exception itself.
  try {
    std::rethrow_exception(error);
  } catch (const CatalogueFetchError& failed) {
    return failed.what();
  } catch (const TleFormatError&) {
    return common::describeFetchOutcome(messages, common::FetchOutcome::badData);
  } catch (const std::invalid_argument&) {
    return common::describeFetchOutcome(messages, common::FetchOutcome::badData);
  } catch (const std::out_of_range&) {
    return common::describeFetchOutcome(messages, common::FetchOutcome::badData);
  } catch (...) {
    return common::describeFetchOutcome(messages, common::fetchOutcomeOfError(error));
  }
}

}  // namespace

QCoro::Task<> refreshStationPasses(std::weak_ptr<StationPassListState> state) {
  // Optional because the task is made inside the block that holds the state but awaited after that
  // block has released it.
  std::optional<QCoro::Task<std::vector<PassObject>>> load;
  std::chrono::milliseconds limit{};
  if (auto shown = state.lock()) {
    // The flag is raised only with nothing to show. A new state starts with it set, so its first
    // load sends no notice here.
    if (!shown->objects && !shown->loading) {
      shown->loading = true;
      shown->notifyChanged();
    }
    load = shown->loadObjects(shown->catalogue, shown->selectedSatellites);
    limit = shown->loadTimeLimit;
  } else {
    co_return;
  }  // not held while the load runs: a closed page drops its result
  std::optional<std::vector<PassObject>> loaded;
  std::exception_ptr failure;
  try {
    loaded = co_await platform::withTimeout(std::move(*load), limit);
  } catch (...) {
    // Only kept here, since wording it needs the state's messages and the state may be gone by
    // now.
    failure = std::current_exception();
  }
  const auto shown = state.lock();
  if (!shown) co_return;
  // Having no value means the catch above ran, so failure is set for the rethrow in failureText.
  // Objects and passes are left alone; a load that returns an empty list counts as a success.
  if (!loaded) {
    const std::string text = failureText(shown->messages(), failure);
    platform::logLine("Station passes: load failed: " + text);
    shown->loading = false;
    shown->refreshing = false;
    shown->notifyChanged();
    shown->issueLog.addIssueError(text);
    co_return;
  }
  shown->objects = std::move(*loaded);
  // Comes before the flags are cleared and the listeners told, so they find the new passes
  // together with the ended load.
  shown->recompute();
  shown->loading = false;
  shown->refreshing = false;
  shown->notifyChanged();
  // Has to precede the stale data check, or it would wipe the warning just added.
  shown->issueLog.clearIssueLog();
  std::vector<base::DateTime> fetched;
  for (const PassObject& object : *shown->objects) fetched.push_back(object.fetchedAt);
  if (common::staleDataSince(fetched, shown->now())) {
    shown->issueLog.addIssueWarning(common::describeFetchOutcome(shown->messages(), common::FetchOutcome::offline));
  }
}

// Only raises the flag; refreshStationPasses lowers it after success and failure alike.
QCoro::Task<> refresh(std::weak_ptr<StationPassListState> state) {
  if (auto shown = state.lock()) {
    shown->refreshing = true;
    shown->notifyChanged();
  }
  co_await refreshStationPasses(std::move(state));
}

// Both arguments are taken by value so that the coroutine owns them across its waits.
QCoro::Task<std::vector<PassObject>> fetchPassObjects(SatelliteCatalogue catalogue,
                                                      std::vector<SatelliteCatalogEntry> selection) {
  std::vector<PassObject> objects;
  if (!selection.empty()) {
    for (const SatelliteEntry& entry : co_await groupSatellitesByCatalogGroup(catalogue, std::move(selection))) {
      objects.push_back({entry.name, entry.tle, entry.fetchedAt, stationByCatalogNumber(entry.catalogueId)});
    }
    co_return objects;
  }
  const std::map<SpaceStation, StationElementSet> stations = co_await catalogue.fetchStationEphemerides();
  // Follows kSpaceStations for a fixed order; a station without an element set is left out and
  // does not fail the load.
  for (SpaceStation station : kSpaceStations) {
    const auto found = stations.find(station);
    if (found == stations.end()) continue;
    const StationElementSet& set = found->second;
    // The later of the two fetch times counts: elements fetched at 10:00 and 10:05 give 10:05.
    const base::DateTime fetchedAt =
        set.tleFetchedAt.microsecondsSinceEpoch() >= set.ommFetchedAt.microsecondsSinceEpoch() ? set.tleFetchedAt
                                                                                              : set.ommFetchedAt;
    objects.push_back({std::string(stationDisplayName(station)), set.tle, fetchedAt, station});
  }
  co_return objects;
}

}  // namespace orvane::aerospace
