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
  const std::string searchCondition =
      " AND (coalesce(title, '') LIKE ? ESCAPE '\\' OR coalesce(tags, '') LIKE ? ESCAPE '\\')";
  const std::string newestFirst = " ORDER BY local_updated_at DESC LIMIT ? OFFSET ?";
  const QueryCase cases[] = {
      {"first page, newest first", std::nullopt, std::nullopt, head + newestFirst, {std::int64_t{1}, std::int64_t{50}, std::int64_t{0}}},
      {"blank search adds nothing", std::nullopt, " \t\n ", head + newestFirst, {std::int64_t{1}, std::int64_t{50}, std::int64_t{0}}},
      {"search is trimmed and lowered", std::nullopt, "  Milky WAY ", head + searchCondition + newestFirst,
       {std::int64_t{1}, std::string("%milky way%"), std::string("%milky way%"), std::int64_t{50}, std::int64_t{0}}},
      {"only ASCII letters are lowered", std::nullopt, "ÄB", head + searchCondition + newestFirst,
       {std::int64_t{1}, std::string("%Äb%"), std::string("%Äb%"), std::int64_t{50}, std::int64_t{0}}},
      {"wildcards and the escape are literal", std::nullopt, "1_0%\\", head + searchCondition + newestFirst,
       {std::int64_t{1}, std::string("%1\\_0\\%\\\\%"), std::string("%1\\_0\\%\\\\%"), std::int64_t{50},
        std::int64_t{0}}},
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

// The text index narrows the rows to its candidates; the pattern still
// decides, so the answer is the walk's. Short texts have no trigram and walk.
TEST(UserDataQueryTest, TheTextIndexServesTextsOfThreeCharactersOrMore) {
  const std::string pattern = "%m\"y%";
  const UserDataQuery indexed(std::nullopt, "*", OrvaneUserDataKind::marker, 50, " M\"y ",
                              UserDataTextLookup::textIndex);
  EXPECT_EQ(indexed.sql(),
            "SELECT * FROM user_data_items NOT INDEXED WHERE kind = ? AND deleted = 0 "
            "AND rowid IN (SELECT rowid FROM user_data_text WHERE user_data_text MATCH ?) "
            "AND (coalesce(title, '') LIKE ? ESCAPE '\\' OR coalesce(tags, '') LIKE ? ESCAPE '\\') "
            "ORDER BY local_updated_at DESC LIMIT ? OFFSET ?");
  EXPECT_EQ(indexed.arguments(), (Values{std::int64_t{1}, std::string("\"M\"\"y\""), pattern, pattern,
                                          std::int64_t{50}, std::int64_t{0}}));

  const UserDataQuery shortText(std::nullopt, "*", OrvaneUserDataKind::marker, 50, "éé",
                                UserDataTextLookup::textIndex);
  EXPECT_EQ(shortText.sql().find("MATCH"), std::string::npos) << "two characters, four bytes";
  const UserDataQuery threeCharacters(std::string("m1"), "sid", OrvaneUserDataKind::marker, 50, "ééé",
                                      UserDataTextLookup::textIndex);
  EXPECT_NE(threeCharacters.sql().find("MATCH ?"), std::string::npos);
  EXPECT_EQ(threeCharacters.arguments().at(1), UserDataValue(std::string("\"ééé\"")));
}

// A search text is data: quotes and SQL in it stay out of the statement.
TEST(UserDataQueryTest, SearchTextIsBoundNotWrittenIntoTheSql) {
  const UserDataQuery query(std::nullopt, "sid", OrvaneUserDataKind::plan, 10, "x'); DROP TABLE user_data_items; --");
  EXPECT_EQ(query.sql().find("DROP"), std::string::npos);
  EXPECT_EQ(query.arguments().at(1), UserDataValue(std::string("%x'); drop table user\\_data\\_items; --%")));
}

}  // namespace
}  // namespace orvane::user_data
