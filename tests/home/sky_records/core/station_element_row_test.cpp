#include "home/sky_records/core/station_element_row.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using nlohmann::json;

json replyWith(json row) { return {{"results", json::array({std::move(row)})}}; }

json fullRow() {
  return json::parse(R"({"objectId": "r1", "createdAt": "2024-03-01T12:00:00.000Z",
      "active": {"__type": "File", "name": "active.txt", "url": "https://files.example/active.txt"},
      "issOem": {"__type": "File", "name": "iss.oem", "url": "https://files.example/iss.oem"},
      "cssOem": "not a file"})");
}

TEST(StationElementRow, ReadsTheFirstRowOfAReply) {
  const std::optional<StationElementRow> row = readStationElementRow(replyWith(fullRow()));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->objectId, "r1");
  EXPECT_EQ(row->activeUrl, "https://files.example/active.txt");
  EXPECT_EQ(row->issOemUrl, "https://files.example/iss.oem");
  EXPECT_FALSE(row->cssOemUrl) << "a value that is not an object is no file";
  EXPECT_EQ(row->createdAt, base::DateTime::utc(2024, 3, 1, 12));
}

TEST(StationElementRow, RowsWithoutTheirRequiredFieldsAreNone) {
  struct Case {
    const char* name;
    json reply;
  };
  json noActive = fullRow();
  noActive.erase("active");
  json activeWithoutUrl = fullRow();
  activeWithoutUrl["active"].erase("url");
  json noId = fullRow();
  noId.erase("objectId");
  json badTime = fullRow();
  badTime["createdAt"] = "yesterday";
  const Case cases[] = {
      {"no active file", replyWith(noActive)},
      {"active without url", replyWith(activeWithoutUrl)},
      {"no object id", replyWith(noId)},
      {"unreadable creation", replyWith(badTime)},
      {"no rows", json{{"results", json::array()}}},
      {"results not a list", json{{"results", 3}}},
      {"not an object", json::array()},
  };
  for (const Case& c : cases) EXPECT_FALSE(readStationElementRow(c.reply)) << c.name;
}

TEST(StationElementRow, ReachesSevenDaysEitherSide) {
  const StationElementRow row{.objectId = "r", .activeUrl = "u", .createdAt = base::DateTime::utc(2024, 3, 1)};
  const base::Duration week = base::Duration::seconds(kStationElementRowReachSeconds);
  EXPECT_TRUE(stationElementRowReaches(row, row.createdAt + week));
  EXPECT_TRUE(stationElementRowReaches(row, row.createdAt - week));
  EXPECT_FALSE(stationElementRowReaches(row, row.createdAt + week + base::Duration::seconds(1)));
}

}  // namespace
}  // namespace orvane::home
