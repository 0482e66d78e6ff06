#pragma once

#include <QTimer>

#include <set>
#include <string>

#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The process's rocket trajectory tables with their change counter, and the
// preference entries behind the user's imported tracks and headings. Every
// change replaces a table in `tables` and raises `rocketTrackRevision` so
// that rocket views rebuild. UI thread only.
class RocketTrajectoryStore {
 public:
  static RocketTrajectoryStore& instance();
  RocketTrajectoryStore();

  const RocketTrajectoryTables& tables() const { return tables_; }
  platform::ValueNotifier<int>& rocketTrackRevision() { return revision_; }

  // Reads the launch's stored heading (once per run) and tracks into the
  // tables; a stored track that does not decode is left out.
  void loadRocketTrackCache(const std::string& launchId);
  // Keeps the track under its role (booster or vehicle), replacing the
  // launch's previous track of that role, and stores it; answers the role.
  RocketCsvStage saveRocketTrack(const std::string& launchId, const TrackRows& rows);
  void removeImportedRocketTracks(const std::string& launchId);
  // The user's heading, normalised into [0, 360), kept and (with persist) stored.
  void setRocketAzimuth(const std::string& launchId, double headingDegrees, bool persist = true);
  void clearRocketAzimuth(const std::string& launchId);

  // Replaces the tables the backend refresh owns; raises the revision once
  // when any of them changed. Answers whether one did.
  bool replaceServerTables(RocketTrajectoryTables next);
  // Drops snapshots that have expired by `now`, raises the revision (also
  // when none was dropped) and arms the timer for the next expiry.
  void expireNotamSnapshots(const base::DateTime& now);
  // Arms one timer for the earliest snapshot expiry still ahead, replacing
  // the pending one.
  void scheduleNotamSnapshotExpiry();

  void resetForTesting();

 private:
  void bump() { revision_.setValue(revision_.value() + 1); }

  RocketTrajectoryTables tables_{};
  std::set<std::string> rocketAzimuthLookups_{};
  platform::ValueNotifier<int> revision_{0};
  QTimer expiryTimer_{};
};

}  // namespace orvane::aerospace
