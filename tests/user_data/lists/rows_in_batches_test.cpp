/*
 * Runs the batched row builder to its end with a test task runner and checks what its callback
 * decides. The callback is asked between slices whether to stop: false carries the work on to the
 * last item, true ends it with the rows built so far. The markers are made costly so that one
 * slice does not cover a large input.
 */
#include "user_data/lists/rows_in_batches.h"

#include <string>

#include <gtest/gtest.h>

#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

std::vector<UserDataItemSummary> markers(int count) {
  std::vector<UserDataItemSummary> items;
  for (int i = 0; i < count; ++i) {
    UserDataItemSummary summary;
    summary.item.sid = "m" + std::to_string(i);
    summary.item.kind = OrvaneUserDataKind::marker;
    // A long description makes each row cost enough that slices end.
    summary.item.data = R"({"title":"Marker )" + std::to_string(i) + R"(","description":")" +
                        std::string(4000, 'x') + R"(","tags":"b;a"})";
    items.push_back(std::move(summary));
  }
  return items;
}

UserDataRowBuilder builder() {
  UserDataRowBuilder texts;
  texts.untitledItem = "Untitled marker";
  return texts;
}

TEST(BuildRowsInBatchesTest, BuildsEveryRowInOrder) {
  const auto rows = testing::runTask(buildRowsInBatches(markers(300), builder(), [] { return false; }));
  ASSERT_EQ(rows.size(), 300U);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].sid, "m" + std::to_string(i));
  EXPECT_EQ(rows[7].title, "Marker 7");
  // The stored "b;a" is split at the semicolon and the parts are sorted.
  EXPECT_EQ(rows[7].tags, (std::vector<std::string>{"a", "b"}));
}

TEST(BuildRowsInBatchesTest, CancelAfterTheFirstSliceKeepsWhatWasBuilt) {
  int asked = 0;
  const auto items = markers(20000);
  const auto rows = testing::runTask(buildRowsInBatches(items, builder(), [&asked] {
    ++asked;
    return true;
  }));
  EXPECT_EQ(asked, 1);
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.size(), items.size());
  // With n rows kept, the last sid must be "m" followed by n - 1, as in an unbroken run from the
  // first item.
  EXPECT_EQ(rows.back().sid, "m" + std::to_string(rows.size() - 1));
}

}  // namespace
}  // namespace orvane::user_data
