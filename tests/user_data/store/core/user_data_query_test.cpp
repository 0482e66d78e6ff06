#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "user_data/store/core/user_data_query.h"

namespace orvane::user_data {
namespace {

using Values = std::vector<UserDataValue>;

struct QueryCase {
  const char* name;
  std::optional<std::string> cursor;
  std::optional<std::string> search;
  std::string sql;
  Values arguments;
};

TEST(UserDataQueryTest, BuildsTheListQuery) {
  const std::string head = "SELECT * FROM user_data_items WHERE kind = ? AND deleted = 0";
  const std::string searchCondition = " AND (coalesce(title, '') LIKE ? OR coalesce(tags, '') LIKE ?)";
  const std::string newestFirst = " ORDER BY local_updated_at DESC LIMIT ? OFFSET ?";
  const QueryCase cases[] = {
      {"first page, newest first", std::nullopt, std::nullopt, head + newestFirst, {std::int64_t{1}, std::int64_t{50}, std::int64_t{0}}},
      {"blank search adds nothing", std::nullopt, " \t\n ", head + newestFirst, {std::int64_t{1}, std::int64_t{50}, std::int64_t{0}}},
      {"search is trimmed and lowered", std::nullopt, "  Milky WAY ", head + searchCondition + newestFirst,
       {std::int64_t{1}, std::string("%milky way%"), std::string("%milky way%"), std::int64_t{50}, std::int64_t{0}}},
      {"only ASCII letters are lowered", std::nullopt, "ÄB", head + searchCondition + newestFirst,
       {std::int64_t{1}, std::string("%Äb%"), std::string("%Äb%"), std::int64_t{50}, std::int64_t{0}}},
      {"cursor pages by sid", std::string(""), std::nullopt, head + " AND sid > ? ORDER BY sid LIMIT ?",
       {std::int64_t{1}, std::string(""), std::int64_t{50}}},
      {"cursor with search", std::string("m5"), "x", head + searchCondition + " AND sid > ? ORDER BY sid LIMIT ?",
       {std::int64_t{1}, std::string("%x%"), std::string("%x%"), std::string("m5"), std::int64_t{50}}},
  };
  for (const QueryCase& c : cases) {
    const UserDataQuery query(c.cursor, "*", OrvaneUserDataKind::marker, 50,
                              c.search ? std::optional<std::string_view>(*c.search) : std::nullopt);
    EXPECT_EQ(query.sql(), c.sql) << c.name;
    EXPECT_EQ(query.arguments(), c.arguments) << c.name;
  }
}

// A search text is data: quotes and SQL in it stay out of the statement.
TEST(UserDataQueryTest, SearchTextIsBoundNotWrittenIntoTheSql) {
  const UserDataQuery query(std::nullopt, "sid", OrvaneUserDataKind::plan, 10, "x'); DROP TABLE user_data_items; --");
  EXPECT_EQ(query.sql().find("DROP"), std::string::npos);
  EXPECT_EQ(query.arguments().at(1), UserDataValue(std::string("%x'); drop table user_data_items; --%")));
}

}  // namespace
}  // namespace orvane::user_data
