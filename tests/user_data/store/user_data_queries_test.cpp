#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/core/user_data_query.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace testing;
using Kind = OrvaneUserDataKind;

std::vector<std::string> sidsOf(const std::vector<UserDataItem>& items) {
  std::vector<std::string> sids;
  for (const UserDataItem& item : items) sids.push_back(item.sid);
  return sids;
}

class UserDataQueriesTest : public ::testing::Test {
 protected:
  UserDataStore store = openTestStore();

  void put(Kind kind, const std::string& sid, const std::string& json, std::int64_t time) {
    writeUserDataItem(store, json, kind, sid, time);
  }
};

TEST_F(UserDataQueriesTest, SearchMatchesTitleOrTagsInAnyAsciiCase) {
  put(Kind::marker, "a", R"({"title":"Milky Way Arch","tags":"night"})", 1);
  put(Kind::marker, "b", R"({"tags":"MILKY way, core"})", 2);
  put(Kind::marker, "c", R"({"title":"Sunrise"})", 3);
  put(Kind::plan, "d", R"({"title":"milky way plan"})", 4);
  put(Kind::marker, "e", R"({"title":"milky way, deleted"})", 5);
  markUserDataItemDeleted(store, Kind::marker, "e", std::nullopt);

  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "  mIlKy WAY ")),
            (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "   ")),
            (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_TRUE(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "x'; DROP TABLE user_data_items; --").empty());
  // Letters beyond ASCII keep their case, as SQLite's lower() leaves them.
  put(Kind::marker, "f", R"({"title":"Éclipse totale"})", 6);
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "ÉCLIPSE")), (std::vector<std::string>{"f"}));
  EXPECT_TRUE(queryUserDataItems(store, Kind::marker, 50, std::nullopt, "éclipse").empty());
  EXPECT_EQ(countUserDataItems(store, Kind::plan), 1);
}

// At 100,000 items a search must not read every item's row (documents and
// all) to test its title: the newest-first walk goes through the index that
// holds title and tags, and SQLite reads a row only for a match.
TEST_F(UserDataQueriesTest, ASearchWalksTheIndexThatHoldsTitlesAndTags) {
  const UserDataQuery query(std::nullopt, "*", Kind::marker, 50, "summit");
  const UserDataResultSet plan = queryUserData(store, "EXPLAIN QUERY PLAN " + query.sql(), query.arguments());
  ASSERT_EQ(plan.rows.size(), 1u);
  EXPECT_THAT(plan.rows.front().text("detail"), ::testing::HasSubstr("USING INDEX user_data_list_recent_text"));
}

TEST_F(UserDataQueriesTest, PagesNewestFirstOrBySidAfterACursor) {
  put(Kind::track, "t3", "{}", 300);
  put(Kind::track, "t1", "{}", 100);
  put(Kind::track, "t4", "{}", 50);
  put(Kind::track, "t2", "{}", 200);

  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::track, 2)), (std::vector<std::string>{"t3", "t2"}));
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::track, 2, "")), (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(sidsOf(queryUserDataItems(store, Kind::track, 2, "t2")), (std::vector<std::string>{"t3", "t4"}));
  EXPECT_TRUE(queryUserDataItems(store, Kind::track, 2, "t4").empty());
}

TEST_F(UserDataQueriesTest, CountsLeaveOutDeletedItems) {
  put(Kind::plan, "parent", "{}", 1);
  put(Kind::plan, "s1", R"({"parentSid":"parent"})", 2);
  put(Kind::plan, "s2", R"({"parentSid":"parent"})", 3);
  put(Kind::plan, "s3", R"({"parentSid":"other"})", 4);
  put(Kind::legacyShot, "l1", R"({"parentSid":"parent"})", 5);
  markUserDataItemDeleted(store, Kind::plan, "s2", std::nullopt);

  EXPECT_EQ(countLiveChildPlans(store, "parent"), 1);
  EXPECT_EQ(countUserDataItems(store, Kind::plan), 3);
  EXPECT_EQ(countUserDataItems(store, Kind::marker), 0);
  EXPECT_EQ(readItemSids(store, Kind::plan), (std::set<std::string>{"parent", "s1", "s2", "s3"}));
  EXPECT_EQ(readItemSids(store, Kind::plan, false), (std::set<std::string>{"parent", "s1", "s3"}));
}

TEST_F(UserDataQueriesTest, TheBoxHoldsLiveMarkersInsideItsInclusiveBounds) {
  put(Kind::marker, "inside", R"({"lat":46,"lng":7})", 1);
  put(Kind::marker, "edge", R"({"lat":47,"lng":8})", 2);
  put(Kind::marker, "outside", R"({"lat":48,"lng":7})", 3);
  put(Kind::marker, "no-position", R"({"title":"x"})", 4);
  put(Kind::marker, "deleted", R"({"lat":46.5,"lng":7.5})", 5);
  markUserDataItemDeleted(store, Kind::marker, "deleted", std::nullopt);
  put(Kind::cameraElevation, "elevation", R"({"lat":46.5,"lng":7.5})", 6);

  EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 100, 47, 8, 45, 6)), (std::vector<std::string>{"edge", "inside"}));
  EXPECT_EQ(sidsOf(queryUserDataItemsInBox(store, 1, 47, 8, 45, 6)), (std::vector<std::string>{"edge"}));
  // Not split at the 180th meridian.
  put(Kind::marker, "dateline", R"({"lat":0,"lng":179.5})", 7);
  EXPECT_TRUE(queryUserDataItemsInBox(store, 100, 1, -179, -1, 179).empty());
}

TEST_F(UserDataQueriesTest, SummariesCarryTheSizesOfTheHeavyMembersInsteadOfThem) {
  put(Kind::marker, "a",
      R"({"title":"A","model":{"v":[1,2,3]},"pictures":["p1.jpg","p2.jpg","p3.jpg"],"note":"kept"})", 1);
  put(Kind::marker, "b", R"({"title":"B","model":"o 1","pictures":{"first":"p.jpg"}})", 2);
  put(Kind::marker, "c", "not json", 3);
  put(Kind::marker, "d", R"({"title":"D"})", 4);

  const std::vector<UserDataItemSummary> summaries = queryUserDataItemSummaries(store, "", Kind::marker);
  ASSERT_EQ(summaries.size(), 4u);
  EXPECT_TRUE(std::all_of(summaries.begin(), summaries.end(), [](const auto& s) { return s.trimmed; }));

  EXPECT_EQ(summaries[0].item.data, R"({"title":"A","note":"kept"})");
  EXPECT_EQ(summaries[0].modelBytes, static_cast<std::int64_t>(std::string(R"({"v":[1,2,3]})").size()));
  EXPECT_EQ(summaries[0].pictureCount, 3);
  EXPECT_EQ(summaries[0].item.title, "A");

  EXPECT_EQ(summaries[1].modelBytes, 3);
  EXPECT_EQ(summaries[1].pictureCount, 0);

  EXPECT_EQ(summaries[2].item.data, "not json");
  EXPECT_EQ(summaries[2].modelBytes, 0);
  EXPECT_EQ(summaries[2].pictureCount, 0);

  EXPECT_EQ(summaries[3].modelBytes, 0);
}

// A database without working JSON functions: here json_valid is replaced by
// one that fails, as a build without them would fail the statement.
TEST_F(UserDataQueriesTest, SummariesFallBackToFullRowsWhenTheDatabaseCannotTrim) {
  put(Kind::marker, "a", R"({"title":"A","model":"o 1","pictures":["p"]})", 1);
  const auto failing = [](sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_error(context, "no JSON support", -1);
  };
  ASSERT_EQ(sqlite3_create_function_v2(store.connection().getHandle(), "json_valid", 1, SQLITE_UTF8, nullptr,
                                       failing, nullptr, nullptr, nullptr),
            SQLITE_OK);

  const std::vector<UserDataItemSummary> summaries = queryUserDataItemSummaries(store, "", Kind::marker);
  ASSERT_EQ(summaries.size(), 1u);
  EXPECT_FALSE(summaries[0].trimmed);
  EXPECT_EQ(summaries[0].item.data, R"({"title":"A","model":"o 1","pictures":["p"]})");
  EXPECT_EQ(summaries[0].modelBytes, 0);
  EXPECT_EQ(summaries[0].pictureCount, 0);
}

TEST_F(UserDataQueriesTest, AThousandItemsTakeASecondEmptyPage) {
  std::vector<UserDataBatchEntry> entries;
  for (int i = 0; i < 1000; ++i) entries.push_back({R"({"title":"x"})"});
  const std::vector<std::string> sids = writeUserDataItems(store, entries, Kind::plan);
  const std::string last = *std::max_element(sids.begin(), sids.end());

  const std::vector<UserDataItemSummary> first = queryUserDataItemSummaries(store, "", Kind::plan);
  ASSERT_EQ(first.size(), 1000u);
  EXPECT_EQ(first.back().item.sid, last);
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end(),
                             [](const auto& a, const auto& b) { return a.item.sid < b.item.sid; }));
  EXPECT_TRUE(queryUserDataItemSummaries(store, last, Kind::plan).empty());
}

}  // namespace
}  // namespace orvane::user_data
