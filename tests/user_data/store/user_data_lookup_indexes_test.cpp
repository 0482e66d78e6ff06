/*
 * Checks that the text index, the marker position index and the kept live counts change how fast
 * the store answers but not what it answers. The measure is a plain walk over all stored rows, set
 * against the store's own queries after writes of many sorts, or the same query run again once the
 * indexes are dropped. Two helpers turn a current file back into older layouts, and the migration
 * tests reopen such files to see the indexes built from the existing rows. Sids are compared in
 * order, so a wrong sorting fails as well as a wrong row.
 */
#include "user_data/store/user_data_lookup_indexes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/server_item_writes.h"
#include "user_data/store/user_data_live_counts.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace testing;
using Kind = OrvaneUserDataKind;
using nlohmann::json;
using Sids = std::vector<std::string>;

// Keeps the order of the items, so comparing two results also compares their sorting.
Sids sidsOf(const std::vector<UserDataItem>& items) {
  Sids sids;
  for (const UserDataItem& item : items) sids.push_back(item.sid);
  return sids;
}

// What a file of the version before the lookup indexes holds: the tables
// and their own indexes (the box index of that version among them), no index
// beside them and no trigger.
void dropLookupIndexes(UserDataStore& store) {
  // Made only if absent, so the helper works whether or not the current layout still has this
  // index.
  executeUserData(store, "CREATE INDEX IF NOT EXISTS user_data_marker_bbox ON user_data_items(kind, deleted, lat, lng)");
  // The triggers hang on the items table and write into the text table. If they outlived it, the
  // next write of an item would fail on the missing table, so they are dropped along with it.
  for (const char* trigger : {"_add", "_delete", "_update"}) {
    executeUserData(store, std::string("DROP TRIGGER user_data_text") + trigger);
  }
  executeUserData(store, "DROP TABLE user_data_text");
  // These DROP statements have no IF EXISTS, so the helper needs a store with the full current
  // layout and throws on a second call.
  executeUserData(store, std::string("DROP INDEX ") + kUserDataMarkerAreaIndex);
  for (const char* trigger : {"_insert", "_delete", "_update"}) {
    executeUserData(store, std::string("DROP TRIGGER user_data_live_counts") + trigger);
  }
  executeUserData(store, "DROP TABLE user_data_live_counts");
}

// Makes a file of this version one of the version that kept marker positions
// in an R*Tree and added each text index entry after removing any under its
// rowid, with no live counts; the statements are that version's own.
void makeRTreeVersionFile(UserDataStore& store) {
  // Starts from the bare tables, so that the current triggers do not run beside the old ones
  // created below.
  dropLookupIndexes(store);
  // The order counts: each virtual table has to exist before the statement that fills it from the
  // rows already stored. A marker is a single point, so its smallest and largest latitude are the
  // same value, and so are its longitudes.
  const std::vector<std::string> statements = {
      "CREATE VIRTUAL TABLE user_data_text USING fts5(title, tags, tokenize = 'trigram')",
      "CREATE TRIGGER IF NOT EXISTS user_data_text_insert AFTER INSERT ON user_data_items BEGIN "
      "DELETE FROM user_data_text WHERE rowid = new.rowid; INSERT INTO user_data_text(rowid, title, tags) "
      "SELECT new.rowid, new.title, new.tags WHERE new.title IS NOT NULL OR new.tags IS NOT NULL; END",
      "CREATE TRIGGER IF NOT EXISTS user_data_text_delete AFTER DELETE ON user_data_items "
      "WHEN old.title IS NOT NULL OR old.tags IS NOT NULL BEGIN DELETE FROM user_data_text WHERE rowid = old.rowid; "
      "END",
      "CREATE TRIGGER IF NOT EXISTS user_data_text_update AFTER UPDATE OF title, tags ON user_data_items "
      "WHEN old.title IS NOT new.title OR old.tags IS NOT new.tags BEGIN DELETE FROM user_data_text WHERE rowid = "
      "old.rowid; INSERT INTO user_data_text(rowid, title, tags) SELECT new.rowid, new.title, new.tags "
      "WHERE new.title IS NOT NULL OR new.tags IS NOT NULL; END",
      "INSERT INTO user_data_text(rowid, title, tags) SELECT rowid, title, tags FROM user_data_items "
      "WHERE title IS NOT NULL OR tags IS NOT NULL",
      "CREATE VIRTUAL TABLE user_data_marker_area USING rtree(id, min_lat, max_lat, min_lng, max_lng)",
      "CREATE TRIGGER IF NOT EXISTS user_data_marker_area_insert AFTER INSERT ON user_data_items BEGIN "
      "DELETE FROM user_data_marker_area WHERE id = new.rowid; INSERT INTO user_data_marker_area "
      "SELECT new.rowid, new.lat, new.lat, new.lng, new.lng WHERE new.kind = 1 AND new.lat IS NOT NULL "
      "AND new.lng IS NOT NULL; END",
      "CREATE TRIGGER IF NOT EXISTS user_data_marker_area_delete AFTER DELETE ON user_data_items "
      "WHEN old.kind = 1 AND old.lat IS NOT NULL AND old.lng IS NOT NULL BEGIN DELETE FROM user_data_marker_area "
      "WHERE id = old.rowid; END",
      "CREATE TRIGGER IF NOT EXISTS user_data_marker_area_update AFTER UPDATE OF kind, lat, lng ON user_data_items "
      "WHEN old.kind IS NOT new.kind OR old.lat IS NOT new.lat OR old.lng IS NOT new.lng BEGIN "
      "DELETE FROM user_data_marker_area WHERE id = old.rowid; INSERT INTO user_data_marker_area "
      "SELECT new.rowid, new.lat, new.lat, new.lng, new.lng WHERE new.kind = 1 AND new.lat IS NOT NULL "
      "AND new.lng IS NOT NULL; END",
      "INSERT INTO user_data_marker_area SELECT rowid, lat, lat, lng, lng FROM user_data_items "
      "WHERE kind = 1 AND lat IS NOT NULL AND lng IS NOT NULL",
  };
  for (const std::string& statement : statements) executeUserData(store, statement);
}

bool hasSchemaEntry(UserDataStore& store, const std::string& name) {
  // sqlite_master lists tables, indexes and triggers alike, so one lookup by name serves for all
  // three.
  return !queryUserData(store, "SELECT 1 FROM sqlite_master WHERE name = ?", {name}).rows.empty();
}

// Every stored row, read without any index or kept number.
std::vector<UserDataItem> everyRow(UserDataStore& store) {
  std::vector<UserDataItem> items;
  // NOT INDEXED keeps SQLite from using an index on the table, so a faulty index cannot bend the
  // result that the indexes are measured against.
  for (const UserDataRow& row : queryUserData(store, "SELECT * FROM user_data_items NOT INDEXED").rows) {
    items.push_back(userDataItemFromRow(row));
  }
  return items;
}

// The box's answer by a plain walk of every row: live markers whose lat and
// lng lie within the inclusive bounds, newest local change first.
Sids markersInBoxByWalk(const std::vector<UserDataItem>& rows, std::size_t limit, double north, double east,
                        double south, double west) {
  std::vector<UserDataItem> found;
  for (const UserDataItem& item : rows) {
    // A marker lacking either coordinate has no position and can be in no box.
    if (item.kind != Kind::marker || item.deleted || !item.lat || !item.lng) continue;
    // Strict comparisons throw out only what lies beyond a bound, so a position exactly on it
    // stays. With south above north, or west above east, nothing passes, and so a box is not
    // wrapped round the 180th meridian.
    if (*item.lat < south || *item.lat > north || *item.lng < west || *item.lng > east) continue;
    found.push_back(item);
  }
  // The stable sort leaves rows with equal times in the order in which they were read.
  std::stable_sort(found.begin(), found.end(),
                   [](const UserDataItem& a, const UserDataItem& b) { return a.localUpdatedAt > b.localUpdatedAt; });
  // Cut only after sorting, so that the newest are the ones that remain.
  if (found.size() > limit) found.resize(limit);
  return sidsOf(found);
}

// The live items of each kind by a plain walk of every row, against what the
// store answers.
void expectCountsAsWalked(UserDataStore& store, const std::string& when) {
  std::map<Kind, std::int64_t> walked;
  for (const UserDataItem& item : everyRow(store)) {
    // A softly deleted row is still in the table but no longer counts as live.
    if (!item.deleted) ++walked[item.kind];
  }
  // Goes through all kinds and not just those found: for a kind without live rows, walked[kind]
  // gives 0, and the store has to answer 0 too.
  for (const Kind kind : kAllUserDataKinds) {
    EXPECT_EQ(countUserDataItems(store, kind), walked[kind]) << kindName(kind) << " " << when;
  }
}

// Every entry of the text index against the rows it stands for.
void expectTextIndexInStep(UserDataStore& store) {
  // Turns a query into one text with a line per row, such as "3|Ridge|" for a title without tags,
  // so that a missing, surplus or outdated entry shows up as a difference.
  const auto dump = [&store](const std::string& sql) {
    std::string text;
    for (const UserDataRow& row : queryUserData(store, sql).rows) {
      text += std::to_string(row.integer("r")) + "|" + row.text("title") + "|" + row.text("tags") + "\n";
    }
    return text;
  };
  // Null and empty text are made equal on both sides. Rows with neither title nor tags must have
  // no entry, while softly deleted rows are not filtered out and so must keep theirs.
  EXPECT_EQ(dump("SELECT rowid AS r, coalesce(title, '') AS title, coalesce(tags, '') AS tags FROM user_data_text "
                 "ORDER BY rowid"),
            dump("SELECT rowid AS r, coalesce(title, '') AS title, coalesce(tags, '') AS tags FROM user_data_items "
                 "WHERE title IS NOT NULL OR tags IS NOT NULL ORDER BY rowid"));
}

class UserDataLookupIndexesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each one opens its own store and
  // closes it at the end.
  UserDataStore store = openTestStore();

  // The time becomes the item's local change time, by which results are sorted; the tests pass
  // rising small numbers to fix the order.
  void put(Kind kind, const std::string& sid, const json& document, std::int64_t time) {
    writeUserDataItem(store, document.dump(), kind, sid, time);
  }
};

struct SearchCase {
  const char* search;
  // The sids in the order the store must return them, that is with the highest time first.
  Sids newestFirst;
};

// The answers of a search are the same whether the text index serves it or
// the walk does (as in a store without the index), for the texts users type.
TEST_F(UserDataLookupIndexesTest, SearchesAnswerTheSameRowsWithAndWithoutTheTextIndex) {
  // The rows are chosen to catch particular mistakes: wildcard characters, quotes and backslashes
  // in the text, letters outside ASCII, a text of two characters, a deleted marker, a plan with a
  // matching title, and a marker without any text.
  put(Kind::marker, "m01", {{"title", "Milky Way Arch"}, {"tags", "night"}}, 1);
  put(Kind::marker, "m02", {{"tags", "MILKY way, core"}}, 2);
  put(Kind::marker, "m03", {{"title", "Éclipse totale"}}, 3);
  put(Kind::marker, "m04", {{"title", "100% clear sky"}}, 4);
  put(Kind::marker, "m05", {{"title", "snake_case name"}}, 5);
  put(Kind::marker, "m06", {{"title", "Lac Léman"}, {"tags", "lake"}}, 6);
  put(Kind::marker, "m07", {{"title", "C:\\path"}}, 7);
  put(Kind::marker, "m08", {{"title", "ab"}}, 8);
  put(Kind::marker, "m09", {{"title", "Quote \"here\""}}, 9);
  put(Kind::marker, "m10", {{"title", "Straße"}}, 10);
  put(Kind::marker, "m11", {{"title", "milky way, deleted"}}, 11);
  markUserDataItemDeleted(store, Kind::marker, "m11", std::nullopt);
  put(Kind::plan, "p01", {{"title", "milky way plan"}}, 12);
  put(Kind::marker, "m12", {{"lat", 46.0}, {"lng", 7.0}}, 13);

  // The search "a" shows the sorting: of the live markers with text, only m09 lacks the letter, so
  // the other nine come back from m10 down to m01. Blanks around a search are ignored, and % and _
  // stand for themselves.
  const SearchCase cases[] = {
      {"milky way", {"m02", "m01"}},
      {"  mIlKy WAY ", {"m02", "m01"}},
      {"clipse", {"m03"}},
      {"ÉCLIPSE", {"m03"}},
      {"éclipse", {}},  // only ASCII letters fold
      {"LéMAN", {"m06"}},
      {"LÉMAN", {}},
      {"Lé", {"m06"}},  // two characters: the walk
      {"straße", {"m10"}},
      {"STRASSE", {}},
      {"0%", {"m04"}},
      {"%", {"m04"}},  // not "anything"
      {"100% c", {"m04"}},
      {"_", {"m05"}},
      {"e_c", {"m05"}},
      {"l_c", {}},  // "Lac" would match a wildcard
      {"1_0", {}},
      {"\\", {"m07"}},
      {"c:\\p", {"m07"}},
      {"\"here\"", {"m09"}},
      {"\"", {"m09"}},
      {"ab", {"m08"}},
      {"a", {"m10", "m08", "m07", "m06", "m05", "m04", "m03", "m02", "m01"}},
      {"way plan", {}},  // a plan, not a marker
      {"xyz", {}},
      {"ight", {"m01"}},
      {"y W", {"m02", "m01"}},
      {"ch night", {}},  // title and tags are not one text
  };
  // Keeps the answers given with the index, to be held against those of the walk further down.
  std::vector<Sids> indexed;
  for (const SearchCase& c : cases) {
    indexed.push_back(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, c.search)));
    EXPECT_EQ(indexed.back(), c.newestFirst) << "indexed: " << c.search;
  }
  // Given a sid to start after, the store sorts by sid and not by time: the empty sid starts at
  // the beginning, and "m01" with a limit of 1 gives just the next match, m02.
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::string(""), "milky")), (Sids{"m01", "m02"}));
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 1, std::string("m01"), "milky")), (Sids{"m02"}));
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::plan, 50, std::nullopt, "WAY")), (Sids{"p01"}));

  dropLookupIndexes(store);
  // Makes sure the second round really goes without the index; otherwise it would compare the
  // index with itself.
  ASSERT_FALSE(hasUserDataTextIndex(store));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Compared with the stored answers, so a difference points to the two ways of searching and
    // not to the expected list.
    EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, cases[i].search)), indexed[i])
        << "walked: " << cases[i].search;
  }
}

// A text found in more items than the index hands over well is walked; the
// answer is the same newest page.
TEST_F(UserDataLookupIndexesTest, ACommonTextIsWalkedWithTheSameAnswer) {
  std::vector<UserDataBatchEntry> entries;
  for (int i = 0; i < 1200; ++i) {
    // Adding 10000 gives all sids five digits, from s10000 to s11199, so their order as text is
    // also their order as numbers.
    entries.push_back({json{{"title", "Summit " + std::to_string(i)}}.dump(), "s" + std::to_string(10000 + i)});
  }
  writeUserDataItems(store, entries, Kind::marker);
  // The batch was written without times of its own, so this marker is dated a second ahead of the
  // clock to be surely the newest.
  put(Kind::marker, "newest", {{"tags", "summit"}}, base::DateTime::now().millisecondsSinceEpoch() + 1000);
  const Sids page = sidsOf(queryUserDataItems(store, Kind::marker, 3, std::nullopt, "SUMMIT"));
  ASSERT_EQ(page.size(), 3u);
  // Only the first place is checked, since nothing here fixes the order of the batch's own items
  // by time.
  EXPECT_EQ(page.front(), "newest");
  // Only s11199 follows s11198. The sid "newest" matches the search too but sorts before it, so it
  // must not turn up on this page.
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 2, std::string("s11198"), "summit")),
            (Sids{"s11199"}));
  // The longer text fits a single title, so this search is a rare one over the same rows.
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "summit 1199")), (Sids{"s11199"}));
}

// Whoever writes (local saves, batches, merges of server versions, marker
// edits, deletions, purges and prunes), the text index holds exactly the rows
// and the kept counts are the walked ones.
TEST_F(UserDataLookupIndexesTest, EveryWriteKeepsTheIndexesInStep) {
  // The first writes cover items with and without text and positions of several kinds; the camera
  // elevation shares the position of marker a without being a marker.
  put(Kind::marker, "a", {{"title", "Old name"}, {"lat", 46.0}, {"lng", 7.0}}, 1);
  put(Kind::marker, "b", {{"title", "Second"}, {"tags", "lake"}, {"lat", 45.0}, {"lng", 6.0}}, 2);
  put(Kind::plan, "p", {{"title", "Plan"}, {"map", {{"lat", 46.0}, {"lng", 7.0}}}}, 3);
  put(Kind::cameraElevation, "e", {{"lat", 46.0}, {"lng", 7.0}}, 4);
  writeUserDataItems(store, {{json{{"title", "Batch"}}.dump(), "c"}}, Kind::marker);
  expectTextIndexInStep(store);
  expectCountsAsWalked(store, "");

  // Saving over an existing sid is an update. Both sides are checked: the old title and position
  // must no longer be found, and the new ones must be.
  put(Kind::marker, "a", {{"title", "New name"}, {"lat", 46.5}, {"lng", 7.5}}, 5);
  EXPECT_TRUE(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "old name").empty());
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "new name")), (Sids{"a"}));
  // The bounds go north, east, south, west, so this is the small box around the old position at
  // 46.0 and 7.0.
  EXPECT_TRUE(queryUserDataItemsInBox(store, 100, 46.1, 7.1, 45.9, 6.9).empty());
  EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, 46.6, 7.6, 46.4, 7.4)), (Sids{"a"}));

  // The new document has no title and other tags, so the text entry, the position and the row all
  // have to change in this one write.
  updateMarkerItemData(store, json{{"tags", "moved"}, {"lat", 44.0}, {"lng", 5.0}}.dump(), false, "b");
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "MOVED")), (Sids{"b"}));
  EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, 44.1, 5.1, 43.9, 4.9)), (Sids{"b"}));

  const json fromServer = {{"title", "From the server"}, {"lat", 1.0}, {"lng", 2.0}};
  // The server sends the document as a string inside the JSON, hence the inner dump. The type 1 is
  // the number of the marker kind.
  applyServerItem(store, "u1", false,
                  json{{"type", 1}, {"sid", "s"}, {"data", fromServer.dump()}, {"timestamp", 10}, {"objectId", "o1"}});
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "server")), (Sids{"s"}));
  expectTextIndexInStep(store);
  expectCountsAsWalked(store, "");

  // A soft delete leaves the row in place, so the queries must leave it out by themselves,
  // whatever the indexes still hold.
  markUserDataItemDeleted(store, Kind::marker, "a", std::nullopt);
  EXPECT_TRUE(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "new name").empty());
  EXPECT_TRUE(queryUserDataItemsInBox(store, 100, 46.6, 7.6, 46.4, 7.4).empty());
  // Purges remove rows altogether, one already deleted and one still live, so the indexes have to
  // follow in both situations.
  purgeUserDataItem(store, Kind::marker, "a");
  purgeUserDataItem(store, Kind::marker, "s");
  markUserDataItemsDeleted(store, Kind::marker, {"b", "c"});
  expectTextIndexInStep(store);
  expectCountsAsWalked(store, "");
}

// One box with its bounds in the same order in which the query takes them.
struct BoxCase {
  const char* name;
  double north, east, south, west;
  // The sids expected in the box. The test sorts them by stored change time before comparing, so
  // the order written in the table does not matter.
  Sids newestFirst;
};

// The exact bounds decide, inclusive on every side, and the answer is the
// plain walk's; latitudes on the edges
// of the index's bands, the poles, the 180th meridian and positions outside
// the valid ranges included.
TEST_F(UserDataLookupIndexesTest, BoxesAnswerWhatAWalkOfEveryRowFinds) {
  // The long decimals matter: an index that rounded its positions would put this marker on the
  // wrong side of bounds that touch it exactly.
  put(Kind::marker, "edge", {{"lat", 45.123456789}, {"lng", 7.987654321}}, 1);
  put(Kind::marker, "inside", {{"lat", 45.5}, {"lng", 7.5}}, 2);
  put(Kind::marker, "far", {{"lat", -33.9}, {"lng", 151.2}}, 3);
  put(Kind::marker, "dateline", {{"lat", 0.0}, {"lng", 179.5}}, 4);
  put(Kind::plan, "plan", {{"title", "p"}, {"map", {{"lat", 45.5}, {"lng", 7.5}}}}, 5);
  put(Kind::marker, "band", {{"lat", 45.8}, {"lng", 7.0}}, 6);
  put(Kind::marker, "north pole", {{"lat", 90.0}, {"lng", 180.0}}, 7);
  put(Kind::marker, "south pole", {{"lat", -90.0}, {"lng", -180.0}}, 8);
  // Outside the valid ranges on both axes, so the box of the whole world must leave it out while a
  // box out there finds it.
  put(Kind::marker, "beyond", {{"lat", 95.0}, {"lng", 200.0}}, 9);
  put(Kind::cameraElevation, "camera", {{"lat", 45.5}, {"lng", 7.5}}, 10);
  put(Kind::marker, "deleted", {{"lat", 45.5}, {"lng", 7.5}}, 11);
  // Lies at the same position as "inside", so a box that lists both has failed to look at the
  // deleted flag.
  markUserDataItemDeleted(store, Kind::marker, "deleted", 11);
  put(Kind::marker, "conflicted", {{"lat", 45.6}, {"lng", 7.6}}, 12);
  // A conflict does not hide a marker; it is expected in the boxes like the others.
  markItemConflict(store, Kind::marker, "conflicted");
  put(Kind::marker, "moved", {{"lat", 45.5}, {"lng", 7.5}}, 13);
  // Moves the marker away from 45.5 and 7.5. One box below looks at the old place and one at the
  // new, to catch an entry left behind.
  updateMarkerItemData(store, json{{"lat", 10.5}, {"lng", 10.5}}.dump(), false, "moved");

  // nextafter gives the closest double in the given direction, so the bound misses the marker by
  // the smallest step there is.
  const double above = std::nextafter(45.123456789, 90.0);
  const double short_ = std::nextafter(7.987654321, 0.0);
  // In the first case "inside" at 45.5 lies on the north bound, and "edge" lies on the south and
  // east bounds at once; both are in. "conflicted" at 45.6 and "band" at 45.8 are too far north.
  const BoxCase cases[] = {
      {"edges exactly on the bounds", 45.5, 7.987654321, 45.123456789, 7.0, {"inside", "edge"}},
      {"south a hair above the edge", 46.0, 8.0, above, 7.0, {"conflicted", "band", "inside"}},
      {"east a hair short of the edge", 46.0, short_, 45.0, 7.0, {"conflicted", "band", "inside"}},
      {"north and west on the band's edge", 46.0, 8.0, 45.8, 7.0, {"band"}},
      {"north a hair below the band's edge",
       std::nextafter(45.8, 0.0), 8.0, 45.0, 7.0, {"conflicted", "inside", "edge"}},
      {"west a hair east of the marker", 46.0, 8.0, 45.8, std::nextafter(7.0, 8.0), {}},
      {"the world", 90.0, 180.0, -90.0, -180.0,
       {"south pole", "north pole", "band", "dateline", "far", "inside", "edge", "conflicted", "moved"}},
      {"the north pole", 90.0, 180.0, 89.0, 179.0, {"north pole"}},
      {"the south pole", -89.0, -179.0, -90.0, -180.0, {"south pole"}},
      {"beyond the valid ranges", 100.0, 250.0, 91.0, 181.0, {"beyond"}},
      {"not split at the 180th meridian", 1.0, -179.0, -1.0, 179.0, {}},
      {"south above north", 40.0, 10.0, 50.0, 0.0, {}},
      {"where the moved marker was", 45.51, 7.51, 45.49, 7.49, {"inside"}},
      {"where it went", 10.5, 10.5, 10.5, 10.5, {"moved"}},
      {"nothing there", 10.0, 10.0, 9.0, 9.0, {}},
  };
  for (const BoxCase& c : cases) {
    const Sids found = sidsOf(queryUserDataItemsInBox(store, 100, c.north, c.east, c.south, c.west));
    // The walk and the written list check each other: the list would show a mistake in the walk,
    // and the walk one in the list.
    EXPECT_EQ(found, markersInBoxByWalk(everyRow(store), 100, c.north, c.east, c.south, c.west)) << c.name;
    std::vector<std::string> expected = c.newestFirst;
    // Sorts by the times actually stored, so the table need not know what change time a later edit
    // or deletion left on a marker.
    std::sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
      return readStoredItem(store, Kind::marker, a)->localUpdatedAt >
             readStoredItem(store, Kind::marker, b)->localUpdatedAt;
    });
    EXPECT_EQ(found, expected) << c.name;
  }
  // A limit of 2 over the whole world must give the two newest, so the limit applies after the
  // sorting and not while rows are gathered.
  EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 2, 90.0, 180.0, -90.0, -180.0)), (Sids{"moved", "conflicted"}));
}

// Many markers on and beside the bands' edges, some deleted, moved, in
// conflict or purged, and boxes whose bounds fall on their positions or a
// hair beside them: the index answers each box as the walk does.
TEST_F(UserDataLookupIndexesTest, ManyBoxesOverManyMarkersAnswerAsTheWalk) {
  // The seed is fixed, so a failing box can be met again with the same standard library; the
  // distributions may give other numbers in another one.
  std::mt19937 random(20240611);
  const double specials[] = {-90.0, -89.95, -0.1, -0.05, 0.0, 0.05, 45.8, 45.85, 45.9, 89.9, 90.0};
  // The ranges go 2 degrees past the valid ones on each side, so some positions lie beyond the
  // poles or the 180th meridian.
  std::uniform_real_distribution<double> anyLat(-92.0, 92.0);
  std::uniform_real_distribution<double> anyLng(-182.0, 182.0);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(specials)) - 1);
  std::vector<std::pair<double, double>> positions;
  for (int i = 0; i < 400; ++i) {
    // Each third marker takes a latitude from the special list, so that many share the same value
    // and sit right on an edge.
    const double lat = i % 3 == 0 ? specials[pick(random)] : anyLat(random);
    // Each fifth marker gets a special longitude chosen by i % 3: marker 0 gets -180, marker 5
    // gets 180 and marker 10 gets 0.
    const double lng = i % 5 == 0 ? std::vector<double>{-180.0, 0.0, 180.0}[i % 3] : anyLng(random);
    positions.emplace_back(lat, lng);
    // The times all differ, so markers left as first written have one definite order.
    put(Kind::marker, "m" + std::to_string(i), {{"lat", lat}, {"lng", lng}}, 1000 + i);
  }
  // The steps of 7, 11, 13 and 17 start at different numbers and partly overlap: marker 28, for
  // example, is deleted first and moved afterwards.
  for (int i = 0; i < 400; i += 7) markUserDataItemDeleted(store, Kind::marker, "m" + std::to_string(i), 5000 + i);
  for (int i = 1; i < 400; i += 11) markItemConflict(store, Kind::marker, "m" + std::to_string(i));
  for (int i = 2; i < 400; i += 13) {
    // The list of positions is updated along with the store, so bounds drawn later touch the new
    // places.
    positions[static_cast<std::size_t>(i)] = {anyLat(random), anyLng(random)};
    const auto& [lat, lng] = positions[static_cast<std::size_t>(i)];
    updateMarkerItemData(store, json{{"lat", lat}, {"lng", lng}}.dump(), false, "m" + std::to_string(i));
  }
  // The positions of purged markers remain in the list, so a bound may also fall where nothing
  // lies any more.
  for (int i = 3; i < 400; i += 17) purgeUserDataItem(store, Kind::marker, "m" + std::to_string(i));

  std::uniform_int_distribution<std::size_t> anyMarker(0, positions.size() - 1);
  // Takes one coordinate of a random marker, either exactly or one double above or below it,
  // because errors in comparing bounds show only there.
  const auto bound = [&](bool latitude) {
    const auto& position = positions[anyMarker(random)];
    const double value = latitude ? position.first : position.second;
    switch (random() % 3) {
      case 0: return value;
      case 1: return std::nextafter(value, 1000.0);
      default: return std::nextafter(value, -1000.0);
    }
  };
  // Read once for all boxes, which holds because nothing is written after this point.
  const std::vector<UserDataItem> rows = everyRow(store);
  int nonEmpty = 0;
  for (int box = 0; box < 300; ++box) {
    double south = bound(true), north = bound(true), west = bound(false), east = bound(false);
    // In nine boxes of ten the bounds are put in order. Every tenth stays as drawn and may be
    // upside down, and then both sides must find nothing.
    if (box % 10 != 0) {
      if (south > north) std::swap(south, north);
      if (west > east) std::swap(west, east);
    }
    // The limit is above the number of markers, so no answer is cut and whole results are
    // compared.
    const Sids walked = markersInBoxByWalk(rows, 3000, north, east, south, west);
    nonEmpty += walked.empty() ? 0 : 1;
    EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 3000, north, east, south, west)), walked)
        << "box " << box << ": " << south << " " << west << " " << north << " " << east;
  }
  // Guards the test itself: if nearly all boxes were empty, equal answers would prove little.
  EXPECT_GT(nonEmpty, 100);
}

// Whatever changes an item's kind or deleted flag (saves, soft deletes,
// revivals, purges, server versions, prunes and writes that bypass the store's own
// functions), the kept counts of live items are the walked ones, and without
// the kept counts the walk answers.
TEST_F(UserDataLookupIndexesTest, CountsOfLiveItemsAreTheWalkedOnes) {
  // An empty store has to answer 0 for each kind, with nothing counted so far.
  expectCountsAsWalked(store, "empty");
  put(Kind::marker, "a", {{"title", "A"}}, 1);
  put(Kind::marker, "b", {{"title", "B"}}, 2);
  put(Kind::plan, "p", {{"title", "P"}}, 3);
  writeUserDataItems(store, {{json{{"t", "T"}}.dump(), "t1"}, {json{{"t", "U"}}.dump(), "t2"}}, Kind::track);
  expectCountsAsWalked(store, "after the saves");
  // Saving a live item again must not count it a second time.
  put(Kind::marker, "a", {{"title", "A again"}}, 4);
  markUserDataItemDeleted(store, Kind::marker, "b", std::nullopt);
  // The second deletion of b finds it already deleted, so the count may go down only once.
  markUserDataItemDeleted(store, Kind::marker, "b", std::nullopt);
  // The same sid twice and one that does not exist: only the first t1 may change the count of
  // tracks.
  markUserDataItemsDeleted(store, Kind::track, {"t1", "t1", "nobody"});
  expectCountsAsWalked(store, "after the deletions");
  // Writing a deleted item again makes it live, so the count has to go back up.
  put(Kind::marker, "b", {{"title", "B revived"}}, 5);
  markItemConflict(store, Kind::marker, "b");
  expectCountsAsWalked(store, "after the revival");
  // Marker a is live and lowers the count when purged, whereas t1 was deleted before and must not
  // be taken off twice.
  purgeUserDataItem(store, Kind::marker, "a");
  purgeUserDataItem(store, Kind::track, "t1");
  expectCountsAsWalked(store, "after the purges");
  applyServerItem(store, "u1", false,
                  json{{"type", 1}, {"sid", "s"}, {"data", json{{"title", "S"}}.dump()}, {"timestamp", 10}});
  applyServerItem(store, "u1", false,
                  json{{"type", 1}, {"sid", "s2"}, {"data", json{{"title", "S2"}}.dump()}, {"timestamp", 11}});
  expectCountsAsWalked(store, "after the server versions");
  // Passes s as the only listed sid. Which rows go is not spelled out here; the counts just have
  // to agree with the rows that remain.
  pruneUnlistedItems(store, "u1", Kind::marker, {"s"});
  expectCountsAsWalked(store, "after the prune");
  // These statements pass by the store's functions, so the counts can only stay right if the
  // database keeps them itself. The item p moves from one kind to another, which changes two
  // counts at once.
  executeUserData(store, "UPDATE user_data_items SET kind = 3 WHERE sid = 'p'");
  // A deleted value of 2 instead of 1 checks that anything but zero is treated as deleted.
  executeUserData(store, "UPDATE user_data_items SET deleted = 2 WHERE sid = 't2'");
  // Gives the row a kind outside the usual ones and removes it in the next statement, before the
  // walk reads the rows.
  executeUserData(store, "UPDATE user_data_items SET kind = 99 WHERE sid = 'b'");
  executeUserData(store, "DELETE FROM user_data_items WHERE sid = 'b'");
  expectCountsAsWalked(store, "after direct writes");

  // Only the table goes; the triggers that keep it stay behind, so no item may be written after
  // this point.
  executeUserData(store, "DROP TABLE user_data_live_counts");
  // An empty result tells the caller that there is no kept number, which is different from a count
  // of 0, and makes it walk the rows.
  EXPECT_FALSE(keptLiveItemCount(store, Kind::marker));
  expectCountsAsWalked(store, "without the kept counts");
}

// A file of the version before the lookup indexes gains them and the kept
// counts, filled from its rows, when it opens; opening it again adds nothing
// twice.
TEST(UserDataLookupIndexesMigrationTest, AFileOfThePreviousVersionGainsFilledIndexes) {
  {
    UserDataStore old = openTestStore();
    // Dropped before the writes, so the rows below come into the file without any trigger seeing
    // them, and the migration alone can index them.
    dropLookupIndexes(old);
    writeUserDataItem(old, json{{"title", "Dawn at the lake"}, {"lat", 46.2}, {"lng", 6.1}}.dump(), Kind::marker, "m1",
                      1);
    writeUserDataItem(old, json{{"tags", "lake, dusk"}}.dump(), Kind::plan, "p1", 2);
    writeUserDataItem(old, json{{"lat", 46.2}, {"lng", 6.1}}.dump(), Kind::cameraElevation, "e1", 3);
    writeUserDataItem(old, json{{"lat", 46.2}, {"lng", 6.1}}.dump(), Kind::marker, "gone", 4);
    // The deleted marker shares the position of m1. It has to stay out of the box and the counts
    // although its row is there when the indexes are filled.
    markUserDataItemDeleted(old, Kind::marker, "gone", std::nullopt);
  }
  // The first open migrates the file, the second finds it migrated. Filling the counts or the text
  // index again would show in the checks that follow.
  for (int open = 0; open < 2; ++open) {
    UserDataStore store = openTestStore();
    ASSERT_TRUE(hasUserDataTextIndex(store));
    ASSERT_TRUE(hasSchemaEntry(store, kUserDataMarkerAreaIndex));
    EXPECT_TRUE(hasSchemaEntry(store, "user_data_marker_bbox"));
    expectTextIndexInStep(store);
    expectCountsAsWalked(store, "open " + std::to_string(open));
    // A fixed number beside the walk: m1 is the only live marker, as "gone" is deleted and the
    // others are of different kinds.
    EXPECT_EQ(countUserDataItems(store, Kind::marker), 1);
    EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "AT THE")), (Sids{"m1"}));
    EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::plan, 50, std::nullopt, "dusk")), (Sids{"p1"}));
    EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, 46.3, 6.2, 46.1, 6.0)), (Sids{"m1"}));
  }
  UserDataStore store = openTestStore();
  // Written after the migration, so it reaches the text index through the new triggers and not
  // through the filling.
  writeUserDataItem(store, json{{"title", "After the migration"}}.dump(), Kind::marker, "m2", 4);
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "migration")), (Sids{"m2"}));
  expectTextIndexInStep(store);
  expectCountsAsWalked(store, "after a write");
}

// A file of the version with the R*Tree of marker positions loses it and its
// triggers and the text trigger that removed before adding, gains the
// position index and the kept counts, and answers as before; later writes
// keep everything in step, also for a rowid that a stale text entry holds.
TEST(UserDataLookupIndexesMigrationTest, AFileWithTheRTreeOfMarkerPositionsMovesToThePositionIndex) {
  {
    UserDataStore old = openTestStore();
    // Applied before the writes, so the old triggers fill the old tables just as they did in files
    // of that version.
    makeRTreeVersionFile(old);
    writeUserDataItem(old, json{{"title", "Dawn at the lake"}, {"lat", 46.2}, {"lng", 6.1}}.dump(), Kind::marker, "m1",
                      1);
    writeUserDataItem(old, json{{"title", "Ridge"}, {"lat", 46.25}, {"lng", 6.15}}.dump(), Kind::marker, "m2", 2);
    writeUserDataItem(old, json{{"tags", "lake, dusk"}}.dump(), Kind::plan, "p1", 3);
    // This marker lies inside the box searched below, so it would appear there if its deletion
    // were lost in the move.
    markUserDataItemDeleted(old, Kind::marker, "m2", 4);
    // Makes sure the old layout is really there, or the checks for its absence below would pass
    // for nothing.
    ASSERT_TRUE(hasSchemaEntry(old, "user_data_marker_area"));
  }
  for (int open = 0; open < 2; ++open) {
    UserDataStore store = openTestStore();
    // Of the text triggers only the insert one is expected to be gone, since the delete and update
    // triggers have the same names in both versions.
    for (const char* name : {"user_data_marker_area", "user_data_marker_area_insert", "user_data_marker_area_delete",
                             "user_data_marker_area_update", "user_data_text_insert"}) {
      EXPECT_FALSE(hasSchemaEntry(store, name)) << name;
    }
    for (const char* name : {"user_data_text_add", "user_data_text_delete", "user_data_text_update",
                             "user_data_live_counts", "user_data_marker_bbox", kUserDataMarkerAreaIndex}) {
      EXPECT_TRUE(hasSchemaEntry(store, name)) << name;
    }
    expectTextIndexInStep(store);
    expectCountsAsWalked(store, "open " + std::to_string(open));
    EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, 46.3, 6.2, 46.1, 6.0)), (Sids{"m1"}));
    EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::plan, 50, std::nullopt, "dusk")), (Sids{"p1"}));
  }
  UserDataStore store = openTestStore();
  // One above the highest rowid is what SQLite normally gives the next new row, so the entry
  // planted under it will be in the way of the write that follows.
  const std::int64_t next =
      queryUserData(store, "SELECT max(rowid) + 1 AS r FROM user_data_items").rows.at(0).integer("r");
  executeUserData(store, "INSERT INTO user_data_text (rowid, title) VALUES (?, 'stale')", {next});
  // The row gets the rowid of the stale entry. The write must neither fail on it nor keep its
  // text, so "stale" is no longer found and "migration" is.
  writeUserDataItem(store, json{{"title", "After the migration"}, {"lat", 46.22}, {"lng", 6.12}}.dump(), Kind::marker,
                    "m3", 5);
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "migration")), (Sids{"m3"}));
  EXPECT_TRUE(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "stale").empty());
  // m3 has the later time, 5 against 1, and so comes before m1; the deleted m2 in the same box
  // stays out.
  EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, 46.3, 6.2, 46.1, 6.0)), (Sids{"m3", "m1"}));
  expectTextIndexInStep(store);
  expectCountsAsWalked(store, "after a write");
}

}  // namespace
}  // namespace orvane::user_data
