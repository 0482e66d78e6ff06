#pragma once

#include <QCoro/QCoroTask>

#include <cstdint>

namespace orvane::user_data {

class UserDataSyncService;

inline constexpr const char* kMarkerDatumMigrationVersionKey = "orvane_marker_datum_migration_version";

// The done-version of a marker migration stored under `key`: an integer as
// it is, a finite real rounded, anything else (or nothing) 0.
std::int64_t markerMigrationVersion(const char* key);

// The one-time repair of markers saved with WGS-84 display coordinates in
// mainland China (realignChinaMarkers) on the service's store. Runs
// only while the version preference is below 1 and stores 1 afterwards;
// answers the number of repaired markers. Never fails: a failure goes to the
// sync failure hook under the area "markerDatumMigration" and answers 0, and
// the next start tries again.
QCoro::Task<int> runMarkerDatumMigration(UserDataSyncService& service);

}  // namespace orvane::user_data
