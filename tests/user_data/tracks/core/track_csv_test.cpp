/*
 * Checks the reading of CSV tracks from the column lookup up to finished tracks. Headers are
 * normalised and matched against candidate names, cells and timestamps are parsed, and two readers
 * build tracks from the rows: one for drone flight logs and one for rocket trajectories.
 * readTrackCsv ties them together and ends with the trajectory reader when the text is no flight
 * log. Readers report unusable input by throwing TrackImportError, whose text importMessage hands
 * to the tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "base/date_time.h"
#include "user_data/tracks/core/track_csv.h"
#include "user_data/tracks/core/trajectory_rows.h"

namespace orvane::user_data {
namespace {

using namespace std::string_view_literals;

std::int64_t utcMs(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  return base::DateTime::utc(y, mo, d, h, mi, s).millisecondsSinceEpoch();
}

// Catches only TrackImportError, so any other exception still fails the test. A read that succeeds
// returns a marker text that matches none of the expected messages.
std::string importMessage(const std::function<void()>& read) {
  try {
    read();
  } catch (const TrackImportError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(CsvColumns, ExactCandidateFirstThenContainedInHeaderOrder) {
  // Normalising lowers the case and drops dots, blanks and brackets, so the last two headers
  // become the same name.
  const CsvHeader header = csvHeaderOf({"OSD.yaw [360]", "CUSTOM.updateTime", "CUSTOM.date", "Latitude", "latitude"});
  EXPECT_EQ(normaliseCsvHeader("OSD.yaw [360]"), "osdyaw360");
  // Later of two alike names wins.
  constexpr std::array latitude{"latitude"sv};
  EXPECT_EQ(findCsvColumn(header, latitude), 4u);
  // No exact date-time name: the left-most header containing a candidate.
  constexpr std::array dateTime{"datetimeutc"sv, "utctime"sv, "utc"sv, "timestamp"sv, "datetime"sv, "date"sv};
  // "customupdatetime" contains "datetime" and stands before "customdate", so position in the
  // header decides between them.
  EXPECT_EQ(findCsvColumn(header, dateTime), 1u);
  constexpr std::array heading{"osdyaw360"sv, "osdyaw"sv};
  EXPECT_EQ(findCsvColumn(header, heading), 0u);
  constexpr std::array none{"speed"sv};
  EXPECT_FALSE(findCsvColumn(header, none));

  const std::vector<std::string> row{" 1.5 ", "x"};
  EXPECT_EQ(csvCell(row, 0), "1.5");
  // A row shorter than the header has no such cell; that is an empty result, not an error.
  EXPECT_FALSE(csvCell(row, 5));
  EXPECT_EQ(csvCellNumber(row, 0), 1.5);
  EXPECT_FALSE(csvCellNumber(row, 1));
}

TEST(LogTimestamp, EpochNumbersAndIsoTexts) {
  EXPECT_FALSE(parseLogTimestamp(std::nullopt));
  EXPECT_FALSE(parseLogTimestamp(""));
  EXPECT_EQ(parseLogTimestamp("1693569600"), 1693569600000);           // ten digits: seconds
  EXPECT_EQ(parseLogTimestamp("1693569600.1234"), 1693569600123);      // to the millisecond
  EXPECT_EQ(parseLogTimestamp("1693569600123"), 1693569600123);        // thirteen: milliseconds
  // Only values above 1e12 count as milliseconds. The limit itself is still multiplied by 1000.
  EXPECT_EQ(parseLogTimestamp("1000000000000"), 1000000000000000);     // 1e12 still seconds
  // A time without a zone is read as UTC. An offset is subtracted: 12:00 at +02:00 is 10:00 UTC,
  // and at -0130 it is 13:30.
  EXPECT_EQ(parseLogTimestamp("2023-09-01 12:00:00"), utcMs(2023, 9, 1, 12));
  EXPECT_EQ(parseLogTimestamp("2023-09-01 12:00:00+02:00"), utcMs(2023, 9, 1, 10));
  EXPECT_EQ(parseLogTimestamp("2023-09-01T12:00:00Z"), utcMs(2023, 9, 1, 12));
  EXPECT_EQ(parseLogTimestamp("2023-09-01T12:00:00-0130"), utcMs(2023, 9, 1, 13, 30));
  EXPECT_FALSE(parseLogTimestamp("yesterday"));
  // A valid number, but too large for a time in milliseconds.
  EXPECT_FALSE(parseLogTimestamp("1e300"));
}

TEST(FlightLog, SamplesFromTheLogColumns) {
  // The rows are out of time order on purpose. The third has no date and only an elapsed time, and
  // the fourth has no latitude and is dropped, which leaves three samples.
  const std::string csv =
      "CUSTOM.updateTime,OSD.latitude,OSD.longitude,OSD.altitude [m],OSD.height [m],OSD.yaw [360],"
      "GIMBAL.pitch,GIMBAL.yaw [360],OSD.hSpeed [m/s],Time(millisecond)\n"
      "2023-09-01 12:00:01,47.1,8.2,500,20,370,-90,-10,3.5,1000\n"
      "2023-09-01 12:00:00,47.0,8.1,0,10,,20,,1,0\n"
      ",47.2,8.3,0,0,,-200,,,2500\n"
      "bad,,8.4,,,,,,,\n";
  const auto tracks = readDroneFlightLogCsv("/logs/DJI_0001.csv", csv);
  ASSERT_EQ(tracks.size(), 1u);
  const ParsedTrack& track = tracks.front();
  EXPECT_EQ(track.title, "DJI_0001");
  EXPECT_EQ(track.subtitle, "DJI flight log");
  EXPECT_EQ(track.kind, TrackKind::flight);
  EXPECT_EQ(track.timeMode, TrackTimeMode::absolute);
  ASSERT_EQ(track.samples.size(), 3u);
  // Sorted by time: the 12:00:00 row, then 12:00:01, then the elapsed-time row
  // (first time 12:00:01 + 2500 ms).
  const KmlPoint& first = track.samples[0];
  EXPECT_EQ(first.latitude, 47.0);
  // The altitude cell is 0, so the height of 10 above ground is used. The row with altitude 500
  // ignores its height, and the row with 0 in both is clamped to the ground.
  EXPECT_EQ(first.altitudeMode, KmlAltitudeMode::relativeToGround);
  EXPECT_EQ(first.altitude, 10);
  EXPECT_EQ(first.gimbalPitch, 0);  // upward +20 becomes 0
  EXPECT_EQ(first.spd, 1);
  const KmlPoint& second = track.samples[1];
  EXPECT_EQ(second.time, utcMs(2023, 9, 1, 12, 0, 1));
  EXPECT_EQ(second.altitudeMode, KmlAltitudeMode::absolute);
  EXPECT_EQ(second.altitude, 500);
  EXPECT_EQ(second.hdg, 10);         // 370 modulo 360
  EXPECT_EQ(second.gimbalHdg, 350);  // -10 modulo 360
  // The log counts downward pitch as negative and the sample as positive, so -90 becomes 90.
  EXPECT_EQ(second.gimbalPitch, 90);
  const KmlPoint& third = track.samples[2];
  EXPECT_EQ(third.time, utcMs(2023, 9, 1, 12, 0, 1) + 2500);
  EXPECT_EQ(third.altitudeMode, KmlAltitudeMode::clampToGround);
  EXPECT_EQ(third.altitude, 0);
  // -200 is first wrapped by 360 to 160, which points upward and is therefore cut to 0.
  EXPECT_EQ(third.gimbalPitch, 0);  // -200 → 160 → 0
  // This row's yaw cell is empty; the next sample lies elsewhere, so there is a direction to take.
  EXPECT_TRUE(first.hdg.has_value());  // completed from the bearing
  EXPECT_FALSE(first.seg);
}

TEST(FlightLog, GroundOnlyLogIsATrail) {
  // With no altitude, height or time column nothing shows flight, so the result is an untimed
  // trail with no altitude.
  const auto tracks = readDroneFlightLogCsv("a.csv", "latitude,longitude,yaw\n1,2,0\n1.1,2.1,0\n");
  EXPECT_EQ(tracks.front().kind, TrackKind::trail);
  EXPECT_EQ(tracks.front().timeMode, TrackTimeMode::none);
  EXPECT_EQ(tracks.front().samples[0].altitudeMode, KmlAltitudeMode::clampToGround);
  EXPECT_FALSE(tracks.front().samples[0].altitude);
}

TEST(FlightLog, ErrorsForEachMissingPiece) {
  EXPECT_EQ(importMessage([] { readDroneFlightLogCsv("a.csv", "latitude,longitude,yaw\n"); }),
            "That CSV has no flight-log rows.");
  EXPECT_EQ(importMessage([] { readDroneFlightLogCsv("a.csv", "lat,lon,yaw\n1,2,3\n"); }),
            "That CSV has no DJI latitude/longitude.");
  // Coordinates alone do not make a flight log; the same kind of table with a yaw column is
  // accepted in the test above.
  EXPECT_EQ(importMessage([] { readDroneFlightLogCsv("a.csv", "latitude,longitude\n1,2\n3,4\n"); }),
            "That CSV is not a decoded DJI flight log.");
  // The row with x is dropped, and the one sample left is too few for a track.
  EXPECT_EQ(importMessage([] { readDroneFlightLogCsv("a.csv", "latitude,longitude,yaw\n1,2,3\nx,4,5\n"); }),
            "That DJI CSV has no usable samples.");
}

TEST(Trajectory, RowsColumnsAndPicking) {
  const auto rows = parseTrajectoryCsv("Time (s),Latitude,Longitude,Altitude (km),Stage\n0,28.5,-80.6,0,1\n10,28.6,-80.5,1.5,2\n");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  // The fields are latitude, longitude, altitude in kilometres, seconds and stage, which is not
  // the column order of the CSV.
  EXPECT_EQ((*rows)[1], (TrajectoryRow{28.6, -80.5, 1.5, 10, 2}));
  EXPECT_FALSE(parseTrajectoryCsv("time,latitude,longitude,altitude\n0,1,2,3\n"));
  // The first row has no valid latitude and the second has no altitude cell, so no usable row is
  // left.
  EXPECT_FALSE(parseTrajectoryCsv("time,latitude,longitude,altitude\n0,x,2,3\n1,1,2\n"));

  std::string many = "time,latitude,longitude,altitude\n";
  for (int i = 0; i < 239; ++i) many += std::to_string(i) + ",0,0,1\n";
  const auto picked = parseTrajectoryCsv(many);
  // Long files are thinned to 120 rows, evenly spaced and with both ends kept. For 239 rows the
  // index is i * 238 / 119, so every second row is taken.
  ASSERT_EQ(picked->size(), 120u);
  EXPECT_EQ(picked->front().timeSeconds, 0);
  EXPECT_EQ((*picked)[1].timeSeconds, 2);  // round(238 / 119)
  EXPECT_EQ(picked->back().timeSeconds, 238);
}

TEST(Trajectory, SeparationByStageOrDeceleration) {
  // When stages are given, separation is the time of the first row of the next stage, here 150.
  EXPECT_EQ(estimateStageSeparation({{0, 0, 0, 0, 1}, {0, 0, 1, 10, 1}, {0, 0, 2, 150, 2}}), 150);
  // Climbing 1 km/s, then 0.2 km/s from t = 100: the drop is at 100 s.
  std::vector<TrajectoryRow> rows;
  double altitude = 0;
  for (int t = 0; t <= 200; t += 10) {
    rows.push_back({0, 0, altitude, static_cast<double>(t), 0});
    altitude += t < 90 ? 10 : 2;
  }
  EXPECT_EQ(estimateStageSeparation(rows), 100);
  // Stage 0 gives no stage change to go by, and two rows hold one speed only, so no drop can be
  // found.
  EXPECT_FALSE(estimateStageSeparation({{0, 0, 0, 0, 0}, {0, 0, 1, 10, 0}}));
}

TEST(Trajectory, OneTrackPerStage) {
  // The row at 162 s appears in both stages, so each track reaches the point of separation.
  const std::string csv =
      "time,latitude,longitude,altitude,stage\n"
      "0,28.5,-80.6,0,1\n"
      "162,28.7,-80.2,70,1\n"
      "162,28.7,-80.2,70,2\n"
      "300,29,-79,150,2\n"
      "400,29,-78,200,3\n";
  const auto tracks = readRocketTrajectoryCsv("/x/falcon.csv", csv);
  ASSERT_EQ(tracks.size(), 2u);  // stage 3 has one row
  EXPECT_EQ(tracks[0].title, "falcon · Stage 1");
  EXPECT_EQ(tracks[1].title, "falcon · Stage 2");
  EXPECT_EQ(tracks[0].subtitle, "T+ 162s");
  EXPECT_EQ(tracks[0].stage, 1);
  EXPECT_EQ(tracks[0].kind, TrackKind::rocket);
  EXPECT_EQ(tracks[0].timeMode, TrackTimeMode::relative);
  EXPECT_EQ(tracks[0].stageSeparation, 162);
  // The CSV altitude of 70 km is stored in metres.
  EXPECT_EQ(tracks[0].samples[1].altitude, 70000);
  EXPECT_EQ(tracks[0].samples[1].altitudeMode, KmlAltitudeMode::absolute);
  // Times count from midnight of 1970-01-01 in the device zone.
  EXPECT_EQ(tracks[0].samples[1].time, base::DateTime::local(1970).millisecondsSinceEpoch() + 162000);

  // Without a stage column there is a single track, and its title is the file name with no stage
  // added.
  const auto single = readRocketTrajectoryCsv("/x/upper_stage-2.csv", "time,latitude,longitude,altitude\n0,1,1,0\n5,1,2,1\n");
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].title, "upper_stage-2");
  EXPECT_EQ(single[0].stage, 2);  // from the file name
  EXPECT_EQ(importMessage([] { readRocketTrajectoryCsv("a.csv", "nothing"); }),
            "That CSV is not a valid FlightClub trajectory.");
}

TEST(TrackCsv, FallsBackToTheTrajectoryReader) {
  // There is no yaw or other flight-log column, so the flight-log reader cannot take it.
  const auto tracks = readTrackCsv("/x/t.csv", "time,latitude,longitude,altitude\n0,1,1,0\n5,1,2,1\n");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].kind, TrackKind::rocket);
  // When neither reader fits, the error of the trajectory reader is the one the caller gets.
  EXPECT_EQ(importMessage([] { readTrackCsv("a.csv", "a,b\n1,2\n"); }), "That CSV is not a valid FlightClub trajectory.");
}

}  // namespace
}  // namespace orvane::user_data
