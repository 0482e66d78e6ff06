/*
 * Keeps copies of online markers in an SQLite file and answers box and name queries from it. The
 * database is opened by the first call that needs it, which also adds lacking columns and indexes,
 * and the connection is then kept. Writing binds a marker to numbered parameters, while reading
 * finds the columns by name, so the order in which a file got its columns does not matter. The
 * query for model markers builds on the box query and turns rows that have a model or a size into
 * scene markers.
 */
#include "user_data/offline_markers/offline_marker_store.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "common/format/value_readers.h"
#include "common/markers/scene_model_marker.h"
#include "platform/core/app_directories.h"
#include "platform/core/log.h"
#include "platform/core/private_database_files.h"

namespace orvane::user_data {
namespace {

// The ratings column is left out here, so a new file gets it from kAddedColumns as well. On a file
// that has the table already this statement changes nothing.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS markers ("
    "objectId TEXT PRIMARY KEY, name TEXT, lat REAL, lng REAL, iconID INTEGER, widthMeters REAL, "
    "heightMeters REAL, heightAboveMeters REAL, fromSeaLevel INTEGER, radiusMeters REAL, model TEXT, "
    "modelId TEXT, modelMd5 TEXT, modelImported INTEGER, modelRotate REAL, updatedAt TEXT);";

// Columns that later versions added; on a file that has one already the
// statement fails, which is what tells them apart.
constexpr const char* kAddedColumns[] = {
    "ALTER TABLE markers ADD COLUMN widthMeters REAL;",      "ALTER TABLE markers ADD COLUMN modelMd5 TEXT;",
    "ALTER TABLE markers ADD COLUMN modelImported INTEGER;", "ALTER TABLE markers ADD COLUMN modelRotate REAL;",
    "ALTER TABLE markers ADD COLUMN ratings TEXT;",
};

constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS idx_markers_lat ON markers(lat);",
    "CREATE INDEX IF NOT EXISTS idx_markers_lng ON markers(lng);",
    "CREATE INDEX IF NOT EXISTS idx_markers_name ON markers(name COLLATE NOCASE);",
};

// The order of the column list is the order of the indexes in bindMarker, so a new column has to
// be added in both. On a known objectId each other column is overwritten, and a value that is
// unset in the new marker clears the stored one.
constexpr const char* kUpsert =
    "INSERT INTO markers (objectId, name, lat, lng, iconID, widthMeters, heightMeters, heightAboveMeters, "
    "fromSeaLevel, radiusMeters, model, modelId, modelMd5, modelImported, modelRotate, updatedAt, ratings) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT(objectId) DO UPDATE SET name = excluded.name, lat = excluded.lat, lng = excluded.lng, "
    "iconID = excluded.iconID, widthMeters = excluded.widthMeters, heightMeters = excluded.heightMeters, "
    "heightAboveMeters = excluded.heightAboveMeters, fromSeaLevel = excluded.fromSeaLevel, "
    "radiusMeters = excluded.radiusMeters, model = excluded.model, modelId = excluded.modelId, "
    "modelMd5 = excluded.modelMd5, modelImported = excluded.modelImported, modelRotate = excluded.modelRotate, "
    "updatedAt = excluded.updatedAt, ratings = excluded.ratings;";

bool isNumber(const SQLite::Column& column) { return column.isInteger() || column.isFloat(); }

// SQLite reads a null as 0 when asked for a number; the check keeps an unset length apart from a
// real 0.
std::optional<double> optionalDouble(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return column.getDouble();
}

// Keeps null apart from an empty text, which a plain read would not.
std::optional<std::string> optionalText(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return column.getString();
}

bool storedOne(const SQLite::Column& column) { return isNumber(column) && column.getDouble() == 1; }

// A field that is no whole number, or is too large for an int, becomes 0 instead of being left
// out, so the later ratings keep their positions: "3, x,,5" reads as 3, 0, 0, 5.
std::vector<int> ratingsFromText(const SQLite::Column& column) {
  std::vector<int> ratings;
  if (column.isNull()) return ratings;
  const std::string text = column.getString();
  // Without this return an empty text would go through the loop once and give a single 0.
  if (text.empty()) return ratings;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view field = base::trimmedText(
        std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    ratings.push_back(error == std::errc() && end == field.data() + field.size() && !field.empty() ? value : 0);
    if (comma == std::string::npos) break;
    // After a trailing comma this equals the length of the text, which substr accepts; the empty
    // last field then adds a 0.
    start = comma + 1;
  }
  return ratings;
}

// The ratings column: the values joined with ","; none when every value is 0.
std::optional<std::string> ratingsText(const std::vector<int>& ratings) {
  // This also holds for an empty list. Both are stored as null and read back as an empty list, so
  // a list of zeros loses its length, while 4, 0, 2 is stored as "4,0,2".
  if (std::all_of(ratings.begin(), ratings.end(), [](int value) { return value == 0; })) return std::nullopt;
  std::string text;
  for (const int value : ratings) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  return text;
}

// The bind call without a value binds null, so an unset optional ends up as a null column and not
// as 0 or an empty text.
template <typename T>
void bindOptional(SQLite::Statement& statement, int index, const std::optional<T>& value) {
  if (value) {
    statement.bind(index, *value);
  } else {
    statement.bind(index);
  }
}

// The numbers are the positions of the question marks in kUpsert, counted from 1.
void bindMarker(SQLite::Statement& statement, const common::OnlineMarker& marker) {
  statement.bind(1, marker.objectId);
  statement.bind(2, marker.name);
  statement.bind(3, marker.latitude);
  statement.bind(4, marker.longitude);
  statement.bind(5, marker.iconId);
  bindOptional(statement, 6, marker.width);
  bindOptional(statement, 7, marker.height);
  bindOptional(statement, 8, marker.heightAboveGround);
  statement.bind(9, marker.fromSeaLevel ? 1 : 0);
  statement.bind(10, marker.radius);
  bindOptional(statement, 11, marker.model);
  bindOptional(statement, 12, marker.modelId);
  bindOptional(statement, 13, marker.modelMd5);
  // Three states are kept: unset is stored as null, false as 0 and true as 1. markerFromRow reads
  // them back the same way.
  bindOptional(statement, 14, marker.modelImported ? std::optional<int>(*marker.modelImported ? 1 : 0) : std::nullopt);
  bindOptional(statement, 15, marker.modelRotation);
  if (marker.updatedAt) {
    // The backend's times carry milliseconds; the text keeps exactly those.
    const base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(marker.updatedAt->millisecondsSinceEpoch(),
                                                                           marker.updatedAt->isUtc());
    statement.bind(16, time.toIso8601String());
  } else {
    statement.bind(16);
  }
  bindOptional(statement, 17, ratingsText(marker.ratings));
}

// Where each column stands in a statement's rows: looked up once, not per row.
struct MarkerColumns {
  // getColumnIndex throws for a name the statement does not return, so the query has to select all
  // of these columns, as SELECT * does once the added columns exist.
  explicit MarkerColumns(SQLite::Statement& statement)
      : objectId(statement.getColumnIndex("objectId")),
        name(statement.getColumnIndex("name")),
        lat(statement.getColumnIndex("lat")),
        lng(statement.getColumnIndex("lng")),
        iconID(statement.getColumnIndex("iconID")),
        widthMeters(statement.getColumnIndex("widthMeters")),
        heightMeters(statement.getColumnIndex("heightMeters")),
        heightAboveMeters(statement.getColumnIndex("heightAboveMeters")),
        fromSeaLevel(statement.getColumnIndex("fromSeaLevel")),
        radiusMeters(statement.getColumnIndex("radiusMeters")),
        model(statement.getColumnIndex("model")),
        modelId(statement.getColumnIndex("modelId")),
        modelMd5(statement.getColumnIndex("modelMd5")),
        modelImported(statement.getColumnIndex("modelImported")),
        modelRotate(statement.getColumnIndex("modelRotate")),
        updatedAt(statement.getColumnIndex("updatedAt")),
        ratings(statement.getColumnIndex("ratings")) {}
  int objectId;
  int name;
  int lat;
  int lng;
  int iconID;
  int widthMeters;
  int heightMeters;
  int heightAboveMeters;
  int fromSeaLevel;
  int radiusMeters;
  int model;
  int modelId;
  int modelMd5;
  int modelImported;
  int modelRotate;
  int updatedAt;
  int ratings;
};

// The statement must stand on a row, and the positions must have been taken from a statement with
// the same columns.
common::OnlineMarker markerFromRow(SQLite::Statement& row, const MarkerColumns& at) {
  common::OnlineMarker marker;
  marker.objectId = row.getColumn(at.objectId).getString();
  marker.name = row.getColumn(at.name).getString();
  marker.latitude = row.getColumn(at.lat).getDouble();
  marker.longitude = row.getColumn(at.lng).getDouble();
  marker.iconId = row.getColumn(at.iconID).getInt();
  marker.width = optionalDouble(row.getColumn(at.widthMeters));
  marker.height = optionalDouble(row.getColumn(at.heightMeters));
  marker.heightAboveGround = optionalDouble(row.getColumn(at.heightAboveMeters));
  marker.fromSeaLevel = storedOne(row.getColumn(at.fromSeaLevel));
  const SQLite::Column radius = row.getColumn(at.radiusMeters);
  // A row without a radius gets 50 metres, so a null is not read as a radius of 0.
  marker.radius = radius.isNull() ? 50 : radius.getDouble();
  marker.model = optionalText(row.getColumn(at.model));
  marker.modelId = optionalText(row.getColumn(at.modelId));
  marker.modelMd5 = optionalText(row.getColumn(at.modelMd5));
  const SQLite::Column imported = row.getColumn(at.modelImported);
  // A null leaves the field unset, which is not the same as false.
  if (!imported.isNull()) marker.modelImported = storedOne(imported);
  marker.modelRotation = optionalDouble(row.getColumn(at.modelRotate));
  if (const auto time = optionalText(row.getColumn(at.updatedAt))) marker.updatedAt = common::tryParseDateTime(*time);
  marker.ratings = ratingsFromText(row.getColumn(at.ratings));
  // The table has no column for this, so each stored marker counts as active.
  marker.active = true;
  return marker;
}

// The column names are known as soon as the statement is prepared, so the positions can be looked
// up before the first step and even when no row follows.
std::vector<common::OnlineMarker> readRows(SQLite::Statement& query) {
  std::vector<common::OnlineMarker> markers;
  const MarkerColumns columns(query);
  while (query.executeStep()) markers.push_back(markerFromRow(query, columns));
  return markers;
}

// Both ends belong to the range: 200 and 299 are travel icons, 199 and 300 are not.
bool isTravelIcon(int iconId) { return iconId >= 200 && iconId <= 299; }

}  // namespace

namespace {
std::unique_ptr<OfflineMarkerStore>& instanceSlot() {
  static std::unique_ptr<OfflineMarkerStore> store;
  return store;
}
}  // namespace

OfflineMarkerStore& OfflineMarkerStore::instance() {
  auto& store = instanceSlot();
  if (!store) store = std::make_unique<OfflineMarkerStore>(platform::userDataSubdirectory({"offline"}) / "markers.db");
  return *store;
}

// Destroys the store together with its connection, so references obtained from instance() before
// this call must not be used again. The next instance() builds a new store.
void OfflineMarkerStore::forgetInstanceForTesting() { instanceSlot().reset(); }

// Only keeps the path; the file is not touched until a method needs the database.
OfflineMarkerStore::OfflineMarkerStore(std::filesystem::path file) : file_(std::move(file)) {}

OfflineMarkerStore::~OfflineMarkerStore() = default;

// The connection is stored in connection_ only after each step has succeeded. When one throws, the
// local connection is closed and the next call starts again from the beginning.
SQLite::Database& OfflineMarkerStore::openOfflineMarkerDatabase() {
  if (connection_) return *connection_;
  // SQLite creates a missing file but not a missing directory, so this has to come before the
  // open.
  platform::ensurePrivateDirectory(file_.parent_path());
  platform::restrictDatabaseFileModes(file_, "[offline markers]");
  auto connection = std::make_unique<SQLite::Database>(file_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  connection->exec(kCreateTable);
  for (const char* statement : kAddedColumns) {
    // Each statement has its own try, so that a column which exists already does not keep the
    // following ones from being added.
    try {
      connection->exec(statement);
    } catch (const SQLite::Exception&) {
      // The column is there already.
    }
  }
  for (const char* statement : kIndexes) connection->exec(statement);
  // The file SQLite made.
  platform::restrictDatabaseFileModes(file_, "[offline markers]");
  connection_ = std::move(connection);
  return *connection_;
}

// Markers exactly on an edge of the box are included. No order is requested, so when more rows
// match than the limit allows, the caller cannot count on which ones it gets.
std::vector<common::OnlineMarker> OfflineMarkerStore::queryOfflineMarkersInBox(const common::GeoBox& box, int limit) {
  SQLite::Statement query(openOfflineMarkerDatabase(),
                          "SELECT * FROM markers WHERE lat BETWEEN ? AND ? AND lng BETWEEN ? AND ? LIMIT ?;");
  query.bind(1, box.south);
  query.bind(2, box.north);
  query.bind(3, box.west);
  query.bind(4, box.east);
  query.bind(5, limit);
  return readRows(query);
}

std::vector<common::OnlineMarker> OfflineMarkerStore::searchOfflineMarkersByName(const std::string& query) {
  const std::string trimmed(base::trimmedText(query));
  // The length is counted in UTF-16 units and not in bytes, so a lone "é", two bytes in UTF-8, is
  // still too short to search for.
  if (base::utf16Length(trimmed) < 2) return {};
  std::string pattern = "%";
  for (const char c : trimmed) {
    // Both characters are wildcards of LIKE. They are dropped, not escaped, so "a_b" searches with
    // the pattern "%ab%".
    if (c != '%' && c != '_') pattern += c;
  }
  pattern += '%';
  SQLite::Statement search(openOfflineMarkerDatabase(),
                           "SELECT * FROM markers WHERE name LIKE ? COLLATE NOCASE LIMIT ?;");
  search.bind(1, pattern);
  search.bind(2, kOfflineNameSearchLimit);
  return readRows(search);
}

// The batch runs in one transaction with one prepared statement, so an error in a row undoes the
// rows before it. Markers without an objectId are skipped and not counted; an objectId that occurs
// twice counts twice, and the later values stay.
int OfflineMarkerStore::upsertOfflineMarkers(const std::vector<common::OnlineMarker>& markers) {
  // Returns before the database is opened, so an empty batch does not create the file.
  if (markers.empty()) return 0;
  SQLite::Database& database = openOfflineMarkerDatabase();
  // Held by a pointer so that it can be destroyed before the rollback, while the function is still
  // running.
  auto statement = std::make_unique<SQLite::Statement>(database, kUpsert);
  database.exec("BEGIN TRANSACTION;");
  int written = 0;
  try {
    for (const common::OnlineMarker& marker : markers) {
      if (marker.objectId.empty()) continue;
      // A statement that has run must be reset before it accepts new values.
      statement->reset();
      statement->clearBindings();
      bindMarker(*statement, marker);
      statement->exec();
      ++written;
    }
    database.exec("COMMIT;");
  } catch (const std::exception& error) {
    platform::logLine("[markers] offline marker batch rolled back after " + std::to_string(written) +
                      " rows: " + error.what());
    // Finalises the statement first, so that no unfinished write is pending on the connection when
    // the transaction is undone.
    statement.reset();
    database.exec("ROLLBACK;");
    return written;
  }
  return written;
}

// The limit applies to the rows read from the box, before the filters below, so fewer models than
// that can come back.
std::vector<common::OnlineModelMarker> OfflineMarkerStore::loadOfflineModelMarkers(const common::GeoBox& box) {
  std::vector<common::OnlineModelMarker> models;
  for (const common::OnlineMarker& marker : queryOfflineMarkersInBox(box, kOfflineModelMarkerLimit)) {
    const bool hasModel = marker.modelId && !marker.modelId->empty();
    // NaN compares false: a size that is not a number is no size.
    const bool hasSize = marker.width.value_or(0) > 0 || marker.height.value_or(0) > 0;
    // Either one is enough: a marker without a modelId but with a width of 4 is kept.
    if (!hasModel && !hasSize) continue;
    // Travel icons are left out even when they have a model or a size.
    if (isTravelIcon(marker.iconId)) continue;
    // The fields set below replace whatever the conversion put there.
    common::OnlineModelMarker model = common::sceneModelMarker(marker);
    // The stored copies stand in the scene, placed as version 1.
    model.modelVersion = 1;
    model.showInScene = true;
    model.showName = false;
    model.active = true;
    models.push_back(std::move(model));
  }
  return models;
}

// Looks up the columns on each call, which suits a single row; readRows does it once for a whole
// result.
common::OnlineMarker offlineMarkerFromRow(SQLite::Statement& row) { return markerFromRow(row, MarkerColumns(row)); }

}  // namespace orvane::user_data
