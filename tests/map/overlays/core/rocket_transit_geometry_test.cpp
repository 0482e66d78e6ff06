/*
 * Tests the pure geometry behind the rocket transit map: headings along a track, the ground ring
 * around a launch site and its dashes, merged warning areas, the placing of altitude labels, and
 * plume grid corners with flat distances. A last test picks the legend's time window. The
 * functions get plain values and return new ones, so the tests share no state; expected numbers
 * come from simple positions such as the equator or the antimeridian.
 */
#include "map/overlays/core/rocket_transit_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

// Great-circle angle between two points, degrees.
double arcDegrees(const common::GeoPoint& a, const common::GeoPoint& b) {
  const double r = M_PI / 180;
  const double c = std::sin(a.latitude * r) * std::sin(b.latitude * r) +
                   std::cos(a.latitude * r) * std::cos(b.latitude * r) * std::cos((b.longitude - a.longitude) * r);
  // Rounding can push the cosine just past 1 for nearly equal points, where acos would give NaN.
  return std::acos(std::clamp(c, -1.0, 1.0)) / r;
}

// Headings go to the nearest multiple of 5, wrapped to 0 up to 355: 357.6 rounds to 360 and
// becomes 0, and -3 is 357 and becomes 355. A NaN gives 0.
TEST(RocketTransitGeometry, HeadingBuckets) {
  const struct {
    double degrees;
    int bucket;
  } cases[] = {{357.6, 0}, {2.4, 0}, {2.5, 5}, {-3, 355}, {722, 0}, {181, 180}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(headingBucket(c.degrees), c.bucket) << c.degrees;
}

TEST(RocketTransitGeometry, TrackHeadings) {
  // East along the equator, then north, so the first leg heads 90 and the last 0. Fewer than two
  // points have no heading and give 0.
  const std::vector<common::GeoPoint> track{{0, 0}, {0, 1}, {1, 1}};
  EXPECT_NEAR(trackStartHeading(track), 90, 1e-9);
  EXPECT_NEAR(trackEndHeading(track), 0, 1e-9);
  EXPECT_EQ(trackStartHeading({{0, 0}}), 0);
  EXPECT_EQ(trackEndHeading({}), 0);
}

TEST(RocketTransitGeometry, FifteenDegreeRingRadius) {
  const struct {
    double altitudeKm;
    double radius;
  } cases[] = {{100, 3.0}, {400, 9.7}};
  // The radius is where an object at that altitude stands 15 degrees above the horizon: for 100
  // km, acos(cos 15° × 6371 / 6471) - 15° is about 3.0 degrees.
  for (const auto& c : cases) {
    const auto ring = fifteenDegreeRing(28.5, -80.6, c.altitudeKm);
    // 120 steps, plus the first point once more to close the ring.
    ASSERT_EQ(ring.size(), 121u);
    for (const auto& p : ring) EXPECT_NEAR(arcDegrees({28.5, -80.6}, p), c.radius, 0.05) << c.altitudeKm;
    EXPECT_NEAR(ring.front().latitude, ring.back().latitude, 1e-9);  // closed
  }
  EXPECT_TRUE(fifteenDegreeRing(0, 0, 0).empty());
  EXPECT_TRUE(fifteenDegreeRing(0, 0, NAN).empty());
}

TEST(RocketTransitGeometry, RingDashesSkipTheAntimeridian) {
  const auto plain = fifteenDegreeRingDashes(fifteenDegreeRing(0, 0, 100), 0xFFFF0000u);
  // Every second of the 120 segments is drawn, which leaves the gaps. The id carries the index of
  // the start point, so the second dash is number 2.
  ASSERT_EQ(plain.size(), 60u);
  EXPECT_EQ(plain[1].id, "rocket_15_2");
  EXPECT_EQ(plain[1].width, 2);
  EXPECT_EQ(plain[1].drawingOrder, 3);

  // About 9.7 degrees around longitude 179 reaches over 180. The ring crosses that line twice, so
  // at most two dashes may drop out.
  const auto ring = fifteenDegreeRing(0, 179, 400);
  const auto dashes = fifteenDegreeRingDashes(ring, 0xFFFF0000u);
  EXPECT_LT(dashes.size(), 60u);
  EXPECT_GE(dashes.size(), 58u);
  for (const auto& dash : dashes) EXPECT_LT(std::abs(dash.points[0].longitude - dash.points[1].longitude), 180);
}

TEST(RocketTransitGeometry, NotamAreas) {
  const std::vector<NotamArea> stored{{"a", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}}};
  const std::vector<NotamArea> cached{{"a", {{9, 9}}}, {"b", {{1, 1}}}};
  // On an equal id the stored area wins, so "a" keeps its four corners and only "b" comes from the
  // cache: 4 + 1 = 5 frame points.
  const auto merged = mergeNotamAreas(stored, cached);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0], stored[0]);
  EXPECT_EQ(merged[1].id, "b");
  EXPECT_EQ(notamFramePoints(merged).size(), 5u);
  EXPECT_EQ(areaCentre(stored[0]), (common::GeoPoint{1, 1}));
}

// A contour along one latitude, with a point every half degree eastwards from -80.
AltitudeContour line(double altitude, double latitude, int points) {
  AltitudeContour contour{altitude, {}};
  for (int i = 0; i < points; ++i) contour.points.push_back({latitude, -80.0 + i * 0.5});
  return contour;
}

TEST(RocketTransitGeometry, AltitudeLabelsSpreadOut) {
  // Two long contours of 100 km 10° of latitude apart, a short third one, a
  // contour of three points (never labelled) and a higher one.
  const std::vector<AltitudeContour> contours{line(100, 20, 9), line(100, 30, 11), line(100, 40, 5), line(50, 25, 3),
                                              line(200, 50, 6)};
  // A label is a contour index and a point index. The contours of 100 km get two labels, for those
  // with 11 and 9 points; the one with 5 points goes without.
  const auto labels = placeAltitudeLabels(contours);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0], (PlacedAltitudeLabel{4, 3}));  // highest altitude first, middle index 6 div 2
  EXPECT_EQ(labels[1], (PlacedAltitudeLabel{1, 5}));  // most points first
  EXPECT_EQ(labels[2], (PlacedAltitudeLabel{0, 4}));
}

TEST(RocketTransitGeometry, CrowdedLabelsTakeTheFarthestPoint) {
  // A second contour right beside the first: no point is 250 km away, so the
  // one farthest from the first label wins (an end of the line).
  const std::vector<AltitudeContour> contours{line(100, 20, 9), line(100, 20.1, 8)};
  const auto labels = placeAltitudeLabels(contours);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0], (PlacedAltitudeLabel{0, 4}));
  EXPECT_EQ(labels[1].contour, 1u);
  // The first label sits at longitude -78. The second line runs from -80 to -76.5, so its start, 2
  // degrees or roughly 209 km away, beats its end at 1.5 degrees.
  EXPECT_EQ(labels[1].point, 0u);
}

TEST(RocketTransitGeometry, PlumeGridAndFlatDistance) {
  // Corners lie half a cell off the centres: 10 - 0.5 × 0.2 = 9.9, and 179.9 + 1.5 × 0.2 = 180.2,
  // which wraps to -179.8.
  const auto corner = plumeGridCorner(10, 179.9, 0.2, 0, 2);
  EXPECT_NEAR(corner.latitude, 9.9, 1e-12);
  EXPECT_NEAR(corner.longitude, -179.8, 1e-9);
  // One degree apart the short way across the antimeridian, not 359. At latitude 60 a degree of
  // longitude is half as long, hence 55.6.
  EXPECT_NEAR(flatDistanceKm({0, 179.5}, {0, -179.5}), 111.2, 1e-9);
  EXPECT_NEAR(flatDistanceKm({60, 0}, {60, 1}), 55.6, 1e-9);
}

}  // namespace
}  // namespace orvane::map

#include "map/overlays/core/time_window_index.h"

namespace orvane::map {
namespace {

// A window's end still belongs to it: 20 stays in the first, 21 moves on. In a gap the next window
// counts, as for 45, and after the last one the last stays. No reference or no windows give 0.
TEST(LegendTimeWindowIndex, FirstWindowNotYetOver) {
  const std::vector<TimeWindowSpan> windows{{10, 20}, {30, 40}, {50, 60}};
  const struct {
    std::optional<std::int64_t> reference;
    std::size_t index;
  } cases[] = {{std::nullopt, 0}, {5, 0}, {20, 0}, {21, 1}, {45, 2}, {60, 2}, {99, 2}};
  for (const auto& c : cases) EXPECT_EQ(legendTimeWindowIndex(c.reference, windows), c.index) << c.reference.value_or(-1);
  EXPECT_EQ(legendTimeWindowIndex(15, {}), 0u);
}

}  // namespace
}  // namespace orvane::map
