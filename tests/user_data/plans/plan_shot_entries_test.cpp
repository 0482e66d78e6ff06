/*
 * Tests how stored plan rows are turned into the entries of a shot list and into rows that carry a
 * camera point. Both conversions read the row's JSON document first and fall back to the row's
 * columns for a missing title or time. A row counts as a shot when it has a parent, whether the
 * column or the document names it.
 */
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
    // The fixed change time makes the fallback visible: a shot without a planning time shows 5000.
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
  // Five rows give four entries. "top" has no parent and is left out, while "d" is kept because
  // its document names one although its column is empty.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].title, "Arch");
  EXPECT_EQ(entries[0].priority, 3);
  EXPECT_EQ(entries[0].time.millisecondsSinceEpoch(), 1718000000000) << "a text of whole milliseconds";
  EXPECT_EQ(entries[1].title, "Column title");
  EXPECT_EQ(entries[1].priority, 0) << "a priority given as text is no number";
  // The fraction is cut off, so 1718000000500.7 becomes 1718000000500.
  EXPECT_EQ(entries[1].time.millisecondsSinceEpoch(), 1718000000500);
  EXPECT_EQ(entries[2].title, "Untitled plan");
  EXPECT_EQ(entries[2].time.millisecondsSinceEpoch(), 5000) << "without a time, the change time";
  EXPECT_EQ(entries[3].priority, 0);
  // The second argument drops the shots before that time. Only "b", at 1718000000500, is late
  // enough; "a" misses it by one millisecond.
  EXPECT_EQ(planShotEntries(items, 1718000000001).size(), 1u);
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

TEST(PlanShotRowFromItem, ShotsWithACameraPointOnly) {
  // The defaults describe a valid shot, so each case below changes only the part it is about.
  const auto item = [](std::string data, std::optional<std::string> parent = "p", bool deleted = false) {
    UserDataItem row;
    row.sid = "s";
    row.parentSid = std::move(parent);
    row.data = std::move(data);
    row.localUpdatedAt = 7000;
    row.deleted = deleted;
    row.title = " Column ";
    return row;
  };
  // Both pairs for the first point are present with different values, so the result tells which
  // one was read: 1.5 and 2.5, not 9 and 9.
  const std::string full =
      R"({"title":" Lake ","priority":9,"ephemeris":{"currentTime":1718000000000},)"
      R"("tools":{"lat1W":1.5,"lng1W":2.5,"lat1":9,"lng1":9,"lat2":3.5,"lng2":4.5}})";
  const std::optional<PlanShotRow> row = planShotRowFromItem(item(full));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->sid(), "s");
  EXPECT_EQ(row->title, "Lake");
  EXPECT_EQ(row->priority, 3);
  EXPECT_EQ(row->timeMs, 1718000000000);
  EXPECT_EQ(row->cameraPoint, (common::GeoPoint{1.5, 2.5})) << "the WGS-84 pair first";
  EXPECT_EQ(row->scenePoint, (common::GeoPoint{3.5, 4.5}));

  // The second point has only a text for its latitude and no longitude, so it is left empty. The
  // row is still accepted, since only the camera point is required.
  const std::optional<PlanShotRow> plain = planShotRowFromItem(item(R"({"tools":{"lat1":1,"lng1":2,"lat2W":"x"}})"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->title, "Column");
  EXPECT_EQ(plain->timeMs, 7000);
  EXPECT_EQ(plain->cameraPoint, (common::GeoPoint{1, 2}));
  EXPECT_FALSE(plain->scenePoint);

  EXPECT_FALSE(planShotRowFromItem(item(full, std::nullopt))) << "a folder is no shot";
  EXPECT_TRUE(planShotRowFromItem(item(R"({"parentSid":"p","tools":{"lat1":1,"lng1":2}})", std::nullopt)));
  EXPECT_FALSE(planShotRowFromItem(item(full, "p", true))) << "deleted";
  EXPECT_FALSE(planShotRowFromItem(item(R"({"tools":{"lat1":1}})"))) << "no camera longitude";
  EXPECT_FALSE(planShotRowFromItem(item(R"({"tools":{"lat1":"1","lng1":"2"}})"))) << "texts are no point";
  EXPECT_FALSE(planShotRowFromItem(item("not json")));
}

}  // namespace
}  // namespace orvane::user_data
