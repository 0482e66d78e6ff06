/*
 * Checks how a drawn corridor path becomes a line measured in kilometres, and how positions are
 * read off it. measureCorridorPath turns the shown sections into segments whose starts add up over
 * drawn length only, so the gaps between runs take no distance. The point, anchor,
 * nearest-distance and band queries all work from that measure, so the path tests build it first,
 * from sections placed in kilometres. The first two tests cover what lies beneath: blending two
 * sections, and the local kilometre frame.
 */
#include "aerospace/corridors/core/corridor_path_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "aerospace/corridors/core/corridor_draw_fixture.h"
#include "aerospace/corridors/core/corridor_section_interpolation.h"

namespace orvane::aerospace {
namespace {

using test::drawPath;
using test::kDegreesPerKm;
using test::sectionAt;

constexpr double kPi = std::numbers::pi;

TEST(CorridorSectionInterpolation, LinearFieldsShortestTurnsAndTheSamplesOfTheNearerEnd) {
  CorridorSection a = sectionAt(0, 0, 9000);
  CorridorSection b = sectionAt(10, 2, 11000);
  a.samples = 4;
  b.samples = 9;
  a.observations.push_back({"f1", 0, 9000, 1, {}, {}});
  // A quarter of the way, 2 km north gives 0.5 km and 9000 to 11000 gives 9500. The sample count
  // is not blended but taken whole from one end.
  const CorridorSection mid = interpolateCorridorSection(a, b, 0.25);
  EXPECT_DOUBLE_EQ(mid.latitude, 0.5 * kDegreesPerKm);
  EXPECT_DOUBLE_EQ(mid.median, 9500);
  EXPECT_DOUBLE_EQ(mid.low, 8500);
  EXPECT_EQ(mid.samples, 4);
  EXPECT_TRUE(mid.observations.empty());
  EXPECT_EQ(interpolateCorridorSection(a, b, 0.5).samples, 9) << "from one half on, the later section's";
  EXPECT_EQ(interpolateCorridorSection(a, b, 0.4999).samples, 4);
  // NaN is not below one half, so it takes the later section's count.
  EXPECT_EQ(interpolateCorridorSection(a, b, std::numeric_limits<double>::quiet_NaN()).samples, 9);

  // Across the antimeridian the longitude goes the short way and stays in [-180, 180).
  a.longitude = 179.9;
  b.longitude = -179.7;
  // The short way is 0.4 degrees, so a quarter of it reaches 179.9 + 0.1 = 180. Blending the raw
  // numbers would give 90, on the other side of the globe.
  EXPECT_NEAR(interpolateCorridorSection(a, b, 0.25).longitude, -180, 1e-9) << "180 is written -180";
  EXPECT_NEAR(interpolateCorridorSection(a, b, 0.75).longitude, -179.8, 1e-9);

  // From 350 to 10 degrees the bearing turns 20 degrees clockwise, not normalised.
  a.bearing = 350 * kPi / 180;
  b.bearing = 10 * kPi / 180;
  EXPECT_NEAR(interpolateCorridorSection(a, b, 0.5).bearing, 2 * kPi, 1e-12);
  a.bearing = 10 * kPi / 180;
  b.bearing = 350 * kPi / 180;
  EXPECT_NEAR(interpolateCorridorSection(a, b, 0.5).bearing, 0, 1e-12);
}

TEST(CorridorSectionInterpolation, LocalFrameWrapsTheLongitudeAndScalesByTheOriginLatitude) {
  // One degree of longitude shrinks by cos 60° = 0.5, the origin's latitude; the point's own 61
  // degrees would give about 0.485. Without wrapping, x would span 359 degrees.
  const CorridorLocalPoint p = corridorLocalPoint({60, 179.5}, 61, -179.5);
  EXPECT_NEAR(p.x, 1 * 111.195 * 0.5, 1e-9);
  EXPECT_NEAR(p.y, 111.195, 1e-9);
}

TEST(CorridorPathMeasure, SegmentsOnlyBetweenShownSectionsUpToEightKmApart) {
  CorridorDrawPath path = drawPath(0, {{sectionAt(0, 0), sectionAt(1, 0), sectionAt(1, 0), sectionAt(10, 0),
                                        sectionAt(18, 0), sectionAt(19, 0)},
                                       {sectionAt(30, 0), sectionAt(32, 0), sectionAt(34, 0)}});
  // Hiding the last section drops the segment from 32 to 34, so the second run is 2 km long.
  path.polylines[1][2].second = false;
  const CorridorPathMeasure m = measureCorridorPath(path);
  // 0-1 (1 km), 1-1 (no length: left out), 1-10 (9 km: too far), 10-18 (8 km: kept), 18-19; then 30-32.
  ASSERT_EQ(m.segments.size(), 4u);
  EXPECT_NEAR(m.segments[0].length, 1, 1e-9);
  EXPECT_NEAR(m.segments[1].length, 8, 1e-9);
  EXPECT_NEAR(m.segments[1].start, 1, 1e-9);
  EXPECT_NEAR(m.totalLength, 12, 1e-9);
  EXPECT_NEAR(m.firstRunLength, 10, 1e-9);
  // The second run occupies 10 to 12 on the measure, hence its midpoint of 11, although it lies 30
  // km east.
  ASSERT_EQ(m.runMidpoints.size(), 2u);
  EXPECT_NEAR(m.runMidpoints[0], 5, 1e-9);
  EXPECT_NEAR(m.runMidpoints[1], 11, 1e-9);
}

TEST(CorridorPathMeasure, FirstRunLengthIsThatOfTheFirstPolylineWithAnyLength) {
  const CorridorPathMeasure m =
      measureCorridorPath(drawPath(0, {{sectionAt(0, 0)}, {sectionAt(5, 0), sectionAt(8, 0)}, {sectionAt(20, 0), sectionAt(21, 0)}}));
  EXPECT_NEAR(m.firstRunLength, 3, 1e-9);
  EXPECT_NEAR(m.totalLength, 4, 1e-9);
  EXPECT_EQ(m.runMidpoints.size(), 2u) << "a polyline without length has no midpoint";
}

TEST(CorridorPathMeasure, PointAlongClampsToThePathAndInterpolatesInItsSegment) {
  const CorridorPathMeasure m =
      measureCorridorPath(drawPath(0, {{sectionAt(0, 0, 4000), sectionAt(2, 0, 6000), sectionAt(4, 0, 6000)}}));
  EXPECT_NEAR(pointAlongCorridor(m, 1)->median, 5000, 1e-6);
  EXPECT_NEAR(pointAlongCorridor(m, 3)->longitude, 3 * kDegreesPerKm, 1e-9);
  EXPECT_NEAR(pointAlongCorridor(m, -5)->longitude, 0, 1e-12);
  EXPECT_NEAR(pointAlongCorridor(m, 50)->longitude, 4 * kDegreesPerKm, 1e-12);
  EXPECT_FALSE(pointAlongCorridor(measureCorridorPath(drawPath(0, {{sectionAt(0, 0)}})), 0));
}

TEST(CorridorPathMeasure, AnchorIsHalfTheFirstRunOrNearestTheObserver) {
  const CorridorPathMeasure m = measureCorridorPath(
      drawPath(0, {{sectionAt(0, 0), sectionAt(4, 0), sectionAt(8, 0)}, {sectionAt(20, 0), sectionAt(22, 0)}}));
  EXPECT_NEAR(corridorAnchorDistance(m, std::nullopt), 4, 1e-9);
  EXPECT_NEAR(corridorAnchorDistance(m, common::GeoPoint{3 * kDegreesPerKm, 6.5 * kDegreesPerKm}), 6.5, 1e-3);
  // The first run counts 8 km and the 12 km gap counts nothing, so 21 km east is 8 + 1 = 9.
  EXPECT_NEAR(nearestDistanceAlong(m, {0, 21 * kDegreesPerKm}), 9, 1e-3) << "1 km into the second run";
  EXPECT_NEAR(nearestDistanceAlong(m, {0, -10 * kDegreesPerKm}), 0, 1e-9) << "before the start";
  // Without segments the anchor falls back to half the first run (0).
  EXPECT_EQ(nearestDistanceAlong(measureCorridorPath(drawPath(0, {})), {0, 0}), 0);
}

TEST(CorridorPathMeasure, BandDistanceIsTheGapBeyondTheWiderEdge) {
  std::vector<CorridorSection> line{sectionAt(0, 0), sectionAt(4, 0)};
  line[0].left = -0.2;
  line[0].right = 1;
  line[1].left = -2;
  line[1].right = 0.1;
  const CorridorPathMeasure m = measureCorridorPath(drawPath(0, {line}));
  // The half width is the larger of the two edge offsets, 1 at the start and 2 at the end, and is
  // blended along the segment. The gap is taken at the nearest point of the line and not minimised
  // along it: half a kilometre further on it would be about 3.04 - 1.125 = 1.92.
  EXPECT_NEAR(distanceToCorridorBand(m, {3 * kDegreesPerKm, 0}), 2, 1e-3) << "3 km off, half width 1 at the start";
  EXPECT_NEAR(distanceToCorridorBand(m, {3 * kDegreesPerKm, 2 * kDegreesPerKm}), 1.5, 1e-3)
      << "half width 1.5 halfway";
  EXPECT_EQ(distanceToCorridorBand(m, {0.5 * kDegreesPerKm, 1 * kDegreesPerKm}), 0) << "inside the band";
  // With no segments the distance is infinite, so no finite limit can count the point as near.
  EXPECT_EQ(distanceToCorridorBand(measureCorridorPath(drawPath(0, {})), {0, 0}),
            std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace orvane::aerospace
