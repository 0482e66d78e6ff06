/*
 * Checks the recording readouts in two forms, a compact row of cells and a grid of statistics
 * tiles, first as plain data built from a snapshot and then as widgets that react to taps. The
 * snapshots share one start time, and the fixture's clock value lies 750 seconds after it, so the
 * expected texts follow from a few round numbers. The speed unit and the unit system are settings
 * shared outside the widgets, which is why the fixture puts them back before and after each test.
 * The last test checks only how the grid places its tiles.
 */
#include "user_data/tracks/recording/ui/readout_views.h"

#include <gtest/gtest.h>

#include "common/settings/display_settings.h"
#include "user_data/tracks/recording/ui/recording_speed_unit.h"
#include "user_data/tracks/recording/ui/recording_style.h"
#include "user_data/tracks/recording/ui/recording_ui_fixture.h"

namespace orvane::user_data {
namespace {

using namespace recording_colors;

const base::DateTime kStart = base::DateTime::utc(2024, 5, 3, 7, 0, 0);

// The current speed of 10 km/h differs from the average of 12 km/h that 2500 m in 750 s gives, so
// a readout that mixed up the two would fail.
RecordingSnapshot snapshotOf(RecordActivity activity) {
  RecordingSnapshot snapshot;
  snapshot.activity = activity;
  snapshot.startedAt = kStart;
  snapshot.sampleCount = 42;
  snapshot.distanceMeters = 2500;
  snapshot.currentSpeedKmh = 10;
  return snapshot;
}

class ReadoutViewsTest : public testing::RecordingUiTest {
 protected:
  void SetUp() override {
    RecordingUiTest::SetUp();
    // Some tests change the unit system or step the speed unit. The reset comes before the unit is
    // set, so each test starts in km/h.
    common::DisplaySettings::instance().resetForTesting();
    recordingSpeedUnit().setValue(RecordingSpeedUnit::kmh);
  }
  void TearDown() override {
    recordingSpeedUnit().setValue(RecordingSpeedUnit::kmh);
    common::DisplaySettings::instance().resetForTesting();
  }
  // 12 min 30 s after the start.
  const base::DateTime now = base::DateTime::utc(2024, 5, 3, 7, 12, 30);
};

// Runs over every activity because the compact row does not depend on it: the same three cells
// appear each time, and only the speed cell has a tap handler.
TEST_F(ReadoutViewsTest, CompactRowShowsElapsedDistanceAndSpeed) {
  for (const RecordActivityRules& rules : kRecordActivities) {
    SCOPED_TRACE(std::string(rules.memberName));
    const auto cells = compactReadoutCells(snapshotOf(rules.activity), now, RecordingSpeedUnit::kmh, &window);
    // Stops here on a wrong count, because the lines below index the cells without a check.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].label, "Elapsed");
    EXPECT_EQ(cells[0].value, "12:30");
    EXPECT_FALSE(cells[0].onTap);
    EXPECT_EQ(cells[1].label, "Distance");
    EXPECT_EQ(cells[1].value, "2.5 km");
    EXPECT_FALSE(cells[1].onTap);
    EXPECT_EQ(cells[2].label, "Speed");
    EXPECT_EQ(cells[2].value, "10.0 km/h");
    EXPECT_TRUE(cells[2].onTap);
  }
}

TEST_F(ReadoutViewsTest, StatsTilesPerActivity) {
  struct Tile {
    const char* label;
    const char* value;
    const char* symbol;
    QColor colour;
    bool taps;
  };
  // 2.5 km in 12 min 30 s: 5'00 /km, 12 km/h on average.
  const std::vector<Tile> moving = {
      {"Distance", "2.5 km", "straighten", kBlue, false},
      {"Duration", "5'00 /km", "timer", kGreen, false},
      {"Speed", "10.0 km/h", "speed", kBlue, true},
      {"Avg speed", "12.0 km/h", "show_chart", kBlue, true},
      {"Elev gain", "+0 m", "terrain", kGreen, false},
      {"Points", "42", "scatter_plot", kBlue, false},
  };
  // Finding an average gets just these two tiles, with no distance, pace or speed and nothing to
  // tap.
  const std::vector<Tile> averaging = {
      {"Fixes", "42", "scatter_plot", kBlue, false},
      {"Elapsed", "12:30", "timer", kBlue, false},
  };
  for (const RecordActivityRules& rules : kRecordActivities) {
    SCOPED_TRACE(std::string(rules.memberName));
    const bool average = rules.activity == RecordActivity::findAverage;
    const ReadoutTileSet set = recordingStatsTiles(snapshotOf(rules.activity), now, RecordingSpeedUnit::kmh, &window);
    EXPECT_EQ(set.rowHeight, average ? 68 : 86);
    const std::vector<Tile>& expected = average ? averaging : moving;
    ASSERT_EQ(set.tiles.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
      EXPECT_EQ(set.tiles[index].label, expected[index].label) << index;
      EXPECT_EQ(set.tiles[index].value, expected[index].value) << index;
      // The symbol is a C string, so its text is compared, not its address.
      EXPECT_STREQ(set.tiles[index].symbol, expected[index].symbol) << index;
      EXPECT_EQ(set.tiles[index].symbolColor, expected[index].colour) << index;
      EXPECT_EQ(static_cast<bool>(set.tiles[index].onTap), expected[index].taps) << index;
    }
  }
}

// A missing current speed shows dashes, while the average is a true zero: 0 m in 1 s gives 0.0.
// Pace shows dashes too, since no distance has been covered to divide by.
TEST_F(ReadoutViewsTest, FirstSecondBeforeAnySpeedOrDistance) {
  RecordingSnapshot snapshot = snapshotOf(RecordActivity::walk);
  snapshot.distanceMeters = 0;
  snapshot.sampleCount = 1;
  snapshot.currentSpeedKmh.reset();
  const base::DateTime first = kStart.add(base::Duration::seconds(1));
  const ReadoutTileSet set = recordingStatsTiles(snapshot, first, RecordingSpeedUnit::mph, &window);
  EXPECT_EQ(set.tiles[1].value, "--'-- /km");
  EXPECT_EQ(set.tiles[2].value, "-- mph");
  EXPECT_EQ(set.tiles[3].value, "0.0 mph");
  EXPECT_EQ(compactReadoutCells(snapshot, first, RecordingSpeedUnit::ms, &window)[2].value, "-- m/s");
}

// 2500 m is 1.55 miles, shown as 1.6. The pace stays at 300 s per kilometre even with US units.
TEST_F(ReadoutViewsTest, DistanceFollowsTheUnitSystemPaceStaysPerKilometre) {
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  const ReadoutTileSet set =
      recordingStatsTiles(snapshotOf(RecordActivity::run), now, RecordingSpeedUnit::kmh, &window);
  EXPECT_EQ(set.tiles[0].value, "1.6 mi");
  EXPECT_EQ(set.tiles[1].value, "5'00 /km");
}

// A tap on the compact speed cell steps the unit, writes the speed unit
// setting and shows the new unit in both forms at once.
TEST_F(ReadoutViewsTest, TappingSpeedCyclesTheUnitEverywhere) {
  auto* row = new CompactReadoutRow(&window);
  auto* grid = new RecordingStatsGrid(&window);
  row->setGeometry(0, 0, 444, 70);
  grid->setGeometry(0, 80, 444, 300);
  window.show();
  const RecordingSnapshot snapshot = snapshotOf(RecordActivity::walk);
  row->showReadouts(snapshot, now);
  grid->showReadouts(snapshot, now);
  grabTo(&window, "readouts_kmh");
  // Starting from km/h, three taps go once round the cycle. 10 km/h is 6.21 mph and 2.78 m/s; the
  // average of 12 km/h is 7.46 mph and 3.33 m/s. The last step ends at km/h, so the extra tap
  // after the loop must give mph.
  const struct {
    common::WindSpeedUnit setting;
    const char* speed;
    const char* average;
  } steps[] = {
      {common::WindSpeedUnit::mph, "6.2 mph", "7.5 mph"},
      {common::WindSpeedUnit::ms, "2.8 m/s", "3.3 m/s"},
      {common::WindSpeedUnit::kmh, "10.0 km/h", "12.0 km/h"},
  };
  for (const auto& step : steps) {
    // The cell is looked up again on each turn, so the loop keeps no pointer across an update of
    // the row.
    ReadoutCell* speed = row->cells().at(2);
    click(speed, speed->rect().center());
    EXPECT_EQ(common::DisplaySettings::instance().speedUnit(), step.setting);
    EXPECT_EQ(row->cells().at(2)->data().value, step.speed);
    EXPECT_EQ(grid->grid()->tiles().at(2)->data().value, step.speed);
    EXPECT_EQ(grid->grid()->tiles().at(3)->data().value, step.average);
  }
  // A tap on the average-speed tile steps it too.
  RecordingReadoutTile* average = grid->grid()->tiles().at(3);
  click(average, average->rect().center());
  EXPECT_EQ(recordingSpeedUnit().value(), RecordingSpeedUnit::mph);
}

// The width of 409 splits into two columns of 200 with a gap of 9. Three tiles need two rows, so
// the height is 68 + 9 + 68 = 145 and the second row starts at 77.
TEST_F(ReadoutViewsTest, TileGridRowsAndOddLastTile) {
  std::vector<ReadoutTileData> tiles(3, ReadoutTileData{"a", "1", "timer", {}});
  ReadoutTileGrid grid(std::move(tiles), 68, &window);
  grid.resize(409, grid.heightForWidth(409));
  window.show();
  EXPECT_EQ(grid.height(), 2 * 68 + 9);
  EXPECT_EQ(grid.tiles()[0]->geometry(), QRect(0, 0, 200, 68));
  EXPECT_EQ(grid.tiles()[1]->geometry(), QRect(209, 0, 200, 68));
  // The third shares its row with an empty space.
  EXPECT_EQ(grid.tiles()[2]->geometry(), QRect(0, 77, 200, 68));
}

}  // namespace
}  // namespace orvane::user_data
