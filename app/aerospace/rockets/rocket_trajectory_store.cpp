/*
 * Holds the tables that rocket maps and tracks are computed from, and mirrors the user's part of
 * them in the preferences. Imported tracks and headings are written through at once and read back
 * per launch by loadRocketTrackCache(); the backend's tables arrive through replaceServerTables()
 * and are not stored here. Changes raise the revision after the tables are updated, so listeners
 * read the new state. A single-shot timer drops NOTAM snapshots as they expire and arms itself
 * again for the next one.
 */
#include "aerospace/rockets/rocket_trajectory_store.h"

#include <algorithm>
#include <cmath>

#include "platform/core/preferences.h"

namespace orvane::aerospace {
namespace {

const std::string kTrackKey = "rocket_track_";
const std::string kBoosterTrackKey = "rocket_booster_track_";
const std::string kAzimuthKey = "rocket_azimuth_";

}  // namespace

RocketTrajectoryStore::RocketTrajectoryStore() {
  expiryTimer_.setSingleShot(true);
  // A coarse timer may run up to 5% early, before the snapshot has expired.
  expiryTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&expiryTimer_, &QTimer::timeout, [this] { expireNotamSnapshots(base::DateTime::now().toUtc()); });
}

RocketTrajectoryStore& RocketTrajectoryStore::instance() {
  static RocketTrajectoryStore store;
  return store;
}

void RocketTrajectoryStore::loadRocketTrackCache(const std::string& launchId) {
  // Returns early only when both tracks and the heading lookup are present. A launch lacking a
  // track is looked up in the preferences again at each call.
  if (tables_.rocketVehicleTracks.contains(launchId) && tables_.rocketBoosterTracks.contains(launchId) &&
      rocketAzimuthLookups_.contains(launchId))
    return;
  platform::Preferences& preferences = platform::Preferences::instance();
  bool changed = false;
  // The insert succeeds once per launch and run, so a later load cannot put the stored heading
  // over one the user has since set or cleared.
  if (rocketAzimuthLookups_.insert(launchId).second) {
    if (const auto azimuth = preferences.getDouble(kAzimuthKey + launchId); azimuth && std::isfinite(*azimuth)) {
      auto azimuths = tables_.rocketLaunchAzimuths;
      azimuths[launchId] = *azimuth;
      tables_.rocketLaunchAzimuths = std::move(azimuths);
      changed = true;
    }
  }
  for (auto [key, table] : {std::pair{&kTrackKey, &tables_.rocketVehicleTracks},
                            std::pair{&kBoosterTrackKey, &tables_.rocketBoosterTracks}}) {
    if (table->contains(launchId)) continue;
    const auto text = preferences.getString(*key + launchId);
    if (!text) continue;
    // A damaged entry is left out: the launch then has no imported track of that role.
    auto rows = readStoredTrackRows(*text);
    if (!rows) continue;
    auto copy = *table;
    copy[launchId] = std::move(*rows);
    *table = std::move(copy);
    changed = true;
  }
  // One revision for the heading and both tracks together, and none when nothing was found.
  if (changed) bump();
}

RocketCsvStage RocketTrajectoryStore::saveRocketTrack(const std::string& launchId, const TrackRows& rows) {
  // The role comes from the rows themselves, so importing a booster track leaves the launch's
  // vehicle track in place.
  const RocketCsvStage role = classifyTrackRole(rows);
  const bool booster = role == RocketCsvStage::booster;
  auto& table = booster ? tables_.rocketBoosterTracks : tables_.rocketVehicleTracks;
  auto copy = table;
  copy[launchId] = rows;
  table = std::move(copy);
  bump();
  platform::Preferences::instance().setString((booster ? kBoosterTrackKey : kTrackKey) + launchId,
                                              trackRowsToJsonText(rows));
  return role;
}

// Removes both roles from the tables and the preferences; the launch's heading stays.
void RocketTrajectoryStore::removeImportedRocketTracks(const std::string& launchId) {
  auto vehicle = tables_.rocketVehicleTracks;
  auto booster = tables_.rocketBoosterTracks;
  vehicle.erase(launchId);
  booster.erase(launchId);
  tables_.rocketVehicleTracks = std::move(vehicle);
  tables_.rocketBoosterTracks = std::move(booster);
  bump();
  platform::Preferences::instance().remove(kTrackKey + launchId);
  platform::Preferences::instance().remove(kBoosterTrackKey + launchId);
}

void RocketTrajectoryStore::setRocketAzimuth(const std::string& launchId, double headingDegrees, bool persist) {
  // The inner fmod keeps the sign, so 360 is added and the result reduced again: -30 becomes 330,
  // and 725 becomes 5, then 365, then 5.
  const double heading = std::fmod(std::fmod(headingDegrees, 360) + 360, 360);
  auto azimuths = tables_.rocketLaunchAzimuths;
  azimuths[launchId] = heading;
  tables_.rocketLaunchAzimuths = std::move(azimuths);
  // Marks the heading as looked up, so that loadRocketTrackCache() does not replace a heading set
  // without persist by the stored one.
  rocketAzimuthLookups_.insert(launchId);
  bump();
  if (persist) platform::Preferences::instance().setDouble(kAzimuthKey + launchId, heading);
}

void RocketTrajectoryStore::clearRocketAzimuth(const std::string& launchId) {
  if (!tables_.rocketLaunchAzimuths.contains(launchId)) return;
  auto azimuths = tables_.rocketLaunchAzimuths;
  azimuths.erase(launchId);
  tables_.rocketLaunchAzimuths = std::move(azimuths);
  bump();
  platform::Preferences::instance().remove(kAzimuthKey + launchId);
}

// Compares and takes just the four backend tables; tracks and headings in `next` are ignored, so a
// refresh cannot wipe the user's imports.
bool RocketTrajectoryStore::replaceServerTables(RocketTrajectoryTables next) {
  bool changed = false;
  if (next.provisionalLaunchProfiles != tables_.provisionalLaunchProfiles) {
    tables_.provisionalLaunchProfiles = std::move(next.provisionalLaunchProfiles);
    changed = true;
  }
  if (next.notamSnapshots != tables_.notamSnapshots) {
    tables_.notamSnapshots = std::move(next.notamSnapshots);
    // New snapshots may expire sooner than the one the timer is armed for.
    scheduleNotamSnapshotExpiry();
    changed = true;
  }
  if (next.serverLaunchParams != tables_.serverLaunchParams) {
    tables_.serverLaunchParams = std::move(next.serverLaunchParams);
    changed = true;
  }
  if (!zoneTablesEqual(next.notamZonesByLaunch, tables_.notamZonesByLaunch)) {
    tables_.notamZonesByLaunch = std::move(next.notamZonesByLaunch);
    changed = true;
  }
  if (changed) bump();
  return changed;
}

void RocketTrajectoryStore::expireNotamSnapshots(const base::DateTime& now) {
  tables_.notamSnapshots = withoutExpiredSnapshots(tables_.notamSnapshots, now);
  bump();
  scheduleNotamSnapshotExpiry();
}

void RocketTrajectoryStore::scheduleNotamSnapshotExpiry() {
  expiryTimer_.stop();
  const base::DateTime now = base::DateTime::now().toUtc();
  const auto next = nextNotamExpiry(tables_.notamSnapshots, now);
  if (!next) return;
  // One millisecond late, so that the snapshot has expired when the timer runs.
  const double waitMs = static_cast<double>(next->microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / 1000 + 1;
  // The cap keeps the wait within an int. An expiry 30 days ahead (2.592e9 ms) first waits 2.0e9
  // ms; that run finds it unexpired and arms the timer for the rest.
  expiryTimer_.start(static_cast<int>(std::min(waitMs, 2.0e9)));
}

void RocketTrajectoryStore::resetForTesting() {
  expiryTimer_.stop();
  tables_ = {};
  rocketAzimuthLookups_.clear();
  revision_.setValue(0);
}

}  // namespace orvane::aerospace
