#include "user_data/store/user_data_lookup_indexes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/server_item_writes.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace testing;
using Kind = OrvaneUserDataKind;
using nlohmann::json;
using Sids = std::vector<std::string>;

Sids sidsOf(const std::vector<UserDataItem>& items) {
  Sids sids;
  for (const UserDataItem& item : items) sids.push_back(item.sid);
  return sids;
}

// What a file of the version before the lookup indexes holds: the tables
// and their own indexes, no index beside them and no trigger.
void dropLookupIndexes(UserDataStore& store) {
  for (const char* table : {"user_data_text", "user_data_marker_area"}) {
    for (const char* trigger : {"_insert", "_delete", "_update"}) {
      executeUserData(store, std::string("DROP TRIGGER ") + table + trigger);
    }
    executeUserData(store, std::string("DROP TABLE ") + table);
  }
}

// Every entry of the text index against the rows it stands for.
void expectTextIndexInStep(UserDataStore& store) {
  const auto dump = [&store](const std::string& sql) {
    std::string text;
    for (const UserDataRow& row : queryUserData(store, sql).rows) {
      text += std::to_string(row.integer("r")) + "|" + row.text("title") + "|" + row.text("tags") + "\n";
    }
    return text;
  };
  EXPECT_EQ(dump("SELECT rowid AS r, coalesce(title, '') AS title, coalesce(tags, '') AS tags FROM user_data_text "
                 "ORDER BY rowid"),
            dump("SELECT rowid AS r, coalesce(title, '') AS title, coalesce(tags, '') AS tags FROM user_data_items "
                 "WHERE title IS NOT NULL OR tags IS NOT NULL ORDER BY rowid"));
}

void expectAreaIndexInStep(UserDataStore& store) {
  const auto count = [&store](const std::string& sql) { return queryUserData(store, sql).rows.at(0).integer("c"); };
  EXPECT_EQ(count("SELECT count(*) AS c FROM user_data_marker_area"),
            count("SELECT count(*) AS c FROM user_data_items WHERE kind = 1 AND lat IS NOT NULL AND lng IS NOT NULL"));
  EXPECT_EQ(count("SELECT count(*) AS c FROM user_data_marker_area a JOIN user_data_items i ON i.rowid = a.id "
                  "WHERE i.kind != 1 OR a.min_lat > i.lat OR a.max_lat < i.lat OR a.min_lng > i.lng "
                  "OR a.max_lng < i.lng"),
            0);
}

class UserDataLookupIndexesTest : public ::testing::Test {
 protected:
  UserDataStore store = openTestStore();

  void put(Kind kind, const std::string& sid, const json& document, std::int64_t time) {
    writeUserDataItem(store, document.dump(), kind, sid, time);
  }
};

struct SearchCase {
  const char* search;
  Sids newestFirst;
};

// The answers of a search are the same whether the text index serves it or
// the walk does (as in a store without the index), for the texts users type.
TEST_F(UserDataLookupIndexesTest, SearchesAnswerTheSameRowsWithAndWithoutTheTextIndex) {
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
  std::vector<Sids> indexed;
  for (const SearchCase& c : cases) {
    indexed.push_back(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, c.search)));
    EXPECT_EQ(indexed.back(), c.newestFirst) << "indexed: " << c.search;
  }
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::string(""), "milky")), (Sids{"m01", "m02"}));
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 1, std::string("m01"), "milky")), (Sids{"m02"}));
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::plan, 50, std::nullopt, "WAY")), (Sids{"p01"}));

  dropLookupIndexes(store);
  ASSERT_FALSE(hasUserDataTextIndex(store));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, cases[i].search)), indexed[i])
        << "walked: " << cases[i].search;
  }
}

// A text found in more items than the index hands over well is walked; the
// answer is the same newest page.
TEST_F(UserDataLookupIndexesTest, ACommonTextIsWalkedWithTheSameAnswer) {
  std::vector<UserDataBatchEntry> entries;
  for (int i = 0; i < 1200; ++i) {
    entries.push_back({json{{"title", "Summit " + std::to_string(i)}}.dump(), "s" + std::to_string(10000 + i)});
  }
  writeUserDataItems(store, entries, Kind::marker);
  put(Kind::marker, "newest", {{"tags", "summit"}}, base::DateTime::now().millisecondsSinceEpoch() + 1000);
  const Sids page = sidsOf(queryUserDataItems(store, Kind::marker, 3, std::nullopt, "SUMMIT"));
  ASSERT_EQ(page.size(), 3u);
  EXPECT_EQ(page.front(), "newest");
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 2, std::string("s11198"), "summit")),
            (Sids{"s11199"}));
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "summit 1199")), (Sids{"s11199"}));
}

// Whoever writes (local saves, batches, merges of server versions, marker
// edits, deletions, purges and prunes), both indexes hold exactly the rows.
TEST_F(UserDataLookupIndexesTest, EveryWriteKeepsTheIndexesInStep) {
  put(Kind::marker, "a", {{"title", "Old name"}, {"lat", 46.0}, {"lng", 7.0}}, 1);
  put(Kind::marker, "b", {{"title", "Second"}, {"tags", "lake"}, {"lat", 45.0}, {"lng", 6.0}}, 2);
  put(Kind::plan, "p", {{"title", "Plan"}, {"map", {{"lat", 46.0}, {"lng", 7.0}}}}, 3);
  put(Kind::cameraElevation, "e", {{"lat", 46.0}, {"lng", 7.0}}, 4);
  writeUserDataItems(store, {{json{{"title", "Batch"}}.dump(), "c"}}, Kind::marker);
  expectTextIndexInStep(store);
  expectAreaIndexInStep(store);

  put(Kind::marker, "a", {{"title", "New name"}, {"lat", 46.5}, {"lng", 7.5}}, 5);
  EXPECT_TRUE(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "old name").empty());
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "new name")), (Sids{"a"}));
  EXPECT_TRUE(queryUserDataItemsInBox(store, 100, 46.1, 7.1, 45.9, 6.9).empty());
  EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, 46.6, 7.6, 46.4, 7.4)), (Sids{"a"}));

  updateMarkerItemData(store, json{{"tags", "moved"}, {"lat", 44.0}, {"lng", 5.0}}.dump(), false, "b");
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "MOVED")), (Sids{"b"}));
  EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, 44.1, 5.1, 43.9, 4.9)), (Sids{"b"}));

  const json fromServer = {{"title", "From the server"}, {"lat", 1.0}, {"lng", 2.0}};
  applyServerItem(store, "u1", false,
                  json{{"type", 1}, {"sid", "s"}, {"data", fromServer.dump()}, {"timestamp", 10}, {"objectId", "o1"}});
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "server")), (Sids{"s"}));
  expectTextIndexInStep(store);
  expectAreaIndexInStep(store);

  markUserDataItemDeleted(store, Kind::marker, "a", std::nullopt);
  EXPECT_TRUE(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "new name").empty());
  EXPECT_TRUE(queryUserDataItemsInBox(store, 100, 46.6, 7.6, 46.4, 7.4).empty());
  purgeUserDataItem(store, Kind::marker, "a");
  purgeUserDataItem(store, Kind::marker, "s");
  markUserDataItemsDeleted(store, Kind::marker, {"b", "c"});
  expectTextIndexInStep(store);
  expectAreaIndexInStep(store);
}

struct BoxCase {
  const char* name;
  double north, east, south, west;
  Sids newestFirst;
};

// The area index keeps positions as 32-bit floats; the exact bounds decide,
// inclusive, as without the index.
TEST_F(UserDataLookupIndexesTest, BoxesAnswerTheSameMarkersWithAndWithoutTheAreaIndex) {
  put(Kind::marker, "edge", {{"lat", 45.123456789}, {"lng", 7.987654321}}, 1);
  put(Kind::marker, "inside", {{"lat", 45.5}, {"lng", 7.5}}, 2);
  put(Kind::marker, "far", {{"lat", -33.9}, {"lng", 151.2}}, 3);
  put(Kind::marker, "dateline", {{"lat", 0.0}, {"lng", 179.5}}, 4);
  put(Kind::plan, "plan", {{"title", "p"}, {"map", {{"lat", 45.5}, {"lng", 7.5}}}}, 5);

  const BoxCase cases[] = {
      {"edges exactly on the bounds", 45.5, 7.987654321, 45.123456789, 7.0, {"inside", "edge"}},
      {"south a hair above the edge", 46.0, 8.0, 45.123456790, 7.0, {"inside"}},
      {"east a hair short of the edge", 46.0, 7.987654320, 45.0, 7.0, {"inside"}},
      {"the world", 90.0, 180.0, -90.0, -180.0, {"dateline", "far", "inside", "edge"}},
      {"not split at the 180th meridian", 1.0, -179.0, -1.0, 179.0, {}},
      {"nothing there", 10.0, 10.0, 9.0, 9.0, {}},
  };
  std::vector<Sids> indexed;
  for (const BoxCase& c : cases) {
    indexed.push_back(sidsOf(queryUserDataItemsInBox(store, 100, c.north, c.east, c.south, c.west)));
    EXPECT_EQ(indexed.back(), c.newestFirst) << "indexed: " << c.name;
  }
  EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 2, 90.0, 180.0, -90.0, -180.0)), (Sids{"dateline", "far"}));

  dropLookupIndexes(store);
  ASSERT_FALSE(hasUserDataMarkerAreaIndex(store));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const BoxCase& c = cases[i];
    EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, c.north, c.east, c.south, c.west)), indexed[i])
        << "walked: " << c.name;
  }
}

// A file of the previous version gains both indexes, filled from its rows,
// when it opens; opening it again adds nothing twice.
TEST(UserDataLookupIndexesMigrationTest, AFileOfThePreviousVersionGainsFilledIndexes) {
  {
    UserDataStore old = openTestStore();
    dropLookupIndexes(old);
    writeUserDataItem(old, json{{"title", "Dawn at the lake"}, {"lat", 46.2}, {"lng", 6.1}}.dump(), Kind::marker, "m1",
                      1);
    writeUserDataItem(old, json{{"tags", "lake, dusk"}}.dump(), Kind::plan, "p1", 2);
    writeUserDataItem(old, json{{"lat", 46.2}, {"lng", 6.1}}.dump(), Kind::cameraElevation, "e1", 3);
  }
  for (int open = 0; open < 2; ++open) {
    UserDataStore store = openTestStore();
    ASSERT_TRUE(hasUserDataTextIndex(store));
    ASSERT_TRUE(hasUserDataMarkerAreaIndex(store));
    expectTextIndexInStep(store);
    expectAreaIndexInStep(store);
    EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "AT THE")), (Sids{"m1"}));
    EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::plan, 50, std::nullopt, "dusk")), (Sids{"p1"}));
    EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, 46.3, 6.2, 46.1, 6.0)), (Sids{"m1"}));
  }
  UserDataStore store = openTestStore();
  writeUserDataItem(store, json{{"title", "After the migration"}}.dump(), Kind::marker, "m2", 4);
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "migration")), (Sids{"m2"}));
  expectTextIndexInStep(store);
}

}  // namespace
}  // namespace orvane::user_data
