#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {
namespace {

const std::vector<std::string> kColumns = {"kind",  "sid",  "data",   "local_updated_at", "server_object_id",
                                           "server_timestamp", "title", "tags", "lat", "lng",
                                           "icon_id", "parent_sid", "dirty", "deleted", "conflict"};

UserDataRow rowOf(std::vector<UserDataValue> values) {
  return UserDataRow(std::make_shared<const std::vector<std::string>>(kColumns), std::move(values));
}

TEST(UserDataItemTest, ReadsEveryColumn) {
  const UserDataItem item = userDataItemFromRow(rowOf({std::int64_t{1}, std::string("m1"), std::string("{}"),
                                                       std::int64_t{1700}, std::string("obj"), std::int64_t{1600},
                                                       std::string("Peak"), std::string("alps"), 46.5, 7.25,
                                                       std::int64_t{12}, std::string("p0"), std::int64_t{1},
                                                       std::int64_t{0}, std::int64_t{1}}));
  const UserDataItem expected{.kind = OrvaneUserDataKind::marker,
                              .sid = "m1",
                              .data = "{}",
                              .localUpdatedAt = 1700,
                              .serverObjectId = "obj",
                              .serverTimestamp = 1600,
                              .title = "Peak",
                              .tags = "alps",
                              .lat = 46.5,
                              .lng = 7.25,
                              .iconId = 12,
                              .parentSid = "p0",
                              .dirty = true,
                              .deleted = false,
                              .conflict = true};
  EXPECT_EQ(item, expected);
}

TEST(UserDataItemTest, NullColumnsReadAsNone) {
  const UserDataItem item = userDataItemFromRow(rowOf({std::int64_t{3}, std::string("t1"), std::string("{}"),
                                                       std::int64_t{0}, nullptr, std::int64_t{0}, nullptr, nullptr,
                                                       nullptr, nullptr, nullptr, nullptr, std::int64_t{0},
                                                       std::int64_t{0}, std::int64_t{0}}));
  EXPECT_EQ(item.kind, OrvaneUserDataKind::track);
  EXPECT_FALSE(item.serverObjectId);
  EXPECT_FALSE(item.title);
  EXPECT_FALSE(item.lat);
  EXPECT_FALSE(item.iconId);
  EXPECT_FALSE(item.parentSid);
}

// Rows written by other versions: an unknown kind code, a flag of 2, a real
// stored where an integer is expected and an integer where a real is.
TEST(UserDataItemTest, ReadsRowsOfOtherVersionsLeniently) {
  const UserDataItem item = userDataItemFromRow(rowOf({std::int64_t{42}, std::string("x"), std::string("{}"),
                                                       1700.9, nullptr, std::int64_t{0}, nullptr, nullptr,
                                                       std::int64_t{46}, std::int64_t{7}, 12.7, nullptr,
                                                       std::int64_t{2}, std::int64_t{-1}, std::int64_t{0}}));
  EXPECT_EQ(item.kind, OrvaneUserDataKind::plan);
  EXPECT_EQ(item.localUpdatedAt, 1700);
  EXPECT_EQ(item.lat, 46.0);
  EXPECT_EQ(item.lng, 7.0);
  EXPECT_EQ(item.iconId, 12);
  EXPECT_TRUE(item.dirty);
  EXPECT_TRUE(item.deleted);
  EXPECT_FALSE(item.conflict);
}

// Moving a row into its item gives the item that reading it gives, numbers
// stored where texts belong turned into their text as when read.
TEST(UserDataItemTest, AMovedRowGivesTheItemItReadsAs) {
  const std::vector<UserDataRow> rows = {
      rowOf({std::int64_t{1}, std::string("m1"), std::string(R"({"title":"Peak"})"), std::int64_t{1700},
             std::string("obj"), std::int64_t{1600}, std::string("Peak"), std::string("alps"), 46.5, 7.25,
             std::int64_t{12}, std::string("p0"), std::int64_t{1}, std::int64_t{0}, std::int64_t{1}}),
      rowOf({std::int64_t{3}, std::int64_t{42}, std::string("{}"), std::int64_t{0}, 2.5, std::int64_t{0}, nullptr,
             std::int64_t{7}, nullptr, nullptr, nullptr, nullptr, std::int64_t{0}, std::int64_t{0}, std::int64_t{0}}),
  };
  for (const UserDataRow& row : rows) {
    const UserDataItem read = userDataItemFromRow(row);
    UserDataRow moved = row;
    EXPECT_EQ(userDataItemFromRow(std::move(moved)), read) << read.sid;
  }
  EXPECT_EQ(userDataItemFromRow(rows[1]).sid, "42");
  EXPECT_EQ(userDataItemFromRow(rows[1]).serverObjectId, "2.5");
  EXPECT_EQ(userDataItemFromRow(rows[1]).tags, "7");
}

TEST(UserDataItemTest, AMissingColumnIsNamed) {
  const UserDataRow row(std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"kind", "sid"}),
                        {std::int64_t{0}, std::string("a")});
  try {
    userDataItemFromRow(row);
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("data"), std::string::npos);
  }
}

TEST(UserDataRowTest, ConvertsBetweenColumnTypes) {
  const UserDataRow row(std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"i", "r", "t", "n"}),
                        {std::int64_t{-5}, 2.5, std::string("text"), nullptr});
  EXPECT_EQ(row.optionalText("i"), "-5");
  EXPECT_EQ(row.optionalText("r"), "2.5");
  EXPECT_EQ(row.optionalInteger("r"), 2);
  EXPECT_EQ(row.optionalReal("i"), -5.0);
  EXPECT_FALSE(row.optionalInteger("t"));
  EXPECT_FALSE(row.optionalText("n"));
  EXPECT_EQ(row.text("n"), "");
  EXPECT_EQ(row.integer("n"), 0);
  EXPECT_TRUE(row.isNull("n"));
}

TEST(UserDataRowTest, TakingATextMovesItOutAndLeavesNull) {
  UserDataRow row(std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"t", "i", "n"}),
                  {std::string("a text longer than a short string buffer"), std::int64_t{9}, nullptr});
  EXPECT_EQ(row.takeOptionalText("t"), "a text longer than a short string buffer");
  EXPECT_TRUE(row.isNull("t"));
  EXPECT_EQ(row.takeOptionalText("i"), "9");
  EXPECT_EQ(row.integer("i"), 9);
  EXPECT_FALSE(row.takeOptionalText("n"));
  EXPECT_THROW(row.takeOptionalText("x"), std::out_of_range);
}

TEST(UserDataRowTest, RejectsAValueCountThatDiffersFromTheColumns) {
  EXPECT_THROW(UserDataRow(std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a"}), {}),
               std::invalid_argument);
}

}  // namespace
}  // namespace orvane::user_data
