/*
 * Keeps the tab's state of the next launch, pass and transit up to date through two independent
 * detached tasks. Each task has a key naming what it was started for: a repeated refresh with an
 * unchanged key does nothing, and an answer whose key has been replaced is dropped. After each
 * wait a task checks the shared alive flag before it touches the model, which may have been
 * destroyed meanwhile. Success stores the result and calls rebuild; failure clears the key, so
 * that the next refresh tries again, and calls the failure callback.
 */
#include "planning/ephemeris/sky_objects/sky_objects_tab_model.h"

#include <exception>

#include "common/net/back_online_signal.h"
#include "common/net/connectivity.h"
#include "common/net/issue_log.h"
#include "planning/ephemeris/sky_objects/core/next_pass_search.h"
#include "planning/ephemeris/sky_objects/core/pass_altitude_band.h"
#include "planning/ephemeris/sky_objects/core/sky_objects_keys.h"
#include "planning/ephemeris/sky_objects/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::planning::ephemeris {
namespace {

std::int64_t nowMs() { return base::DateTime::now().millisecondsSinceEpoch(); }

// The fallbacks stand for preferences never stored: magnitude 1, 7 days, 80 km. The bands stay as
// stored names because the search key is made from them; they are parsed only for the request.
PassSearchSettings readPassSettings(std::vector<int> selection) {
  const platform::Preferences& prefs = platform::Preferences::instance();
  PassSearchSettings settings;
  settings.maximumMagnitude = prefs.getDouble("station_passes_magnitude").value_or(1);
  settings.storedBands = prefs.getStringList("station_passes_altitude_filter");
  settings.days = static_cast<int>(prefs.getInt("station_planning_days").value_or(7));
  settings.distanceKm = static_cast<int>(prefs.getInt("station_planning_distance_km").value_or(80));
  settings.selection = std::move(selection);
  return settings;
}

// Why a load gave nothing: a device without any network says so, whatever
// error the request ended with.
common::FetchOutcome failureOutcome(const std::exception_ptr& error) {
  return common::isDeviceOffline() ? common::FetchOutcome::offline : common::fetchOutcomeOfError(error);
}

// The fetch time when it lies more than 6 hours back (a kept copy stood in for
// the network), by the same rule as the pass list's stale data warning.
std::optional<base::DateTime> keptSince(const std::vector<std::optional<std::int64_t>>& fetchedAtMs) {
  std::vector<base::DateTime> known;
  for (const std::optional<std::int64_t>& ms : fetchedAtMs) {
    // Unknown fetch times are left out, so they cannot make the data look old.
    if (ms) known.push_back(base::DateTime::fromMillisecondsSinceEpoch(*ms, true));
  }
  return common::staleDataSince(known, base::DateTime::now().toUtc());
}

}  // namespace

SkyObjectsTabModel::SkyObjectsTabModel(std::function<void()> rebuild, std::function<void()> failed)
    : rebuild_(std::move(rebuild)), failed_(std::move(failed)) {
  if (const auto& listen = skyObjectsAerospacePort.get().listenRocketLocationFilter) {
    filterListener_ = listen([this] { rocketLocationFilterChanged(); });
  }
  // A failure cleared its key: the build asks again.
  backOnlineListener_ = common::backOnlineSignal().addListener([this] {
    // Without a recorded failure there is nothing to ask again, so coming back online causes no
    // rebuild.
    if (state_.passFailure || state_.launchFailure) rebuild_();
  });
}

SkyObjectsTabModel::~SkyObjectsTabModel() {
  // The tasks share ownership of this flag, so they can still read it once the model is gone.
  alive_->alive = false;
  // The fetch's task runs on inside the cancel and, seeing the flag, drops
  // the cancelled error.
  launchCancel_.cancel();
}

void SkyObjectsTabModel::reportFailure() const {
  if (failed_) failed_();
}

bool SkyObjectsTabModel::launchesAvailable() {
  return static_cast<bool>(skyObjectsAerospacePort.get().fetchUpcomingLaunches);
}

bool SkyObjectsTabModel::passesAvailable() {
  const SkyObjectsAerospacePort& port = skyObjectsAerospacePort.get();
  // Both are needed: the element sets to search and the engine to search them with.
  return port.passSatellites && port.makePassEngine;
}

void SkyObjectsTabModel::refresh(double latitude, double longitude) {
  refreshNextLaunch();
  // A place of exactly 0, 0 starts no pass search. Launches do not depend on the place, so they
  // are refreshed before this test.
  if (latitude == 0 && longitude == 0) return;
  refreshStationPasses(latitude, longitude);
}

void SkyObjectsTabModel::rocketLocationFilterChanged() {
  // The key holds only the hour, not the filter, so it has to be cleared or the refresh would take
  // the list as current.
  state_.launchHourKey.reset();
  refreshNextLaunch();
}

void SkyObjectsTabModel::refreshNextLaunch() {
  const std::string key = launchHourKey(nowMs());
  if (state_.launchHourKey == key) return;
  if (!launchesAvailable()) return;
  // Stored before the task starts, so further refreshes within the same hour do not send a second
  // request.
  state_.launchHourKey = key;
  platform::runDetached(fetchLaunches(this, alive_, launchCancel_, key));
}

QCoro::Task<> SkyObjectsTabModel::fetchLaunches(SkyObjectsTabModel* self, std::shared_ptr<Alive> alive,
                                                platform::HttpCancelToken cancel, std::string key) {
  std::optional<UpcomingLaunches> launches;
  std::string error;
  std::exception_ptr failure;
  // Only the fetch stands inside the try. Its error is kept and handled below, after the check
  // that the model still exists.
  try {
    launches = co_await skyObjectsAerospacePort.get().fetchUpcomingLaunches(std::move(cancel));
  } catch (const std::exception& thrown) {
    error = thrown.what();
    failure = std::current_exception();
  }
  if (!alive->alive || self->state_.launchHourKey != key) co_return;
  if (!launches) {
    platform::logLine("Sky objects: upcoming launches failed: " + error);
    // Clearing the key allows another attempt within the same hour. The previous launch is left in
    // place and stays on show.
    self->state_.launchHourKey.reset();
    self->state_.launchFailure = failureOutcome(failure);
    self->reportFailure();
    co_return;
  }
  self->state_.launchFailure.reset();
  self->state_.launchesKeptSince = keptSince({launches->fetchedAtMs});
  // The filter is read after the wait, so a change made during the fetch already counts.
  self->state_.nextLaunch = pickNextLaunch(launches->launches, nowMs(),
                                           platform::Preferences::instance().getString("rocket_location_filter"));
  self->rebuild_();
}

void SkyObjectsTabModel::refreshStationPasses(double latitude, double longitude) {
  if (!passesAvailable()) return;
  // A task is started on each call because the key needs the selected satellites, which have to be
  // loaded first; a repeat ends at the key comparison.
  platform::runDetached(computeStationPasses(this, alive_, latitude, longitude));
}

QCoro::Task<> SkyObjectsTabModel::computeStationPasses(SkyObjectsTabModel* self, std::shared_ptr<Alive> alive, double latitude,
                                                double longitude) {
  std::vector<int> selection;
  if (const auto& load = skyObjectsAerospacePort.get().loadSelectedSatellites) selection = co_await load();
  if (!alive->alive) co_return;
  const PassSearchSettings settings = readPassSettings(selection);
  const std::string key = passSearchKey(latitude, longitude, nowMs(), settings);
  SkyObjectsTabState& state = self->state_;
  if (state.passKey == key) co_return;
  // No wait lies between the comparison and this store, so a second task arriving later with the
  // same key finds it taken.
  state.passKey = key;
  // The old results belong to another key and must not be shown for this one. The last failure is
  // left until a search succeeds.
  state.passesLoaded = false;
  state.daysAhead = settings.days;
  state.nextPassTime.reset();
  state.passSatellite.reset();
  state.nextTransitTime.reset();
  state.transitName.reset();
  state.transitCrossesDisc = false;
  try {
    const SkyObjectsAerospacePort& port = skyObjectsAerospacePort.get();
    StationPassRequest request;
    request.satellites = co_await port.passSatellites(settings.selection);
    // While the element sets were loading, a change of place or settings may have started a newer
    // search, which now owns the state.
    if (!alive->alive || self->state_.passKey != key || request.satellites.empty()) co_return;
    std::vector<std::optional<std::int64_t>> fetched;
    for (const StationPassRow& row : request.satellites) fetched.push_back(row.fetchedAtMs);
    request.latitude = latitude;
    request.longitude = longitude;
    request.startMs = nowMs();
    request.maximumMagnitude = settings.maximumMagnitude;
    request.bands = parsePassAltitudeBands(settings.storedBands);
    request.days = settings.days;
    request.transitDistanceKm = settings.distanceKm;
    std::shared_ptr<SatellitePassEngine> engine = port.makePassEngine();
    // The search holds its own copy of the request and a share of the engine and uses nothing of
    // the model, so it can finish in the background even after the model is destroyed.
    auto search = [request, engine] { return findNextPassAndTransit(request, *engine); };
    const NextPassResult result = co_await platform::runInBackground(std::move(search));
    // Checked again because the search is a second wait; the state reference is valid only while
    // the model lives.
    if (!alive->alive || self->state_.passKey != key) co_return;
    const auto toTime = [](std::optional<std::int64_t> ms) -> std::optional<base::DateTime> {
      if (!ms) return std::nullopt;
      return base::DateTime::fromMillisecondsSinceEpoch(*ms, true);
    };
    state.nextPassTime = toTime(result.nextPassMs);
    state.passSatellite = result.passSatellite;
    state.nextTransitTime = toTime(result.nextTransitMs);
    state.transitName = result.transitName;
    state.transitCrossesDisc = result.transitCrossesDisc;
    state.passesLoaded = true;
    state.passFailure.reset();
    state.passSetsKeptSince = keptSince(fetched);
    self->rebuild_();
  } catch (const std::exception& failure) {
    platform::logLine(std::string("Sky objects: pass and transit search failed: ") + failure.what());
    // A late error of a replaced search is logged but must not clear the key or set the failure of
    // the newer one.
    if (alive->alive && self->state_.passKey == key) {
      self->state_.passKey.reset();
      self->state_.passFailure = failureOutcome(std::current_exception());
      self->reportFailure();
    }
  }
}

}  // namespace orvane::planning::ephemeris
