/*
 * Keeps saved ground elevations in a SQLite table and answers which of them applies at a point. An
 * opening runs in the background: it sets up the file, brings its table to the current form in one
 * transaction and hands back a store, which then listens for user-data changes. One shared state
 * record makes concurrent callers wait for a single opening. Lookups and deletions share the same
 * coordinate box and then keep the rows whose radius reaches the point, while a save matches exact
 * coordinates. Database errors are logged and turned into empty results in the lookup of the
 * nearest row, the save and the deletion, but pass through the listing.
 */
#include "user_data/camera_elevation/camera_elevation_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text_trim.h"
#include "common/geo/geodesy.h"

#include "common/format/value_readers.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/private_database_files.h"
#include "user_data/sync/user_data_change_notifier.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// Rows of older editions get short sids when the table is migrated; rows
// saved now get the long ones the user data makes.
constexpr std::size_t kMigratedSidLength = 12;
constexpr std::size_t kSidLength = 24;
// Half the side of the lookup box. In latitude 0.001 degrees is about 111 metres; in longitude it
// shrinks towards the poles, to about 56 metres at 60 degrees.
constexpr double kLookupDegrees = 0.001;
// Applied by SQL before the distance check, so rows in the box count towards it even when their
// radius does not reach the point.
constexpr int kLookupRowLimit = 80;

// The application's store and its one opening.
struct ApplicationStore {
  std::shared_ptr<CameraElevationStore> store;
  // Moves from notOpened to opening, then to opened or failed. Only the reset for tests leads back
  // to notOpened.
  enum class Stage { notOpened, opening, opened, failed } stage = Stage::notOpened;
  std::vector<platform::Completer<std::shared_ptr<CameraElevationStore>>> waiters;
};

ApplicationStore& applicationStore() {
  static ApplicationStore application;
  return application;
}

// The null check has to come first, because SQLite reads a NULL column as 0.0, which would pass
// for a real height of zero.
std::optional<double> optionalColumn(SQLite::Statement& query, int column) {
  if (query.getColumn(column).isNull()) return std::nullopt;
  return query.getColumn(column).getDouble();
}

void bindOptional(SQLite::Statement& statement, int index, std::optional<double> value) {
  if (value) {
    statement.bind(index, *value);
  } else {
    // Binding an index without a value stores NULL, so saving a spot again without a height clears
    // the height it had.
    statement.bind(index);
  }
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The lookup box around a point: the rows of at most 0.001 degrees either way,
// the most recently updated first.
void bindLookupBox(SQLite::Statement& query, const common::GeoPoint& point) {
  // The order of the five values must match the placeholders of both queries that use this:
  // latitude low and high, longitude low and high, row limit. For latitude 50 and longitude 14 the
  // box runs from 49.999 to 50.001 and from 13.999 to 14.001.
  query.bind(1, point.latitude - kLookupDegrees);
  query.bind(2, point.latitude + kLookupDegrees);
  query.bind(3, point.longitude - kLookupDegrees);
  query.bind(4, point.longitude + kLookupDegrees);
  query.bind(5, kLookupRowLimit);
}

}  // namespace

// The ordered JSON keeps the order of insertion, so equal records give equal text; appliedPayloads
// holds such texts by sid. The sid itself is not part of the payload.
std::string cameraElevationPayload(const CameraElevationRecord& record) {
  nlohmann::ordered_json item{
      {"lat", record.lat}, {"lng", record.lng}, {"elevation", record.elevation}, {"radius", record.radius}};
  if (record.height) item["height"] = *record.height;
  if (record.surfaceHeight) item["surfaceHeight"] = *record.surfaceHeight;
  item["updatedAt"] = record.updatedAt;
  return item.dump();
}

CameraElevationStore::CameraElevationStore(std::unique_ptr<SQLite::Database> connection)
    : connection_(std::move(connection)) {}

// Defined here because the header only forward-declares SQLite::Database, and destroying the
// unique_ptr needs the complete type.
CameraElevationStore::~CameraElevationStore() = default;

void CameraElevationStore::markCameraElevationsDirty(const std::set<OrvaneUserDataKind>& kinds) {
  // Only ever sets the flag; a change of other kinds leaves a flag that is already set as it is.
  if (kinds.contains(OrvaneUserDataKind::cameraElevation)) dirty = true;
}

void CameraElevationStore::followUserDataChanges(UserDataChangeNotifier& changes) {
  // The callback holds the store's address and a reference to the notifier. The store can be
  // neither copied nor moved, so its address stays valid while the handle, one of its members,
  // keeps the listener.
  changesListener_ = changes.addListener([this, &changes] { markCameraElevationsDirty(changes.changedKinds()); });
}

std::filesystem::path cameraElevationDatabasePath() {
  return platform::supportDirectory() / "user_data" / "camera" / "home_map_camera.db";
}

void migrateCameraElevationTable(SQLite::Database& connection) {
  // All or nothing: a file refused half-way keeps what it held.
  SQLite::Transaction transaction(connection);
  // surfaceHeight is not in this statement, so even a new file gets that column from the loop
  // below, while sid and height are then found to exist.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS camera_elevations (id INTEGER PRIMARY KEY AUTOINCREMENT, lat REAL NOT NULL, "
      "lng REAL NOT NULL, elevation REAL NOT NULL, radius REAL NOT NULL, height REAL, updatedAt INTEGER NOT NULL, "
      "sid TEXT);");
  connection.exec("CREATE INDEX IF NOT EXISTS camera_elevations_lat_lng ON camera_elevations (lat, lng);");
  // Files of older editions lack some of these; on a current file each fails
  // because the column exists, which is what it should find.
  for (const char* column : {"ALTER TABLE camera_elevations ADD COLUMN sid TEXT;",
                             "ALTER TABLE camera_elevations ADD COLUMN height REAL;",
                             "ALTER TABLE camera_elevations ADD COLUMN surfaceHeight REAL;"}) {
    // Each column has its own try, so one that exists does not keep the next from being added.
    // SQLite reports this case only as a general error, hence the look at the message text. Other
    // failures are logged and the loop goes on; if sid is still missing, the SELECT below throws.
    try {
      connection.exec(column);
    } catch (const SQLite::Exception& error) {
      const std::string_view message = error.what();
      if (message.find("duplicate column") == std::string_view::npos) {
        platform::logLine(std::string("[camera elevations] column not added: ") + error.what());
      }
    }
  }
  // A table this app made keys its rows by id; a file from elsewhere may hold
  // rows whose id is missing or shared, which could never get a sid of their
  // own (nor be synced or deleted), so such a file is refused.
  std::vector<std::int64_t> withoutSid;
  // The ids are collected first and the rows updated afterwards, so the table does not change
  // under the running query.
  SQLite::Statement missing(connection, "SELECT id FROM camera_elevations WHERE sid IS NULL OR sid = '';");
  while (missing.executeStep()) {
    const SQLite::Column id = missing.getColumn(0);
    if (id.isNull()) throw SQLite::Exception("a row without a sid has no id", SQLITE_CONSTRAINT);
    if (!id.isInteger()) {
      throw SQLite::Exception("a row without a sid has the id \"" + id.getString() + "\", not a whole number",
                              SQLITE_CONSTRAINT);
    }
    withoutSid.push_back(id.getInt64());
  }
  if (!withoutSid.empty()) {
    SQLite::Statement assign(
        connection, "UPDATE camera_elevations SET sid = ? WHERE id = ? AND (sid IS NULL OR sid = '');");
    for (const std::int64_t id : withoutSid) {
      assign.bind(1, common::randomShortId(kMigratedSidLength));
      assign.bind(2, id);
      // The number of changed rows reveals shared ids: if two rows without a sid both have id 7,
      // the first update changes 2 rows, not 1. The throw leaves the transaction uncommitted,
      // which undoes the sids assigned so far.
      if (assign.exec() != 1) {
        throw SQLite::Exception("rows without a sid share the id " + std::to_string(id), SQLITE_CONSTRAINT);
      }
      // SQLite refuses new values on a statement that has run until it is reset.
      assign.reset();
    }
  }
  // Has to follow the filling, since several empty sids would break uniqueness. Rows that already
  // share a sid make this throw, and the whole migration is rolled back.
  connection.exec("CREATE UNIQUE INDEX IF NOT EXISTS camera_elevations_sid ON camera_elevations (sid);");
  transaction.commit();
}

std::shared_ptr<CameraElevationStore> openCameraElevationStoreAt(const std::filesystem::path& path) {
  try {
    platform::ensurePrivateDirectory(path.parent_path());
    platform::restrictDatabaseFileModes(path, "[camera elevations]");
    auto connection =
        std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // The file may come from elsewhere (a backup, another edition): its
    // views and triggers must not run functions with side effects.
    connection->exec("PRAGMA trusted_schema=OFF;");
    // SQLite cannot switch to write-ahead mode inside a transaction, so this comes before the
    // migration opens one.
    connection->exec("PRAGMA journal_mode=WAL;");
    migrateCameraElevationTable(*connection);
    // The file SQLite made and its log and index.
    platform::restrictDatabaseFileModes(path, "[camera elevations]");
    return std::make_shared<CameraElevationStore>(std::move(connection));
  } catch (const std::exception& error) {
    platform::logLine("[camera elevations] cannot open " + path.string() + ": " + error.what());
    return nullptr;
  }
}

QCoro::Task<std::shared_ptr<CameraElevationStore>> createCameraElevationStore() {
  const std::filesystem::path path = cameraElevationDatabasePath();
  // The path is captured by value, so the background work does not depend on this coroutine's
  // frame. The listener is attached only after the store has come back.
  auto opening = platform::runInBackground([path] { return openCameraElevationStoreAt(path); });
  std::shared_ptr<CameraElevationStore> store = co_await std::move(opening);
  if (!store) co_return std::shared_ptr<CameraElevationStore>{};
  // Items of kind cameraElevation that a sync brings in must be applied to
  // the rows before the next lookup.
  store->followUserDataChanges(userDataSyncService().changes());
  co_return store;
}

QCoro::Task<std::shared_ptr<CameraElevationStore>> openCameraElevationStore() {
  ApplicationStore& application = applicationStore();
  switch (application.stage) {
    case ApplicationStore::Stage::opened:
      // A copy: QCoro's task takes an lvalue given to co_return by moving
      // from it, which would empty the application's store.
      co_return std::shared_ptr<CameraElevationStore>(application.store);
    case ApplicationStore::Stage::failed:
      co_return std::shared_ptr<CameraElevationStore>{};
    case ApplicationStore::Stage::opening: {
      platform::Completer<std::shared_ptr<CameraElevationStore>> waiter;
      // The caller that started the opening completes this at its end, with the same store or with
      // none after a failure.
      application.waiters.push_back(waiter);
      co_return co_await waiter;
    }
    case ApplicationStore::Stage::notOpened:
      break;
  }
  // Set before the first suspension, so a call that arrives during the opening joins the waiters
  // and does not open the file a second time.
  application.stage = ApplicationStore::Stage::opening;
  std::shared_ptr<CameraElevationStore> store = co_await createCameraElevationStore();
  application.store = store;
  application.stage = store ? ApplicationStore::Stage::opened : ApplicationStore::Stage::failed;
  // Store and stage are already final here, so a waiter that calls in again gets the finished
  // result. Taking the list out first keeps the loop apart from later changes to it.
  for (const auto& waiter : std::exchange(application.waiters, {})) waiter.complete(store);
  co_return store;
}

std::shared_ptr<CameraElevationStore> cameraElevationStore() { return applicationStore().store; }

void closeCameraElevationStoreForTesting() {
  ApplicationStore& application = applicationStore();
  // An opening in flight still writes its store and stage when it ends, which would overwrite a
  // reset made now.
  if (application.stage == ApplicationStore::Stage::opening) return;
  application.store.reset();
  application.stage = ApplicationStore::Stage::notOpened;
}

std::vector<CameraElevationMatch> listCameraElevationsNear(CameraElevationStore& store,
                                                           const common::GeoPoint& point) {
  SQLite::Statement query(store.connection(),
                          "SELECT lat, lng, elevation, radius, height, surfaceHeight FROM camera_elevations "
                          "WHERE lat BETWEEN ? AND ? AND lng BETWEEN ? AND ? ORDER BY updatedAt DESC LIMIT ?;");
  bindLookupBox(query, point);
  std::vector<CameraElevationMatch> found;
  while (query.executeStep()) {
    const common::GeoPoint at{query.getColumn(0).getDouble(), query.getColumn(1).getDouble()};
    CameraElevationMatch match{.elevation = query.getColumn(2).getDouble(),
                               .radius = query.getColumn(3).getDouble(),
                               .distance = common::haversineDistanceMeters(point, at),
                               .height = optionalColumn(query, 4),
                               .surfaceHeight = optionalColumn(query, 5)};
    // The box is only a coarse filter that the index on lat and lng can serve; this decides. With
    // a radius of 50 metres a row 40 metres away is kept and one 60 metres away is dropped; the
    // limit itself counts as inside.
    if (match.distance <= match.radius) found.push_back(match);
  }
  return found;
}

std::optional<CameraElevationMatch> findCameraElevation(CameraElevationStore& store,
                                                               const common::GeoPoint& point) {
  try {
    const std::vector<CameraElevationMatch> found = listCameraElevationsNear(store, point);
    // The rows come newest first, so the first of equal distances is the newer.
    const auto nearest = std::min_element(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return a.distance < b.distance;
    });
    // For an empty list min_element gives end(), which must not be dereferenced.
    if (nearest == found.end()) return std::nullopt;
    return *nearest;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[camera elevations] lookup failed: ") + error.what());
    return std::nullopt;
  }
}

std::optional<std::string> upsertCameraElevation(CameraElevationStore& store, const common::GeoPoint& point,
                                                 double elevation, double radius, std::optional<double> height,
                                                 std::optional<double> surfaceHeight) {
  try {
    SQLite::Database& db = store.connection();
    // Coordinates are compared for exact equality, which works because SQLite stores a double
    // unchanged. Saving twice at 50.0, 14.0 leaves one row with the second values, while a save at
    // 50.00001, 14.0 adds another row, even if the first one's radius covers it.
    SQLite::Statement existing(
        db, "SELECT sid FROM camera_elevations WHERE lat = ? AND lng = ? AND sid IS NOT NULL LIMIT 1;");
    existing.bind(1, point.latitude);
    existing.bind(2, point.longitude);
    const std::int64_t updatedAt = nowMs();
    if (existing.executeStep()) {
      const std::string sid = existing.getColumn(0).getString();
      SQLite::Statement update(db,
                               "UPDATE camera_elevations SET elevation = ?, radius = ?, height = ?, "
                               "surfaceHeight = ?, updatedAt = ? WHERE sid = ?;");
      update.bind(1, elevation);
      update.bind(2, radius);
      bindOptional(update, 3, height);
      bindOptional(update, 4, surfaceHeight);
      update.bind(5, updatedAt);
      update.bind(6, sid);
      update.exec();
      return sid;
    }
    // Should the new sid already exist, the unique index makes the insert fail and the function
    // returns none.
    const std::string sid = common::randomShortId(kSidLength);
    SQLite::Statement insert(db,
                             "INSERT INTO camera_elevations (lat, lng, elevation, radius, height, surfaceHeight, "
                             "updatedAt, sid) VALUES (?, ?, ?, ?, ?, ?, ?, ?);");
    insert.bind(1, point.latitude);
    insert.bind(2, point.longitude);
    insert.bind(3, elevation);
    insert.bind(4, radius);
    bindOptional(insert, 5, height);
    bindOptional(insert, 6, surfaceHeight);
    insert.bind(7, updatedAt);
    insert.bind(8, sid);
    insert.exec();
    return sid;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[camera elevations] save failed: ") + error.what());
    return std::nullopt;
  }
}

std::vector<std::string> pruneCameraElevationsAt(CameraElevationStore& store, const common::GeoPoint& point) {
  try {
    SQLite::Database& db = store.connection();
    SQLite::Statement query(db,
                            "SELECT sid, lat, lng, radius FROM camera_elevations WHERE lat BETWEEN ? AND ? "
                            "AND lng BETWEEN ? AND ? ORDER BY updatedAt DESC LIMIT ?;");
    bindLookupBox(query, point);
    std::vector<std::string> sids;
    while (query.executeStep()) {
      // A row without a sid cannot be named in the DELETE or reported to the caller, so it stays.
      if (query.getColumn(0).isNull()) continue;
      const std::string sid{base::trimmedText(query.getColumn(0).getString())};
      const common::GeoPoint at{query.getColumn(1).getDouble(), query.getColumn(2).getDouble()};
      const bool covers = common::haversineDistanceMeters(point, at) <= query.getColumn(3).getDouble();
      if (covers && !sid.empty()) sids.push_back(sid);
    }
    if (sids.empty()) return sids;
    std::string sql = "DELETE FROM camera_elevations WHERE sid IN (";
    // Builds one placeholder for each sid, so three sids give "?, ?, ?". The query's limit keeps
    // this to at most 80, well below SQLite's bound on parameters.
    for (std::size_t i = 0; i < sids.size(); ++i) sql += i == 0 ? "?" : ", ?";
    sql += ");";
    SQLite::Statement remove(db, sql);
    // SQLite counts parameters from 1, the vector from 0.
    for (std::size_t i = 0; i < sids.size(); ++i) remove.bind(static_cast<int>(i + 1), sids[i]);
    remove.exec();
    return sids;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[camera elevations] delete failed: ") + error.what());
    return {};
  }
}

}  // namespace orvane::user_data
