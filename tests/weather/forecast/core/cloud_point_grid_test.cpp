/*
 * Checks the path from a location to a cloud grid for one hour. cloudGridPoints lays 13 by 13
 * points around the place, cloudPointGridUrl asks for all 169 in one request,
 * parseCloudLevelTimeGrid turns the answer into series over time, and cloudGridAtHour cuts out one
 * hour. The same points must serve the request and the parse, because the answer is matched to
 * them by position. A point's index is its place in the list, counted row by row from the
 * south-west corner.
 */
#include "weather/forecast/core/cloud_point_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "weather/forecast/core/cloud_level_answer.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using nlohmann::json;

TEST(CloudPointGrid, TheLongitudeStepWidensTowardsThePoles) {
  struct Case {
    double latitude;
    double longitude;
    double step;  // degrees between grid longitudes
    double firstLatitude;
    double lastLatitude;
    double firstLongitude;
  };
  // Each axis runs six steps to either side of its centre. At latitude 60 the step is 0.5, so the
  // longitudes start at 10 - 3 = 7. The centre first moves to the quarter-degree grid: -33.87
  // becomes -33.75, and 1.5 less gives -35.25.
  const Case cases[] = {
      {0, 0, 0.25, -1.5, 1.5, -1.5},
      {60, 10, 0.5, 58.5, 61.5, 7},         // |cos| 0.5: k 2
      {85, 10, 2, 83.5, 86.5, -2},          // 1 / |cos| about 11.5: held at 8
      {89, 10, 2, 87, 90, -2},              // |cos| below 0.05: 8; the centre held at 88.5
      {89.9, 10, 2, 87, 90, -2},            // the centre held at 88.5: the north row at 90
      {-33.87, 151.21, 0.25, -35.25, -32.25, 149.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude);
    const CloudGridPoints grid = cloudGridPoints(c.latitude, c.longitude);
    ASSERT_EQ(grid.latitudes.size(), 13u);
    ASSERT_EQ(grid.longitudes.size(), 13u);
    EXPECT_DOUBLE_EQ(grid.latitudes.front(), c.firstLatitude);
    EXPECT_DOUBLE_EQ(grid.latitudes.back(), c.lastLatitude);
    EXPECT_DOUBLE_EQ(grid.longitudes.front(), c.firstLongitude);
    EXPECT_DOUBLE_EQ(grid.longitudes[1] - grid.longitudes[0], c.step);
    EXPECT_DOUBLE_EQ(grid.latitudes[1] - grid.latitudes[0], 0.25);
  }
}

TEST(CloudPointGrid, TheUrlAsksForEveryPointWithLongitudesWithin180) {
  // 179.9 moves to 180, so the eastern half of the grid runs past the date line up to 181.5.
  const CloudGridPoints grid = cloudGridPoints(0, 179.9);
  EXPECT_DOUBLE_EQ(grid.longitudes.back(), 181.5);
  const ForecastModelQuery parts{.keyPart = "&apikey=k", .host = "https://customer-api.example", .shortLabel = "ICON",
                                 .modelsPart = "&models=icon_seamless"};
  const std::string url = cloudPointGridUrl(parts, grid, "2026-12-31");
  EXPECT_THAT(url, ::testing::StartsWith("https://customer-api.example/v1/forecast?latitude=-1.5000,-1.5000,"));
  // The grid keeps 180.25 and the URL writes it as -179.75, while 180 itself stays positive. The
  // final 178.5000 shows that the longitudes start over with the next row, as each latitude is
  // repeated 13 times.
  EXPECT_THAT(url, ::testing::HasSubstr("&longitude=178.5000,178.7500,179.0000,179.2500,179.5000,179.7500,180.0000,"
                                        "-179.7500,-179.5000,-179.2500,-179.0000,-178.7500,-178.5000,178.5000,"));
  EXPECT_THAT(url, ::testing::EndsWith(
                       "&hourly=cloud_cover_low,cloud_cover_mid,cloud_cover_high,geopotential_height_850hPa,"
                       "geopotential_height_600hPa,geopotential_height_300hPa&models=icon_seamless"
                       "&start_date=2026-12-31&end_date=2027-01-01&timezone=UTC&cell_selection=nearest&apikey=k"));
  const std::string latitudes = url.substr(0, url.find("&longitude="));
  // 169 values are parted by 168 commas; the text is cut before the longitudes so that theirs are
  // not counted.
  EXPECT_EQ(std::count(latitudes.begin(), latitudes.end(), ','), 168);
}

// Elevation and height grow with the point index, so a value put at the wrong point shows up. Hour
// 1 carries a cover of 120 to test clamping, and hour 2 a null height. Mid and high series are
// left out on purpose. The hours all fall on one day, so `hours` must not exceed 24.
json pointAnswer(std::size_t points, int hours) {
  json list = json::array();
  for (std::size_t p = 0; p < points; ++p) {
    json times = json::array(), low = json::array(), heights = json::array();
    for (int h = 0; h < hours; ++h) {
      char text[24];
      std::snprintf(text, sizeof text, "2026-12-30T%02d:00", h);
      times.push_back(text);
      low.push_back(h == 1 ? json(120) : json(10 * h));
      heights.push_back(h == 2 ? json(nullptr) : json(1400 + static_cast<int>(p)));
    }
    list.push_back({{"elevation", 300 + static_cast<int>(p)},
                    {"hourly", {{"time", times}, {"cloud_cover_low", low}, {"geopotential_height_850hPa", heights}}}});
  }
  return list;
}

TEST(CloudPointGrid, AnswersAreCutIntoTheGridOfAnHour) {
  const CloudGridPoints points = cloudGridPoints(46.5, 8);
  const auto grid = parseCloudLevelTimeGrid(pointAnswer(169, 3), points, "ICON");
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->hours.size(), 3u);
  EXPECT_EQ(grid->hours[1], DateTime::utc(2026, 12, 30, 1));
  EXPECT_EQ(grid->ground[168], 468);

  // The minutes are dropped, not rounded: 01:59 still belongs to the hour 01:00.
  const auto hour = cloudGridAtHour(*grid, DateTime::utc(2026, 12, 30, 1, 59));
  ASSERT_TRUE(hour);
  EXPECT_EQ(hour->validTime, DateTime::utc(2026, 12, 30, 1));
  EXPECT_EQ(hour->columns, 13);
  EXPECT_EQ(hour->rows, 13);
  EXPECT_EQ(hour->source, "ICON");
  EXPECT_DOUBLE_EQ(hour->firstLatitude, 45);
  EXPECT_DOUBLE_EQ(hour->lastLongitude, 9.5);
  ASSERT_EQ(hour->cloudCover.size(), 3u);
  EXPECT_EQ(hour->cloudCover[0][0], 100);  // 120 clamped
  EXPECT_EQ(hour->cloudCover[1][0], 0);    // no mid series
  // The first index is the level, from low to high, the second the point: 1400 + 5 = 1405.
  EXPECT_EQ(hour->heights[0][5], 1405);
  EXPECT_EQ(hour->heights[2][5], 9160);    // no high heights: the usual height
  ASSERT_TRUE(hour->groundElevation);
  EXPECT_EQ((*hour->groundElevation)[5], 305);
  // A missing height at an hour: the level's usual height for that point.
  EXPECT_EQ(cloudGridAtHour(*grid, DateTime::utc(2026, 12, 30, 2))->heights[0][5], 1460);
  // Only the two hours asked for so far have an entry, though the answer holds three.
  EXPECT_EQ(grid->hourGrids.size(), 2u);  // kept per hour

  // 23:30 falls back to 23:00, which the series does not have; the first hour is not stretched
  // backwards.
  EXPECT_FALSE(cloudGridAtHour(*grid, DateTime::utc(2026, 12, 29, 23, 30)));  // before the first hour
  EXPECT_FALSE(cloudGridAtHour(*grid, DateTime::utc(2026, 12, 30, 3)));      // one hour after the last
}

TEST(CloudPointGrid, AnswersOfAnotherSizeOrTypeAreNoGrid) {
  const CloudGridPoints points = cloudGridPoints(46.5, 8);
  // A wrong number of points, no hours or a top level that is no list gives an empty result;
  // unreadable content inside a point throws instead.
  EXPECT_FALSE(parseCloudLevelTimeGrid(pointAnswer(168, 3), points, "ICON"));
  EXPECT_FALSE(parseCloudLevelTimeGrid(pointAnswer(169, 0), points, "ICON"));
  EXPECT_FALSE(parseCloudLevelTimeGrid(json::object(), points, "ICON"));
  json wrong = pointAnswer(169, 2);
  wrong[7]["hourly"]["cloud_cover_low"][1] = "cloudy";
  // The inner catch checks that the message names the point, then rethrows so that EXPECT_THROW
  // still sees the type.
  EXPECT_THROW(
      {
        try {
          parseCloudLevelTimeGrid(wrong, points, "ICON");
        } catch (const CloudLevelAnswerError& error) {
          EXPECT_THAT(error.what(), ::testing::HasSubstr("point 7"));
          throw;
        }
      },
      CloudLevelAnswerError);
  wrong = pointAnswer(169, 2);
  wrong[3]["hourly"] = json::array();
  EXPECT_THROW(parseCloudLevelTimeGrid(wrong, points, "ICON"), CloudLevelAnswerError);
  wrong = pointAnswer(169, 3);
  // 00:30 would follow 01:00, and the hours must strictly rise.
  wrong[0]["hourly"]["time"][2] = "2026-12-30T00:30";  // not after the hour before
  EXPECT_THROW(parseCloudLevelTimeGrid(wrong, points, "ICON"), CloudLevelAnswerError);
  // A point without "hourly" has empty series.
  json bare = pointAnswer(169, 2);
  bare[4].erase("hourly");
  const auto grid = parseCloudLevelTimeGrid(bare, points, "ICON");
  ASSERT_TRUE(grid);
  // Point 4 would have read 1404; without its series it takes the usual height of the level, and
  // the grid still has its hours.
  EXPECT_EQ(cloudGridAtHour(*grid, DateTime::utc(2026, 12, 30, 1))->heights[0][4], 1460);
}

}  // namespace
}  // namespace orvane::weather
