/*
 * Checks the way from trajectory CSV text to compact number rows, the decision whether such rows
 * are a booster's or a vehicle's, and their storage as JSON text. Each row holds latitude,
 * longitude, altitude in km, seconds and stage, in that order; a stage of 0 means none was given.
 * Text without enough usable rows gives an empty result.
 */
#include "aerospace/rockets/core/rocket_track_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::aerospace {
namespace {

// Rows are 10 s apart, so a time divided by 10 gives the source row index, which the thinning test
// relies on.
std::string flightClubCsv(int rows, int stage = 2) {
  std::string text = "stageNumber,time,latitudeDegs,longitudeDegs,altitudeKm,velocityKms\n";
  for (int i = 0; i < rows; ++i) {
    text += std::to_string(stage) + "," + std::to_string(i * 10) + "," + std::to_string(28.5 + i * 0.01) + ",-80.5," +
            std::to_string(i * 2.0) + ",7.1\n";
  }
  return text;
}

TEST(TrajectoryCsv, FlightClubHeaderMapsItsColumns) {
  const auto rows = parseTrajectoryCsv(
      "stageNumber,time,latitudeDegs,longitudeDegs,altitudeKm\r\n1,0,28.5,-80.6,0.1\r\n1,10,28.6,-80.5,1.5\r\n");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0], (TrackRow{28.5, -80.6, 0.1, 0, 1}));
  EXPECT_EQ((*rows)[1], (TrackRow{28.6, -80.5, 1.5, 10, 1}));
}

TEST(TrajectoryCsv, WithoutNamedColumnsUsesThePositions) {
  const auto rows = parseTrajectoryCsv("a,b,c,d,e\nx,5,10,20,30\nx,6,11,21,31\n");
  ASSERT_TRUE(rows);
  // Positions 1 to 4 are read as time, latitude, longitude and altitude. Position 0 holds no
  // number here, and the stage comes out as 0.
  EXPECT_EQ((*rows)[0], (TrackRow{10, 20, 30, 5, 0}));
}

TEST(TrajectoryCsv, TooFewUsableRowsGiveNone) {
  EXPECT_FALSE(parseTrajectoryCsv(""));
  EXPECT_FALSE(parseTrajectoryCsv("stageNumber,time,latitudeDegs,longitudeDegs,altitudeKm"));
  EXPECT_FALSE(parseTrajectoryCsv("stageNumber,time,latitudeDegs,longitudeDegs,altitudeKm\n1,0,28,-80,0\n"));
  // Both lines lack the altitude field, so neither counts.
  EXPECT_FALSE(parseTrajectoryCsv("time,latitude,longitude,altitude\n0,1,2\n1,2,3\n"));
}

TEST(TrajectoryCsv, BadLatitudeSkipsTheLineBadTimeKeepsItAtZero) {
  const auto rows = parseTrajectoryCsv(
      "stage,time,latitude,longitude,altitude\n1,0,28,-80,0\n1,5,north,-80,1\n1,later,28.2,-80,2\n1,9,28.3,-80,3\n");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  // The line with latitude "north" is gone, so index 1 is the third line, with time 0 in place of
  // "later".
  EXPECT_EQ((*rows)[1], (TrackRow{28.2, -80, 2, 0, 1}));
}

TEST(TrajectoryCsv, LongFilesAreThinnedTo120KeepingFirstAndLast) {
  const auto exact = parseTrajectoryCsv(flightClubCsv(120));
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->size(), 120u);
  const auto thinned = parseTrajectoryCsv(flightClubCsv(121));
  ASSERT_TRUE(thinned);
  ASSERT_EQ(thinned->size(), 120u);
  EXPECT_EQ(thinned->front()[3], 0);
  EXPECT_EQ(thinned->back()[3], 1200);
  // Index round(j * 120 / 119): row 59 takes source row 59 (59.496), row 60
  // source row 61 (60.504), so source row 60 is the one dropped.
  EXPECT_EQ((*thinned)[59][3], 590);
  EXPECT_EQ((*thinned)[60][3], 610);
  const auto many = parseTrajectoryCsv(flightClubCsv(1000));
  ASSERT_TRUE(many);
  EXPECT_EQ(many->size(), 120u);
  EXPECT_EQ(many->back()[3], 9990);
}

TEST(TrackRole, StageNumbersDecideWhenPresent) {
  const auto stages = [](std::initializer_list<double> numbers) {
    TrackRows rows;
    for (double s : numbers) rows.push_back({28, -80, 100, 0, s});
    return classifyTrackRole(rows);
  };
  EXPECT_EQ(stages({1, 1, 1}), RocketCsvStage::booster);
  EXPECT_EQ(stages({2, 2}), RocketCsvStage::vehicle);
  EXPECT_EQ(stages({1, 1, 2}), RocketCsvStage::vehicle);
  // Stages are rounded: 1.4 and 1.2 both count as 1.
  EXPECT_EQ(stages({1.4, 1.2}), RocketCsvStage::booster);
  // A single row is no booster, even with stage 1.
  EXPECT_EQ(classifyTrackRole({{28, -80, 100, 0, 1}}), RocketCsvStage::vehicle);
}

TEST(TrackRole, AltitudeProfileDecidesWithoutStages) {
  const auto profile = [](double peak, double last) {
    // Stage 0 in all three rows leaves the altitudes to decide.
    return classifyTrackRole({{28, -80, 0, 0, 0}, {28, -80, peak, 100, 0}, {28, -80, last, 200, 0}});
  };
  EXPECT_EQ(profile(70, 5), RocketCsvStage::booster);
  EXPECT_EQ(profile(70, 20), RocketCsvStage::vehicle);  // 20 is not below 0.2 x 70
  // 0.2 x 70 is 14, and 13.9 is just below it.
  EXPECT_EQ(profile(70, 13.9), RocketCsvStage::booster);
  EXPECT_EQ(profile(30, 1), RocketCsvStage::vehicle);  // the peak must be above 30 km
  EXPECT_EQ(profile(30.1, 1), RocketCsvStage::booster);
  // 30 is below 0.2 x 200 = 40, so only the fixed limit of 30 km keeps this from being a booster.
  EXPECT_EQ(profile(200, 30), RocketCsvStage::vehicle);  // the last must be below 30 km
}

TEST(StoredTrack, RoundTripsAndRejectsOtherShapes) {
  const TrackRows rows{{28.5, -80.6, 0.1, 0, 1}, {28.6, -80.5, 1.5, 10, 1}};
  EXPECT_EQ(readStoredTrackRows(trackRowsToJsonText(rows)), rows);
  EXPECT_FALSE(readStoredTrackRows("{broken"));
  EXPECT_FALSE(readStoredTrackRows("{}"));
  // One member that is not an array, or one value that is not a number, refuses the whole text.
  EXPECT_FALSE(readStoredTrackRows("[[1, 2], 3]"));
  EXPECT_FALSE(readStoredTrackRows("[[1, \"2\"]]"));
}

}  // namespace
}  // namespace orvane::aerospace
