#include "user_data/plans/plan_shot_entries.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(PlanShotEntries, TimeTitleAndPriorityOfEachShot) {
  const auto item = [](std::string sid, std::optional<std::string> parent, std::string data,
                       std::optional<std::string> title = std::nullopt) {
    UserDataItem row;
    row.sid = std::move(sid);
    row.parentSid = std::move(parent);
    row.data = std::move(data);
    row.title = std::move(title);
    row.localUpdatedAt = 5000;
    return row;
  };
  const std::vector<UserDataItem> items = {
      item("top", std::nullopt, R"({"title":"Plan"})"),
      item("a", "p", R"({"title":" Arch ","priority":5,"ephemeris":{"currentTime":"1718000000000"}})"),
      item("b", "p", R"({"priority":"2","ephemeris":{"currentTime":1718000000500.7}})", "Column title"),
      item("c", "p", R"({"ephemeris":{}})"),
      item("d", std::nullopt, R"({"parentSid":"p","priority":-1,"ephemeris":{"currentTime":1}})"),
  };
  const std::vector<PlanShotEntry> entries = planShotEntries(items);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].title, "Arch");
  EXPECT_EQ(entries[0].priority, 3);
  EXPECT_EQ(entries[0].time.millisecondsSinceEpoch(), 1718000000000) << "a text of whole milliseconds";
  EXPECT_EQ(entries[1].title, "Column title");
  EXPECT_EQ(entries[1].priority, 0) << "a priority given as text is no number";
  EXPECT_EQ(entries[1].time.millisecondsSinceEpoch(), 1718000000500);
  EXPECT_EQ(entries[2].title, "Untitled plan");
  EXPECT_EQ(entries[2].time.millisecondsSinceEpoch(), 5000) << "without a time, the change time";
  EXPECT_EQ(entries[3].priority, 0);
  EXPECT_EQ(planShotEntries(items, 1718000000001).size(), 1u);
}

}  // namespace
}  // namespace orvane::user_data
