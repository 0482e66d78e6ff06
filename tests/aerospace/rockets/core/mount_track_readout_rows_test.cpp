/*
 * Builds small mount runs and trajectory points by hand and checks the text table made from them.
 * The run supplies the frame, the measured errors, the commanded rates and the outlier flag; the
 * first point belongs to the run's own frame, and the optional second one to the other frame. The
 * last argument is the playback speed that scales track rates.
 */
#include "aerospace/rockets/core/mount_track_readout_rows.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

using equipment::MountTrackFrame;
using equipment::MountTrackRun;
using equipment::TrajectoryPoint;

// Rates and offsets carry an explicit plus and two decimals, positions one decimal and no plus.
// Rounding comes last and does not wrap: 359.96 reads 360.0°, not 0.0°.
TEST(MountTrackReadoutRows, CellTextsCarryTheirSignsAndDecimals) {
  EXPECT_EQ(formatReadoutRate(0), "+0.00°/s");
  EXPECT_EQ(formatReadoutRate(-0.126), "-0.13°/s");
  EXPECT_EQ(formatReadoutRate(1.5), "+1.50°/s");
  EXPECT_EQ(formatReadoutPosition(359.96), "360.0°");
  EXPECT_EQ(formatReadoutPosition(-3.04), "-3.0°");
  EXPECT_EQ(formatReadoutOffset(0.004), "+0.00°");
  EXPECT_EQ(formatReadoutOffset(-2.345), "-2.35°");
}

// Offsets appear only as a pair: with just the first axis measured, its value is withheld from the
// rows too.
TEST(MountTrackReadoutRows, NoOffsetsUntilBothErrorsAreMeasured) {
  MountTrackRun run;
  const TrajectoryPoint state{0, 120, 30, 0.5, 0.25};
  EXPECT_FALSE(mountReadoutTable(run, state, std::nullopt, 1).showsOffsets);
  run.lastFirstAxisErrorDeg = 0.5;
  const auto half = mountReadoutTable(run, state, std::nullopt, 1);
  EXPECT_FALSE(half.showsOffsets);
  EXPECT_FALSE(half.rows[0].offset);
  run.lastSecondAxisErrorDeg = -1.25;
  const auto both = mountReadoutTable(run, state, std::nullopt, 1);
  ASSERT_TRUE(both.showsOffsets);
  EXPECT_EQ(both.rows[0].offset, "-1.25°") << "the second axis comes first";
  EXPECT_EQ(both.rows[1].offset, "+0.50°");
}

TEST(MountTrackReadoutRows, RowOrderFollowsTheRunsFrame) {
  // The second and third numbers are the first and second axis angles, the last two their rates.
  // As the second axis is listed first, 30 and 0.25 land in row 0, and 120 and 0.5 in row 1.
  const TrajectoryPoint state{0, 120, 30, 0.5, 0.25};
  const TrajectoryPoint other{0, 45, -10, 0.1, -0.2};
  MountTrackRun altAz;
  altAz.lastFirstAxisErrorDeg = 1;
  altAz.lastSecondAxisErrorDeg = 2;
  const auto a = mountReadoutTable(altAz, state, other, 1);
  ASSERT_EQ(a.rows.size(), 4u);
  EXPECT_EQ(a.rows[0], (MountReadoutRow{MountReadoutAxis::altitude, "30.0°", "+0.25°/s", "+2.00°"}));
  EXPECT_EQ(a.rows[1], (MountReadoutRow{MountReadoutAxis::azimuth, "120.0°", "+0.50°/s", "+1.00°"}));
  // The run's errors were measured in its own frame, so rows of the other frame have no offset.
  EXPECT_EQ(a.rows[2], (MountReadoutRow{MountReadoutAxis::declination, "-10.0°", "-0.20°/s", std::nullopt}));
  EXPECT_EQ(a.rows[3], (MountReadoutRow{MountReadoutAxis::rightAscension, "45.0°", "+0.10°/s", std::nullopt}));

  MountTrackRun equatorial;
  equatorial.frame = MountTrackFrame::equatorial;
  const auto e = mountReadoutTable(equatorial, other, state, 1);
  ASSERT_EQ(e.rows.size(), 4u);
  EXPECT_EQ(e.rows[0].axis, MountReadoutAxis::declination);
  EXPECT_EQ(e.rows[1].axis, MountReadoutAxis::rightAscension);
  EXPECT_EQ(e.rows[2].axis, MountReadoutAxis::altitude);
  EXPECT_EQ(e.rows[3].axis, MountReadoutAxis::azimuth);
  // Without a point for the other frame, its two rows are left out instead of being shown empty.
  EXPECT_EQ(mountReadoutTable(equatorial, other, std::nullopt, 1).rows.size(), 2u);
}

TEST(MountTrackReadoutRows, CommandedRatesWinOverTheSpeedScaledTrackRate) {
  MountTrackRun run;
  const TrajectoryPoint state{0, 120, 30, 0.5, 0.25};
  const TrajectoryPoint other{0, 45, -10, 0.1, -0.2};
  // At speed 2 the track rates double: 0.25 gives +0.50 in row 0, and -0.2 gives -0.40 in row 2.
  const auto doubled = mountReadoutTable(run, state, other, 2);
  EXPECT_EQ(doubled.rows[0].rate, "+0.50°/s");
  EXPECT_EQ(doubled.rows[1].rate, "+1.00°/s");
  EXPECT_EQ(doubled.rows[2].rate, "-0.40°/s");
  // Commanded rates are shown as they are, without the speed factor, so 0.3 stays +0.30 at speed
  // 2.
  run.lastFirstAxisRateDegPerS = -0.05;
  run.lastSecondAxisRateDegPerS = 0.3;
  const auto commanded = mountReadoutTable(run, state, other, 2);
  EXPECT_EQ(commanded.rows[0].rate, "+0.30°/s");
  EXPECT_EQ(commanded.rows[1].rate, "-0.05°/s");
  EXPECT_EQ(commanded.rows[3].rate, "+0.20°/s") << "the other frame has no commanded rate";
}

TEST(MountTrackReadoutRows, OutlierFlagMarksTheTableDiverged) {
  MountTrackRun run;
  EXPECT_FALSE(mountReadoutTable(run, {}, std::nullopt, 1).diverged);
  run.outlier = true;
  EXPECT_TRUE(mountReadoutTable(run, {}, std::nullopt, 1).diverged);
}

}  // namespace
}  // namespace orvane::aerospace
