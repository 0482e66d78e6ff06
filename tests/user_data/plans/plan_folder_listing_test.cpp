/*
 * Checks how planFoldersOf turns stored plan rows into a folder list. Each test builds rows in
 * memory with plan() and passes them in with a fixed current time, so neither a store nor the
 * clock takes part. The cases cover which rows become folders, how sub-plans are counted, the sort
 * order and the source of the title.
 */
#include "user_data/plans/plan_folder_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

// Milliseconds since the epoch. Rows are dated relative to this value, so the expected order holds
// whenever the test runs.
constexpr std::int64_t kNow = 1'800'000'000'000;

UserDataItem plan(std::string sid, std::string data, std::int64_t localUpdatedAt = kNow - 1000,
                  std::optional<std::string> title = std::nullopt, std::optional<std::string> parent = std::nullopt) {
  return {.kind = OrvaneUserDataKind::plan,
          .sid = std::move(sid),
          .data = std::move(data),
          .localUpdatedAt = localUpdatedAt,
          .title = std::move(title),
          .parentSid = std::move(parent)};
}

TEST(PlanFolderListing, OnlyTheSessionAutosaveGivesNoFolders) {
  EXPECT_TRUE(planFoldersOf({plan("sessionautosave000000000", R"({"title":"Session"})")}, kNow).empty());
}

// The count of 2 is s1, which names abc in its column, and s2, which names it only in its
// document. s3 adds neither to abc nor a folder of its own.
TEST(PlanFolderListing, SubPlansCountForTheirParentByColumnOrDocument) {
  const auto folders = planFoldersOf(
      {plan("abc", R"({"title":"Alps","modifiedAt":5})"),
       plan("s1", R"({"title":"Shot"})", kNow, std::nullopt, "abc"),
       // An empty column: the document's parent, trimmed.
       plan("s2", R"({"parentSid":" abc "})", kNow, std::nullopt, ""),
       // The parent of a sub-plan that is not listed: counted, shown nowhere.
       plan("s3", R"({"parentSid":"gone"})")},
      kNow);
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0], (PlanFolderEntry{.sid = "abc", .title = "Alps", .childCount = 2}));
}

// The sort times are kNow + 240000 for soon, kNow for future, kNow - 10 for broken, then
// 1750000000000 and 1700000000000. Unreadable data does not drop a row; it sorts by its local
// change.
TEST(PlanFolderListing, NewestFirstByModifiedTimeOrTheLocalChangeHeldToNow) {
  const auto folders = planFoldersOf(
      {plan("numeric", R"({"modifiedAt":"1700000000000"})", kNow, "Numeric"),
       plan("number", R"({"modifiedAt":1750000000000})", kNow, "Number"),
       // No modifiedAt, a local change an hour ahead: sorts as if made now.
       plan("future", R"({})", kNow + 3'600'000, "Future"),
       // Four minutes ahead is still its own time, after the one held to now.
       plan("soon", R"({})", kNow + 240'000, "Soon"),
       plan("broken", "not json", kNow - 10, "Broken")},
      kNow);
  std::vector<std::string> order;
  for (const auto& folder : folders) order.push_back(folder.sid);
  EXPECT_EQ(order, (std::vector<std::string>{"soon", "future", "broken", "number", "numeric"}));
}

// The modifiedAt values 3, 2 and 1 fix the order, so each index below stands for a known row. a
// shows that the document wins over the row's title and is trimmed.
TEST(PlanFolderListing, TheTitleComesFromTheDocumentThenTheRowThenAFallback) {
  const auto folders = planFoldersOf({plan("a", R"({"title":"  Coast  ","modifiedAt":3})", kNow, "Row"),
                                      plan("b", R"({"title":"","modifiedAt":2})", kNow, "Trip"),
                                      plan("c", R"({"modifiedAt":1})")},
                                     kNow);
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0].title, "Coast");
  EXPECT_EQ(folders[1].title, "Trip");
  EXPECT_EQ(folders[2].title, "Untitled plan");
}

}  // namespace
}  // namespace orvane::user_data
