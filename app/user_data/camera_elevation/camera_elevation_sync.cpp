#include "user_data/camera_elevation/camera_elevation_sync.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>

#include "base/json_parse.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

constexpr std::int64_t kPullPageSize = 1000;

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A member of an item's payload: none when missing or null; a value of
// another type than a number fails the run.
std::optional<double> numberMember(const nlohmann::json& object, const char* key, const std::string& sid) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_number()) {
    throw std::runtime_error("camera elevation item " + sid + ": \"" + key + "\" is not a number");
  }
  return found->get<double>();
}

std::optional<double> optionalColumn(SQLite::Statement& query, int column) {
  if (query.getColumn(column).isNull()) return std::nullopt;
  return query.getColumn(column).getDouble();
}

void bindOptional(SQLite::Statement& statement, int index, std::optional<double> value) {
  if (value) {
    statement.bind(index, *value);
  } else {
    statement.bind(index);
  }
}

// The store's sync run in flight: run it, then release those waiting.
QCoro::Task<> runAndRelease(std::shared_ptr<CameraElevationStore> store, CameraElevationSyncServices services) {
  try {
    co_await reconcileCameraElevations(store, services);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[camera elevations] sync failed: ") + error.what());
  }
  std::vector<platform::Completer<void>> waiters = std::move(store->syncRunWaiters).value_or(
      std::vector<platform::Completer<void>>{});
  store->syncRunWaiters.reset();
  for (const auto& waiter : waiters) waiter.complete();
}

QCoro::Task<> joinRunInFlight(CameraElevationStore& store) {
  if (!store.syncRunWaiters) co_return;
  platform::Completer<void> waiter;
  store.syncRunWaiters->push_back(waiter);
  co_await waiter;
}

}  // namespace

CameraElevationSyncServices applicationCameraElevationSyncServices() {
  return {.signedInUserId = []() -> std::optional<std::string> {
            const auto& user = accountService().currentUser();
            if (!user) return std::nullopt;
            return user->objectId;
          },
          .userDataStore = [] { return userDataSyncService().getUserDataStore(); },
          .saveItem = [](std::string payload, std::string sid) -> QCoro::Task<> {
            co_await userDataSyncService().saveUserDataItem(std::move(payload), OrvaneUserDataKind::cameraElevation,
                                                            std::move(sid));
          }};
}

QCoro::Task<> ensureCameraElevationsReconciled(std::shared_ptr<CameraElevationStore> store) {
  co_await ensureCameraElevationsReconciled(std::move(store), applicationCameraElevationSyncServices());
}

QCoro::Task<> ensureCameraElevationsReconciled(std::shared_ptr<CameraElevationStore> store,
                                           CameraElevationSyncServices services) {
  if (!store || !services.signedInUserId) co_return;
  const std::optional<std::string> user = services.signedInUserId();
  if (!user) co_return;
  if (store->syncedUserId != user) {
    store->syncedUserId = user;
    store->appliedPayloads.clear();
    store->dirty = true;
  }
  if (store->dirty && !store->syncRunWaiters) {
    store->syncRunWaiters.emplace();
    // A run that finishes at once has released its waiters before we join.
    platform::runDetached(runAndRelease(store, std::move(services)));
  }
  co_await joinRunInFlight(*store);
}

std::vector<CameraElevationRecord> pullCameraElevationsFromUserData(CameraElevationStore& store,
                                                                    UserDataStore& userData) {
  const std::set<std::string> live = readItemSids(userData, OrvaneUserDataKind::cameraElevation, false);
  std::string after;
  while (true) {
    const std::vector<UserDataItem> page =
        queryUserDataItems(userData, OrvaneUserDataKind::cameraElevation, kPullPageSize, after);
    for (const UserDataItem& item : page) applySyncedCameraElevation(store, item.sid, item.data);
    if (static_cast<std::int64_t>(page.size()) < kPullPageSize) break;
    after = page.back().sid;
  }
  SQLite::Statement rows(store.connection(),
                         "SELECT sid, lat, lng, elevation, radius, height, surfaceHeight, updatedAt FROM "
                         "camera_elevations WHERE sid IS NOT NULL;");
  std::vector<CameraElevationRecord> localOnly;
  while (rows.executeStep()) {
    CameraElevationRecord record{.sid = rows.getColumn(0).getString(),
                                 .lat = rows.getColumn(1).getDouble(),
                                 .lng = rows.getColumn(2).getDouble(),
                                 .elevation = rows.getColumn(3).getDouble(),
                                 .radius = rows.getColumn(4).getDouble(),
                                 .height = optionalColumn(rows, 5),
                                 .surfaceHeight = optionalColumn(rows, 6),
                                 .updatedAt = rows.getColumn(7).getInt64()};
    if (!live.contains(record.sid)) localOnly.push_back(std::move(record));
  }
  return localOnly;
}

void applySyncedCameraElevation(CameraElevationStore& store, const std::string& sid, const std::string& payload) {
  if (const auto known = store.appliedPayloads.find(sid);
      known != store.appliedPayloads.end() && known->second == payload) {
    return;
  }
  const nlohmann::json object = base::parseJsonOrDiscarded(payload);
  if (!object.is_object()) return;
  const std::optional<double> lat = numberMember(object, "lat", sid);
  const std::optional<double> lng = numberMember(object, "lng", sid);
  const std::optional<double> elevation = numberMember(object, "elevation", sid);
  const std::optional<double> radius = numberMember(object, "radius", sid);
  const std::optional<double> height = numberMember(object, "height", sid);
  const std::optional<double> surfaceHeight = numberMember(object, "surfaceHeight", sid);
  const std::optional<double> updated = numberMember(object, "updatedAt", sid);
  if (!lat || !lng || !elevation || !radius) return;
  const std::int64_t updatedAt = updated ? static_cast<std::int64_t>(*updated) : nowMs();

  SQLite::Database& db = store.connection();
  SQLite::Statement existing(
      db, "SELECT lat, lng, elevation, radius, height, surfaceHeight FROM camera_elevations WHERE sid = ? LIMIT 1;");
  existing.bind(1, sid);
  if (existing.executeStep()) {
    const bool same = existing.getColumn(0).getDouble() == *lat && existing.getColumn(1).getDouble() == *lng &&
                      existing.getColumn(2).getDouble() == *elevation &&
                      existing.getColumn(3).getDouble() == *radius && optionalColumn(existing, 4) == height &&
                      optionalColumn(existing, 5) == surfaceHeight;
    if (!same) {
      SQLite::Statement update(db,
                               "UPDATE camera_elevations SET lat = ?, lng = ?, elevation = ?, radius = ?, height = ?, "
                               "surfaceHeight = ?, updatedAt = ? WHERE sid = ?;");
      update.bind(1, *lat);
      update.bind(2, *lng);
      update.bind(3, *elevation);
      update.bind(4, *radius);
      bindOptional(update, 5, height);
      bindOptional(update, 6, surfaceHeight);
      update.bind(7, updatedAt);
      update.bind(8, sid);
      update.exec();
    }
  } else {
    SQLite::Statement insert(db,
                             "INSERT INTO camera_elevations (lat, lng, elevation, radius, height, surfaceHeight, "
                             "updatedAt, sid) VALUES (?, ?, ?, ?, ?, ?, ?, ?);");
    insert.bind(1, *lat);
    insert.bind(2, *lng);
    insert.bind(3, *elevation);
    insert.bind(4, *radius);
    bindOptional(insert, 5, height);
    bindOptional(insert, 6, surfaceHeight);
    insert.bind(7, updatedAt);
    insert.bind(8, sid);
    insert.exec();
  }
  store.appliedPayloads[sid] = payload;
}

QCoro::Task<> pushCameraElevationToUserData(CameraElevationRecord record) {
  co_await pushCameraElevationToUserData(cameraElevationStore(), std::move(record),
                                         applicationCameraElevationSyncServices());
}

QCoro::Task<> pushCameraElevationToUserData(std::shared_ptr<CameraElevationStore> store, CameraElevationRecord record,
                                            CameraElevationSyncServices services) {
  if (!services.signedInUserId || !services.signedInUserId() || !services.saveItem) co_return;
  if (record.updatedAt == 0) record.updatedAt = nowMs();
  std::string payload = cameraElevationPayload(record);
  if (store) store->appliedPayloads[record.sid] = payload;
  co_await services.saveItem(std::move(payload), record.sid);
}

QCoro::Task<> reconcileCameraElevations(std::shared_ptr<CameraElevationStore> store,
                                     CameraElevationSyncServices services) {
  try {
    UserDataStore* userData = co_await services.userDataStore();
    store->dirty = false;
    const std::vector<CameraElevationRecord> localOnly = pullCameraElevationsFromUserData(*store, *userData);
    for (const CameraElevationRecord& record : localOnly) {
      co_await pushCameraElevationToUserData(store, record, services);
    }
  } catch (...) {
    store->dirty = true;
    throw;
  }
}

}  // namespace orvane::user_data
