/*
 * Reads OVATION grids at a place and checks the chance, the oval's edge, the hemisphere and the
 * times that come out. The place is first brought onto the grid of whole degrees; its cell gives
 * the chance, and the cells on the same meridian in its hemisphere give the edge. Missing cells
 * and times lead to fallback values, while malformed coordinates throw AuroraDataError with an
 * exact message. The current time is passed in as kNow, so no result depends on the clock.
 */
#include "weather/aurora/core/aurora_point_forecast.h"

#include <gtest/gtest.h>

#include "ovation_grid_writer.h"

namespace orvane::weather {
namespace {

using nlohmann::json;
using testing::fullOvationGrid;
using testing::ovalBand;

// Differs from both times in gridOf, so a test can see whether a time was read or replaced by this
// one.
const base::DateTime kNow = base::DateTime::utc(2026, 12, 16, 4);

json gridOf(json cells) {
  return {{"Observation Time", "2026-12-16T03:05:00Z"}, {"Forecast Time", "2026-12-16T03:50:00Z"}, {"coordinates", cells}};
}

TEST(AuroraPointForecast, AFullGridIsReadAtThePlace) {
  // 12 % at 10° east, 65° north; the band from 55° to 75° holds 30 %.
  const json grid = fullOvationGrid([](int lon, int lat) {
    // This cell lies inside the band. Reading 12 instead of 30 proves that exactly the cell at 10,
    // 65 was used, to which 9.7 and 64.6 round.
    if (lon == 10 && lat == 65) return 12;
    return ovalBand(55, 75, 30)(lon, lat);
  });
  const AuroraPointForecast reading = parseAuroraPointForecast(grid, 64.6, 9.7, kNow);
  EXPECT_EQ(reading.chance, 12);
  EXPECT_EQ(reading.observedAt, base::DateTime::utc(2026, 12, 16, 3, 5));
  EXPECT_EQ(reading.forecastAt, base::DateTime::utc(2026, 12, 16, 3, 50));
  EXPECT_TRUE(reading.observedAt.isUtc());
  EXPECT_TRUE(reading.northern);
  EXPECT_EQ(reading.ovalEdgeLatitude, 55.0) << "the cell of 5 % or more nearest the equator";

  // -60.2 rounds to -60, which is inside the southern half of the band; the edge keeps its sign
  // and comes out as -55.
  const AuroraPointForecast south = parseAuroraPointForecast(grid, -60.2, 147.0, kNow);
  EXPECT_FALSE(south.northern);
  EXPECT_EQ(south.chance, 30);
  EXPECT_EQ(south.ovalEdgeLatitude, -55.0);
}

TEST(AuroraPointForecast, ThePlaceIsRoundedAndWrappedOntoTheGrid) {
  struct Case {
    double latitude, longitude;
    int cellLongitude, cellLatitude;
  };
  // Halves round away from zero: 0.5 gives 1, and -0.5 gives -1, which wraps to 359. 359.6 rounds
  // to 360 and wraps to 0. Latitudes do not wrap but stop at the poles, so 90.7 gives 90 and -95
  // gives -90.
  const Case cases[] = {
      {60, -0.4, 0, 60},    {60, 359.6, 0, 60}, {60, -75.3, 285, 60}, {60, 0.5, 1, 60},
      {60, -0.5, 359, 60},  {90.7, 20, 20, 90}, {-95, 20, 20, -90},   {60.5, 20, 20, 61},
      {-60.5, 20, 20, -61}, {60, 719.6, 0, 60},
  };
  for (const Case& c : cases) {
    // The neighbour one degree east holds 7, so a place put one cell too far east reads 7, and one
    // that hits neither cell reads 0. The modulo keeps the neighbour of 359 on the grid.
    const json grid = gridOf({{c.cellLongitude, c.cellLatitude, 42}, {(c.cellLongitude + 1) % 360, c.cellLatitude, 7}});
    EXPECT_EQ(parseAuroraPointForecast(grid, c.latitude, c.longitude, kNow).chance, 42)
        << c.latitude << ", " << c.longitude;
  }
}

TEST(AuroraPointForecast, MissingCellsAndTimes) {
  const AuroraPointForecast empty = parseAuroraPointForecast(json{{"coordinates", json::array()}}, 60, 10, kNow);
  EXPECT_EQ(empty.chance, 0) << "no cell at the place";
  EXPECT_FALSE(empty.ovalEdgeLatitude) << "no cell of 5 % on the meridian";
  EXPECT_EQ(empty.observedAt, kNow);
  EXPECT_EQ(empty.forecastAt, kNow);

  // Text that is no time and a value that is no text both fall back to the given time instead of
  // throwing.
  const json unreadable = {{"Observation Time", "yesterday"}, {"Forecast Time", 5}, {"coordinates", json::array()}};
  EXPECT_EQ(parseAuroraPointForecast(unreadable, 60, 10, kNow).observedAt, kNow);
  EXPECT_EQ(parseAuroraPointForecast(unreadable, 60, 10, kNow).forecastAt, kNow);

  // 4 % is not the oval; the latitude's sign picks the hemisphere searched.
  const json weak = gridOf({{10, 60, 4}, {10, -60, 50}});
  // The southern cell of 50 % does not count for a northern place, and 4 % is below the limit, so
  // no edge is found.
  EXPECT_FALSE(parseAuroraPointForecast(weak, 60, 10, kNow).ovalEdgeLatitude);
  // Exactly 5 % counts. No cell lies at the place itself, latitude 40, yet the edge is found,
  // since the meridian is searched independently of it.
  const json local = gridOf({{10, 60, 5}, {10, 61, 50}});
  EXPECT_EQ(parseAuroraPointForecast(local, 40, 10, kNow).ovalEdgeLatitude, 60.0);
}

TEST(AuroraPointForecast, LatitudeZeroIsNorthernAndSearchesDownToTheEquator) {
  // The strong cell at -1 is a trap: it must not count for a northern place, although it is close
  // to the equator.
  const json grid = gridOf({{10, 0, 9}, {10, -1, 80}, {10, 40, 20}});
  const AuroraPointForecast reading = parseAuroraPointForecast(grid, 0, 10, kNow);
  EXPECT_TRUE(reading.northern);
  EXPECT_EQ(reading.chance, 9);
  EXPECT_EQ(reading.ovalEdgeLatitude, 0.0);
  EXPECT_FALSE(parseAuroraPointForecast(grid, -0.2, 10, kNow).northern) << "-0.2 rounds to 0 but is southern";
  // The equator belongs to both searches: its 9 % is nearer than the 80 % at -1, so the edge is 0
  // for the southern place too.
  EXPECT_EQ(parseAuroraPointForecast(grid, -0.2, 10, kNow).ovalEdgeLatitude, 0.0);
}

TEST(AuroraPointForecast, ALaterCellOfThePlaceReplacesTheEarlierAndShortElementsArePassedOver) {
  // The last cell of a place wins, so 35 replaces 20. The pair and the empty list between them are
  // skipped, and the fourth number, 99, is ignored.
  const json grid = gridOf({{10, 60, 20}, {10, 60}, json::array(), {10, 60, 35, 99}});
  EXPECT_EQ(parseAuroraPointForecast(grid, 60, 10, kNow).chance, 35);
}

TEST(AuroraPointForecast, BadDocumentsAreRefusedSayingWhatIsWrong) {
  struct Case {
    json document;
    const char* message;
  };
  // Elements are counted from 0 in the messages, so the 7 that follows one good cell is element 1.
  const Case cases[] = {
      {json::array(), "the OVATION grid is not a JSON object"},
      {json::object(), "the OVATION grid has no \"coordinates\" list"},
      {json{{"coordinates", "none"}}, "the OVATION grid has no \"coordinates\" list"},
      {gridOf({{10, 60, 5}, 7}), "the OVATION grid's \"coordinates\" element 1 is not a list"},
      {gridOf({{10, "60", 5}}), "the OVATION grid's \"coordinates\" element 0 holds a value that is not a number"},
      {gridOf({{10, 60, 1e300}}), "the OVATION grid's \"coordinates\" element 0 holds a number out of range"},
  };
  for (const Case& c : cases) {
    // A plain try block is used because the message is compared as well. ADD_FAILURE records a
    // document that was accepted and lets the remaining cases run.
    try {
      parseAuroraPointForecast(c.document, 60, 10, kNow);
      ADD_FAILURE() << c.document.dump() << " was read";
    } catch (const AuroraDataError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace orvane::weather
