/*
 * Checks how a stored marker row and the JSON text inside it become one entry for display. Both
 * can carry a title and an icon, so the tests settle which one wins, and how loosely typed flags,
 * tags and pictures are read. A helper builds the row with a fixed position, since a row without
 * one gives no entry.
 */
#include "common/markers/user_marker_items.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

using nlohmann::json;

UserMarkerEntry entryOf(const json& data, std::optional<std::string> titleColumn = std::nullopt,
                        std::optional<int> iconColumn = std::nullopt) {
  const StoredMarkerRow row{.sid = "m1",
                            .data = data.dump(),
                            .title = titleColumn.value_or(""),
                            .iconId = iconColumn,
                            .lat = 46.5,
                            .lng = 7.25};
  const std::optional<UserMarkerEntry> entry = userMarkerEntryFromItem(row);
  // A missing entry is recorded as a failure, and the empty entry returned instead lets the
  // calling test go on without dereferencing nothing.
  EXPECT_TRUE(entry);
  return entry.value_or(UserMarkerEntry{});
}

TEST(UserMarkerEntry, FieldsFromTheItemAndItsData) {
  // The data mixes types on purpose: the number 2 and the text "1" both count as true. Tags split
  // at commas, semicolons and line breaks, and blank pieces are dropped.
  const UserMarkerEntry entry = entryOf(
      {{"title", " Pier "}, {"icon", 7}, {"showNameOnMap", 2}, {"model", "box"}, {"pictures", json::array({"a.jpg"})},
       {"readonly", "1"}, {"tags", "a, b;;c\nd"}, {"height", 4}, {"r1", 3}},
      std::nullopt, 12);
  EXPECT_EQ(entry.sid, "m1");
  EXPECT_EQ(entry.item.sid, "m1");
  EXPECT_EQ(entry.title, "Pier");
  EXPECT_NEAR(entry.latitude, 46.5, 1e-9);
  EXPECT_NEAR(entry.longitude, 7.25, 1e-9);
  EXPECT_EQ(entry.icon, 12) << "the icon column wins";
  EXPECT_TRUE(entry.showNameOnMap);
  EXPECT_TRUE(entry.hasModel);
  EXPECT_TRUE(entry.hasPictures);
  EXPECT_TRUE(entry.readOnly);
  EXPECT_TRUE(entry.active);
  EXPECT_EQ(entry.tags, (std::vector<std::string>{"a", "b", "c", "d"}));
  // r1 fills the first of six ratings, and the absent ones are 0.
  EXPECT_EQ(entry.summary.ratings, (std::vector<int>{3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(entry.summary.displayHeight, 4.0);
  EXPECT_FALSE(entry.attachmentCountsMerged);
}

TEST(UserMarkerEntry, TitlesFlagsAndPictures) {
  EXPECT_EQ(entryOf({{"title", "   "}}).title, "Untitled marker");
  // A blank title in the data gives way to the title column, and the placeholder appears only when
  // that is empty too.
  EXPECT_EQ(entryOf({{"title", "   "}}, "Column").title, "Column");
  EXPECT_EQ(entryOf({{"icon", 4.9}}).icon, 4);
  EXPECT_EQ(entryOf(json::object()).icon, 0);
  // A marker is active unless its data says otherwise. Case is ignored but spaces are not trimmed,
  // so " true" counts as inactive.
  const std::pair<json, bool> active[] = {
      {json::object(), true}, {{{"active", "TRUE"}}, true}, {{{"active", "yes"}}, false}, {{{"active", " true"}}, false}};
  for (const auto& [data, expected] : active) EXPECT_EQ(entryOf(data).active, expected) << data.dump();
  EXPECT_TRUE(entryOf({{"showNameOnMap", "1"}}).showNameOnMap);
  EXPECT_TRUE(entryOf({{"showNameOnMap", 1.5}}).showNameOnMap);
  EXPECT_FALSE(entryOf({{"pictures", json::array()}}).hasPictures);
  EXPECT_FALSE(entryOf({{"pictures", "a.jpg"}}).hasPictures) << "a text is no list";
  // In a list, the number 3 becomes text, while null and blank items are dropped.
  EXPECT_EQ(entryOf({{"tags", json::array({"x", nullptr, " ", 3})}}).tags, (std::vector<std::string>{"x", "3"}));
}

TEST(UserMarkerEntry, NoneWithoutAPosition) {
  const StoredMarkerRow row{.sid = "m2", .data = "{}"};
  EXPECT_FALSE(userMarkerEntryFromItem(row));
}

}  // namespace
}  // namespace orvane::common
