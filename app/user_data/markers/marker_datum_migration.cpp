#include "user_data/markers/marker_datum_migration.h"

#include <cmath>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "user_data/markers/china_marker_realignment.h"
#include "user_data/sync/sync_failure_notice.h"
#include "user_data/sync/sync_failure_text.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

std::int64_t markerMigrationVersion(const char* key) {
  const platform::Preferences& preferences = platform::Preferences::instance();
  if (const auto whole = preferences.getInt(key)) return *whole;
  // Another edition may have stored the version as a real.
  if (const auto real = preferences.getDouble(key); real && std::isfinite(*real) && std::fabs(*real) < 9e18) {
    return std::llround(*real);
  }
  return 0;
}

QCoro::Task<int> runMarkerDatumMigration(UserDataSyncService& service) {
  std::exception_ptr failure;
  try {
    if (markerMigrationVersion(kMarkerDatumMigrationVersionKey) > 0) co_return 0;
    QCoro::Task<int> realigning = realignChinaMarkers(service);
    const int repaired = co_await std::move(realigning);
    // Looked up again: the store may have opened after the preference store was reopened.
    platform::Preferences::instance().setInt(kMarkerDatumMigrationVersionKey, 1);
    if (repaired > 0) platform::logLine("Marker datum migration repaired " + std::to_string(repaired) + " markers");
    co_return repaired;
  } catch (...) {
    failure = std::current_exception();
  }
  platform::logLine("Marker datum migration failed: " + platform::describeError(failure));
  reportSyncFailure(failure, {}, "markerDatumMigration", describeNetworkError(failure));
  co_return 0;
}

}  // namespace orvane::user_data
