/*
 * Checks the SQLite file of offline markers: its creation and upgrade, batch writes, and reads by
 * box, by name and as model markers for the scene. Constructing an OfflineMarkerStore touches no
 * file; the first call that needs the database opens it. Tests write through upsertOfflineMarkers
 * and read back through the queries, while the helpers storedColumn, columnNames and writeRow use
 * a connection of their own to see or place raw column values. Those helpers therefore need a file
 * that the store, or the test, has already made.
 */
#include "user_data/offline_markers/offline_marker_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/test_isolation.h"

namespace orvane::user_data {
namespace {

using common::GeoBox;
using common::OnlineMarker;

// Tests that expect no file, or a fresh one, rely on testHome() being a new folder for each test.
std::filesystem::path storeFile() { return orvane::testing::testHome() / "offline" / "markers.db"; }

// Sets the four basic fields and leaves the rest at the defaults of OnlineMarker, which several
// tests need for absent sizes, model and time.
OnlineMarker marker(std::string id, std::string name, double latitude, double longitude) {
  OnlineMarker out;
  out.objectId = std::move(id);
  out.name = std::move(name);
  out.latitude = latitude;
  out.longitude = longitude;
  return out;
}

// Gives the optional fields values that a default could not imitate: a radius of 75 instead of 50,
// modelImported false instead of absent, and a 0 between two ratings.
OnlineMarker fullMarker() {
  OnlineMarker out = marker("m1", "Lighthouse", 46.5, 7.25);
  out.iconId = 42;
  out.width = 3.5;
  out.height = 28;
  out.heightAboveGround = 112.25;
  out.fromSeaLevel = true;
  out.radius = 75;
  out.model = "box 1 2 3";
  out.modelId = "mod7";
  out.modelMd5 = "abc123";
  out.modelImported = false;
  out.modelRotation = 33.5;
  out.updatedAt = base::DateTime::utc(2024, 5, 1, 10, 20, 30, 456);
  out.ratings = {4, 0, 5};
  return out;
}

// The text of one column of the row of that objectId; "NULL" for NULL.
std::string storedColumn(const std::string& id, const std::string& column) {
  // SQLiteCpp opens read-only unless told otherwise, and a separate connection sees committed rows
  // only. So a value found here has really reached the file.
  SQLite::Database database(storeFile().string());
  // A column name cannot be bound as a parameter, so it is joined into the text; the id is bound.
  SQLite::Statement query(database, "SELECT " + column + " FROM markers WHERE objectId = ?;");
  query.bind(1, id);
  if (!query.executeStep()) return "<no row>";
  return query.getColumn(0).isNull() ? "NULL" : query.getColumn(0).getString();
}

std::vector<std::string> columnNames() {
  SQLite::Database database(storeFile().string());
  // Each row of table_info describes one column, in table order, with the name in field 1.
  SQLite::Statement query(database, "PRAGMA table_info(markers);");
  std::vector<std::string> names;
  while (query.executeStep()) names.push_back(query.getColumn(1).getString());
  return names;
}

void writeRow(const std::string& sql) {
  // Writing needs the explicit flag. Without OPEN_CREATE a missing file is an error, so the store
  // must have been opened first.
  SQLite::Database database(storeFile().string(), SQLite::OPEN_READWRITE);
  database.exec(sql);
}

TEST(OfflineMarkerStoreTest, ANewFileHasTheSeventeenColumnsAndTheThreeIndexes) {
  OfflineMarkerStore store(storeFile());
  store.openOfflineMarkerDatabase();
  EXPECT_EQ(columnNames(), (std::vector<std::string>{"objectId", "name", "lat", "lng", "iconID", "widthMeters",
                                                     "heightMeters", "heightAboveMeters", "fromSeaLevel",
                                                     "radiusMeters", "model", "modelId", "modelMd5", "modelImported",
                                                     "modelRotate", "updatedAt", "ratings"}));
  SQLite::Database database(storeFile().string());
  // The name filter leaves out the index that SQLite itself makes for a text primary key, whose
  // name starts with "sqlite_autoindex_".
  SQLite::Statement indexes(database, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%';");
  std::set<std::string> names;
  while (indexes.executeStep()) names.insert(indexes.getColumn(0).getString());
  EXPECT_EQ(names, (std::set<std::string>{"idx_markers_lat", "idx_markers_lng", "idx_markers_name"}));
}

TEST(OfflineMarkerStoreTest, AnOlderFileGainsTheMissingColumnsAndKeepsItsRows) {
  std::filesystem::create_directories(storeFile().parent_path());
  {
    // The inner block closes this connection before the store opens and alters the same file.
    SQLite::Database database(storeFile().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    database.exec(
        "CREATE TABLE markers (objectId TEXT PRIMARY KEY, name TEXT, lat REAL, lng REAL, iconID INTEGER, "
        "widthMeters REAL, heightMeters REAL, heightAboveMeters REAL, fromSeaLevel INTEGER, radiusMeters REAL, "
        "model TEXT, modelId TEXT, modelImported INTEGER, modelRotate REAL, updatedAt TEXT);");
    database.exec("INSERT INTO markers (objectId, name, lat, lng) VALUES ('old1', 'Old tower', 10, 20);");
    database.exec("INSERT INTO markers (objectId, name, lat, lng) VALUES ('old2', 'Old bridge', 11, 21);");
  }
  OfflineMarkerStore store(storeFile());
  const auto rows = store.queryOfflineMarkersInBox({0, 0, 50, 50}, 10);
  ASSERT_EQ(rows.size(), 2u);
  const std::vector<std::string> names = columnNames();
  ASSERT_EQ(names.size(), 17u);
  // SQLite appends added columns, so modelMd5 is at index 15 here but at 12 in a new file. The
  // position of a column thus depends on the age of the file, and code that reads rows has to go
  // by name.
  EXPECT_EQ(names[15], "modelMd5");
  EXPECT_EQ(names[16], "ratings");
  // Rows from before the upgrade hold NULL in the added columns, which reads as no digest and no
  // ratings.
  EXPECT_EQ(rows[0].modelMd5, std::nullopt);
  EXPECT_TRUE(rows[0].ratings.empty());
}

TEST(OfflineMarkerStoreTest, AnEmptyBatchWritesNothingAndMakesNoFile) {
  OfflineMarkerStore store(storeFile());
  EXPECT_EQ(store.upsertOfflineMarkers({}), 0);
  EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

TEST(OfflineMarkerStoreTest, AMarkerReadsBackAsItWasWritten) {
  OfflineMarkerStore store(storeFile());
  ASSERT_EQ(store.upsertOfflineMarkers({fullMarker()}), 1);
  // The 0 in the middle is kept, since the place of a rating in the list carries meaning.
  EXPECT_EQ(storedColumn("m1", "ratings"), "4,0,5");
  EXPECT_EQ(storedColumn("m1", "updatedAt"), "2024-05-01T10:20:30.456Z");
  // False is stored as 0, apart from NULL, which reads back as an absent value.
  EXPECT_EQ(storedColumn("m1", "modelImported"), "0");

  const auto rows = store.queryOfflineMarkersInBox({46, 7, 47, 8}, 10);
  ASSERT_EQ(rows.size(), 1u);
  const OnlineMarker& read = rows[0];
  const OnlineMarker written = fullMarker();
  EXPECT_EQ(read.objectId, written.objectId);
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.latitude, written.latitude);
  EXPECT_EQ(read.longitude, written.longitude);
  EXPECT_EQ(read.iconId, written.iconId);
  EXPECT_EQ(read.width, written.width);
  EXPECT_EQ(read.height, written.height);
  EXPECT_EQ(read.heightAboveGround, written.heightAboveGround);
  EXPECT_TRUE(read.fromSeaLevel);
  EXPECT_EQ(read.radius, 75);
  EXPECT_EQ(read.model, written.model);
  EXPECT_EQ(read.modelId, written.modelId);
  EXPECT_EQ(read.modelMd5, written.modelMd5);
  EXPECT_EQ(read.modelImported, false);
  EXPECT_EQ(read.modelRotation, written.modelRotation);
  ASSERT_TRUE(read.updatedAt);
  EXPECT_EQ(read.updatedAt->millisecondsSinceEpoch(), written.updatedAt->millisecondsSinceEpoch());
  EXPECT_EQ(read.ratings, (std::vector<int>{4, 0, 5}));
  // No column holds this field; a marker read from the file simply comes back active.
  EXPECT_TRUE(read.active);
}

TEST(OfflineMarkerStoreTest, AnUpsertReplacesTheStoredRowFieldByFieldNullsIncluded) {
  OfflineMarkerStore store(storeFile());
  ASSERT_EQ(store.upsertOfflineMarkers({fullMarker()}), 1);
  // Same id, but with the optional fields unset. An upsert that skipped absent values would leave
  // the old width, model and time in the row.
  OnlineMarker second = marker("m1", "Lighthouse (rebuilt)", 46.6, 7.3);
  second.ratings = {0, 0, 0, 0, 0, 0};
  ASSERT_EQ(store.upsertOfflineMarkers({second}), 1);

  const auto rows = store.queryOfflineMarkersInBox({46, 7, 47, 8}, 10);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Lighthouse (rebuilt)");
  EXPECT_EQ(rows[0].latitude, 46.6);
  EXPECT_EQ(rows[0].width, std::nullopt);
  EXPECT_EQ(rows[0].heightAboveGround, std::nullopt);
  EXPECT_FALSE(rows[0].fromSeaLevel);
  EXPECT_EQ(rows[0].radius, 50);
  EXPECT_EQ(rows[0].modelId, std::nullopt);
  EXPECT_EQ(rows[0].modelImported, std::nullopt);
  EXPECT_EQ(rows[0].updatedAt, std::nullopt);
  EXPECT_EQ(storedColumn("m1", "ratings"), "NULL") << "six ratings of 0 are stored as none";
  EXPECT_TRUE(rows[0].ratings.empty());
}

TEST(OfflineMarkerStoreTest, MarkersWithoutObjectIdAreNeverWritten) {
  OfflineMarkerStore store(storeFile());
  // The count covers written rows only: 1 of the 2 markers given.
  EXPECT_EQ(store.upsertOfflineMarkers({marker("", "No id", 1, 1), marker("a", "Alpha", 1, 1)}), 1);
  EXPECT_EQ(store.queryOfflineMarkersInBox({0, 0, 2, 2}, 10).size(), 1u);
}

TEST(OfflineMarkerStoreTest, AFailingRowRollsBackTheWholeBatch) {
  OfflineMarkerStore store(storeFile());
  store.openOfflineMarkerDatabase();
  // A trigger stands in for a row the database refuses (a full disk, a broken page).
  store.openOfflineMarkerDatabase().exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON markers WHEN NEW.objectId = 'bad' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  // The order matters: a and b are inserted and counted before "bad" fails, so the rollback has
  // two rows to undo.
  const int written =
      store.upsertOfflineMarkers({marker("a", "Alpha", 1, 1), marker("b", "Beta", 1, 1), marker("bad", "X", 1, 1)});
  // The return value does not say what remains in the file. A count below the batch size can mean
  // skipped markers without an id or, as here, a batch rolled back entirely.
  EXPECT_EQ(written, 2) << "the count reached before the failure";
  EXPECT_TRUE(store.queryOfflineMarkersInBox({0, 0, 2, 2}, 10).empty()) << "none of the batch's rows remain";
  // Would fail if the broken batch had left its transaction open, as SQLite does not nest a BEGIN.
  EXPECT_EQ(store.upsertOfflineMarkers({marker("c", "Gamma", 1, 1)}), 1) << "the store goes on working";
}

TEST(OfflineMarkerStoreTest, StoredValuesReadBackByTheirRules) {
  OfflineMarkerStore store(storeFile());
  store.openOfflineMarkerDatabase();
  struct Case {
    const char* id;
    const char* values;  // fromSeaLevel, modelImported, ratings, updatedAt, radiusMeters
    bool fromSeaLevel;
    std::optional<bool> modelImported;
    std::vector<int> ratings;
    bool hasTime;
    double radius;
  };
  // The flag fromSeaLevel is true for 1 alone, so 2 and NULL give false, while modelImported keeps
  // NULL as absent. In ' 7 ,x, 2' the spaces are trimmed and the unreadable x becomes 0, which
  // leaves 2 in third place. A time that cannot be parsed is dropped. A NULL radius becomes 50,
  // but a stored 0 stays 0.
  const Case cases[] = {
      {"one", "1, 1, ' 7 ,x, 2', '2024-01-02T03:04:05.000Z', 10", true, true, {7, 0, 2}, true, 10},
      {"two", "2, 0, '', 'yesterday', NULL", false, false, {}, false, 50},
      {"null", "NULL, NULL, NULL, NULL, 0", false, std::nullopt, {}, false, 0},
      {"float", "1.0, 1.0, '0,0,3', NULL, 5", true, true, {0, 0, 3}, false, 5},
  };
  // The rows are placed by raw SQL because values such as 'yesterday' or a flag of 2 could not be
  // written through an OnlineMarker.
  for (const Case& c : cases) {
    writeRow(std::string("INSERT INTO markers (objectId, name, lat, lng, fromSeaLevel, modelImported, ratings, "
                         "updatedAt, radiusMeters) VALUES ('") +
             c.id + "', NULL, NULL, NULL, " + c.values + ");");
  }
  std::vector<OnlineMarker> rows;
  // Rows and cases are paired by position below, so this relies on the plain table scan returning
  // rows in the order of insertion.
  SQLite::Statement all(store.openOfflineMarkerDatabase(), "SELECT * FROM markers;");
  while (all.executeStep()) rows.push_back(offlineMarkerFromRow(all));
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.id);
    EXPECT_EQ(rows[i].objectId, c.id);
    // NULL in the name and coordinates, and the icon column the INSERT leaves out, read as an
    // empty text and zeros.
    EXPECT_EQ(rows[i].name, "");
    EXPECT_EQ(rows[i].latitude, 0);
    EXPECT_EQ(rows[i].iconId, 0);
    EXPECT_EQ(rows[i].fromSeaLevel, c.fromSeaLevel);
    EXPECT_EQ(rows[i].modelImported, c.modelImported);
    EXPECT_EQ(rows[i].ratings, c.ratings);
    EXPECT_EQ(rows[i].updatedAt.has_value(), c.hasTime);
    EXPECT_EQ(rows[i].radius, c.radius);
  }
}

TEST(OfflineMarkerStoreTest, TheBoxQueryKeepsToTheBoxAndTheLimit) {
  OfflineMarkerStore store(storeFile());
  std::vector<OnlineMarker> batch;
  // Latitudes run from 10.0 to 10.9, so the first marker lies on the southern edge of the box
  // asked for below.
  for (int i = 0; i < 10; ++i) batch.push_back(marker("in" + std::to_string(i), "In", 10 + i * 0.1, 179.5));
  batch.push_back(marker("edge", "Edge", 12, 180));
  batch.push_back(marker("out", "Out", 30, 179.5));
  batch.push_back(marker("west", "West", 10, -179.5));
  ASSERT_EQ(store.upsertOfflineMarkers(batch), 13);

  // The box is south, west, north, east. Ten "in" markers and "edge", exactly on the corner 12,
  // 180, make 11; "out" is too far north and "west" is on the other side of longitude 180.
  EXPECT_EQ(store.queryOfflineMarkersInBox({10, 179, 12, 180}, 100).size(), 11u) << "edges are inside";
  EXPECT_EQ(store.queryOfflineMarkersInBox({10, 179, 12, 180}, 4).size(), 4u);
  // West 179 is greater than east -179, so no longitude can satisfy both limits, not even 179.5 or
  // -179.5. A caller has to split such a box in two.
  EXPECT_TRUE(store.queryOfflineMarkersInBox({0, 179, 40, -179}, 100).empty())
      << "a box across longitude 180 matches nothing";
}

TEST(OfflineMarkerStoreTest, TheNameSearchNeedsTwoCharactersAndIgnoresWildcards) {
  OfflineMarkerStore store(storeFile());
  // A one-character query does not open the file at all.
  EXPECT_TRUE(store.searchOfflineMarkersByName("a").empty());
  // The length is counted after trimming, so this is one character despite its five.
  EXPECT_TRUE(store.searchOfflineMarkersByName("  b  ").empty());
  EXPECT_FALSE(std::filesystem::exists(storeFile()));

  std::vector<OnlineMarker> batch{marker("s", "Sunrise Point", 1, 1), marker("t", "TOWER 100%", 1, 1),
                                  marker("u", "under_bridge", 1, 1)};
  for (int i = 0; i < 12; ++i) batch.push_back(marker("n" + std::to_string(i), "Peak " + std::to_string(i), 1, 1));
  ASSERT_EQ(store.upsertOfflineMarkers(batch), 15);

  const auto sunrise = store.searchOfflineMarkersByName("  sunRISE ");
  ASSERT_EQ(sunrise.size(), 1u);
  EXPECT_EQ(sunrise[0].objectId, "s");
  // Without the "%" the query is "er 100", which is found in "TOWER 100%" regardless of case.
  const auto tower = store.searchOfflineMarkersByName("er 1%00");
  ASSERT_EQ(tower.size(), 1u) << "\"%\" is removed from the query";
  EXPECT_EQ(tower[0].objectId, "t");
  // What is left is "derbr", which "under_bridge" does not contain.
  EXPECT_TRUE(store.searchOfflineMarkersByName("der_br").empty()) << "\"_\" is removed, not a wildcard";
  // The two characters are counted before the wildcards are removed. "%%" therefore passes the
  // length check, turns into an empty pattern and matches all 15 names, cut to 8.
  EXPECT_EQ(store.searchOfflineMarkersByName("%%").size(), 8u) << "an empty pattern matches every name, 8 at most";
}

TEST(OfflineMarkerStoreTest, StoredMarkersBecomeModelMarkersWhenTheyStandInTheScene) {
  OfflineMarkerStore store(storeFile());
  // Has the sizes and the model of m1 but is left out of the result; it differs in its id, in icon
  // 205 and in a modelImported of false.
  OnlineMarker travel = fullMarker();
  travel.objectId = "travel";
  travel.iconId = 205;
  OnlineMarker sized = marker("sized", "Mast", 46.5, 7.25);
  // A width of 0 is still a value: together with the height it makes this marker one for the
  // scene, though it has no model.
  sized.width = 0;
  sized.height = 12;
  OnlineMarker plain = marker("plain", "Spot", 46.5, 7.25);
  OnlineMarker notANumber = marker("nan", "Odd", 46.5, 7.25);
  // SQLite stores NaN as NULL, so this marker reads back without a width and is left out like
  // "plain".
  notANumber.width = std::nan("");
  OnlineMarker withModel = fullMarker();
  withModel.modelImported.reset();
  ASSERT_EQ(store.upsertOfflineMarkers({travel, sized, plain, notANumber, withModel}), 5);

  const auto models = store.loadOfflineModelMarkers({46, 7, 47, 8});
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0].id, "sized");
  EXPECT_EQ(models[0].width, 0);
  // Lengths are multiplied by 1000 on the way to a model marker: 12 becomes 12000, and below
  // 112.25 becomes 112250.
  EXPECT_EQ(models[0].height, 12000);
  EXPECT_EQ(models[0].bottomHeight, 0);
  EXPECT_EQ(models[0].modelRotation, 0);
  EXPECT_TRUE(models[0].modelImported) << "an absent value counts as imported";
  EXPECT_TRUE(models[0].showInScene);
  EXPECT_EQ(models[1].id, "m1");
  EXPECT_EQ(models[1].modelId, "mod7");
  EXPECT_EQ(models[1].modelDigest, "abc123");
  EXPECT_EQ(models[1].bottomHeight, 112250);
  EXPECT_EQ(models[1].width, 3500);
  EXPECT_EQ(models[1].height, 28000);
  EXPECT_EQ(models[1].modelRotation, 33.5);
  EXPECT_TRUE(models[1].fromSeaLevel);
  EXPECT_EQ(models[1].iconId, 42);
  EXPECT_EQ(models[1].modelVersion, 1);
  // The stored ratings 4, 0, 5 are not carried over to the model marker.
  EXPECT_TRUE(models[1].ratings.empty());
  EXPECT_TRUE(models[1].tags.empty());
}

TEST(OfflineMarkerStoreTest, AFileThatCannotBeOpenedFailsAndTheNextCallTriesAgain) {
  std::filesystem::create_directories(storeFile());  // a folder where the file should be
  OfflineMarkerStore store(storeFile());
  // The constructor has not opened anything, so the failure appears at the first query, as an
  // exception and not as an empty result.
  EXPECT_THROW(store.queryOfflineMarkersInBox({0, 0, 1, 1}, 10), SQLite::Exception);
  std::filesystem::remove(storeFile());
  // The failed attempt is not remembered: with the folder gone, the same store object opens a new
  // file.
  EXPECT_NO_THROW(store.queryOfflineMarkersInBox({0, 0, 1, 1}, 10));
}

}  // namespace
}  // namespace orvane::user_data
