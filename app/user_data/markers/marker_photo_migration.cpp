#include "user_data/markers/marker_photo_migration.h"

#include <algorithm>
#include <chrono>

#include "base/json_parse.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "user_data/markers/marker_datum_migration.h"
#include "user_data/markers/marker_picture_scan.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/markers/ports.h"
#include "user_data/sync/sync_failure_notice.h"
#include "user_data/sync/sync_failure_text.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// A launch that tried a marker this many times before gives it up.
constexpr int kLastRetryCount = 4;

PhotoMigrationFailure failureOf(std::string sid, std::exception_ptr error) {
  return {.sid = std::move(sid), .error = platform::describeError(error), .stackTrace = {}, .cause = error};
}

void writeRetries(const std::map<std::string, int>& retries) {
  platform::Preferences& preferences = platform::Preferences::instance();
  if (retries.empty()) {
    preferences.remove(kMarkerPhotoRetryAttemptsKey);
    return;
  }
  nlohmann::json map = nlohmann::json::object();
  for (const auto& [sid, count] : retries) map[sid] = count;
  preferences.setString(kMarkerPhotoRetryAttemptsKey, map.dump());
}

void reportFirst(const std::vector<PhotoMigrationFailure>& failures) {
  if (failures.empty()) return;
  const PhotoMigrationFailure& first = failures.front();
  reportSyncFailure(first.cause, first.stackTrace, "markerPhotoMigration", describeNetworkError(first.cause));
}

}  // namespace

const std::set<std::string>& MarkerPhotoMigration::migratedSids() {
  if (!migrated_) {
    const auto stored = platform::Preferences::instance().getStringList(kMarkerPhotoMigratedSidsKey);
    migrated_ = stored ? std::set<std::string>(stored->begin(), stored->end()) : std::set<std::string>{};
  }
  return *migrated_;
}

void MarkerPhotoMigration::markMigrated(const std::string& sid) {
  migratedSids();
  if (!migrated_->insert(sid).second) return;
  dirty_ = true;
  ++addedSinceWrite_;
  if (addedSinceWrite_ >= std::max<std::size_t>(64, migrated_->size() / 4)) writeIfDirty();
}

void MarkerPhotoMigration::writeIfDirty() {
  if (!dirty_ || !migrated_) return;
  platform::Preferences::instance().setStringList(kMarkerPhotoMigratedSidsKey,
                                                  std::vector<std::string>(migrated_->begin(), migrated_->end()));
  dirty_ = false;
  addedSinceWrite_ = 0;
}

void MarkerPhotoMigration::reset() {
  migrated_ = std::set<std::string>{};
  dirty_ = false;
  addedSinceWrite_ = 0;
  platform::Preferences::instance().remove(kMarkerPhotoMigratedSidsKey);
}

QCoro::Task<PhotoMigrationPass> migratePhotoBatch(MigrateMarkerPhotos migrate, MarkerPhotoMigration& progress,
                                                  std::vector<std::string> sids) {
  PhotoMigrationPass pass;
  for (const std::string& sid : sids) {
    std::exception_ptr failure;
    try {
      if (co_await migrate(sid)) ++pass.changed;
      progress.markMigrated(sid);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) pass.failures.push_back(failureOf(sid, failure));
    // Long migrations keep the application responsive.
    co_await platform::delay(std::chrono::milliseconds(0));
  }
  progress.writeIfDirty();
  co_return pass;
}

std::map<std::string, int> readPhotoMigrationRetries() {
  std::map<std::string, int> retries;
  const auto text = platform::Preferences::instance().getString(kMarkerPhotoRetryAttemptsKey);
  if (!text || text->empty()) return retries;
  const nlohmann::json decoded = base::parseJsonOrDiscarded(*text);
  if (!decoded.is_object()) return retries;
  for (const auto& [sid, count] : decoded.items()) {
    if (count.is_number_integer()) retries[sid] = count.get<int>();
  }
  return retries;
}

QCoro::Task<PhotoMigrationResult> runMarkerPhotoMigration(UserDataSyncService& service, MigrateMarkerPhotos migrate,
                                                          std::function<QCoro::Task<std::vector<std::string>>()> listSids) {
  PhotoMigrationResult result;
  std::exception_ptr failure;
  try {
    const std::filesystem::path folder = markerPicturesDirectory();
    if (!migrate) {
      // Without the photo codec every marker would fail and, after five
      // launches, be given up: the migration waits for it instead.
      if (!markerPhotoLocalisationPort.get().localiseMarkerPictures) {
        platform::logLine("Marker photo migration: the marker photo codec is not available");
        co_return result;
      }
      migrate = [&service, folder](std::string sid) -> QCoro::Task<bool> {
        UserDataStore* store = co_await service.getUserDataStore();
        co_return co_await migrateMarkerItemPictures(*store, folder, std::move(sid));
      };
    }
    if (!listSids) {
      listSids = [&service, folder]() -> QCoro::Task<std::vector<std::string>> {
        UserDataStore* store = co_await service.getUserDataStore();
        co_return co_await listMarkersNeedingPictureWork(*store, folder);
      };
    }
    MarkerPhotoMigration progress;
    if (markerMigrationVersion(kMarkerPhotoMigrationVersionKey) > 0) {
      const std::map<std::string, int> retries = readPhotoMigrationRetries();
      if (retries.empty()) co_return result;
      std::vector<std::string> sids;
      for (const auto& [sid, _] : retries) sids.push_back(sid);  // a std::map is sorted
      PhotoMigrationPass pass = co_await migratePhotoBatch(migrate, progress, sids);
      std::map<std::string, int> next;
      for (const PhotoMigrationFailure& failed : pass.failures) {
        const int count = retries.at(failed.sid);
        if (count >= kLastRetryCount) {
          platform::logLine("marker photo migration gave up on " + failed.sid + " after " + std::to_string(count + 1) +
                            " launches: " + failed.error);
        } else {
          next[failed.sid] = count + 1;
        }
      }
      writeRetries(next);
      progress.reset();
      result.failures = std::move(pass.failures);
      co_return result;
    }
    const std::vector<std::string> found = co_await listSids();
    const std::set<std::string>& done = progress.migratedSids();
    std::vector<std::string> pending;
    for (const std::string& sid : found) {
      if (!done.count(sid)) pending.push_back(sid);
    }
    PhotoMigrationPass pass = co_await migratePhotoBatch(migrate, progress, pending);
    std::map<std::string, int> retries;
    for (const PhotoMigrationFailure& failed : pass.failures) retries[failed.sid] = 1;
    writeRetries(retries);
    // Looked up after the awaits: the store is not held across them.
    platform::Preferences::instance().setInt(kMarkerPhotoMigrationVersionKey, 1);
    progress.reset();
    result.failures = std::move(pass.failures);
    reportFirst(result.failures);
    co_return result;
  } catch (...) {
    failure = std::current_exception();
  }
  platform::logLine("Marker photo migration failed: " + platform::describeError(failure));
  result.failures.push_back(failureOf("", failure));
  reportFirst(result.failures);
  co_return result;
}

}  // namespace orvane::user_data
