/*
 * Checks the geometry and ranking behind visible peaks, from the arc and the elevation angle up to
 * the published list. A record is first tested as a candidate by distance, reach and view, its
 * sight line is then walked for clearance, and labels are compared, hidden by neighbours and cut
 * to a maximum count. Terrain and view checks are passed in as functions, so each test supplies
 * its own ground. Angles are radians, except for latitudes, longitudes and the bearings given to
 * peakAt.
 */
#include "viewfinder/peaks/core/visible_peak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "viewfinder/peaks/core/great_circle_arc.h"

namespace orvane::viewfinder {
namespace {

constexpr double kEyeLatitude = 46.5, kEyeLongitude = 8.0;

// The record has no localized name and a view score of 0.
common::PeakRecord peakAt(double distance, double bearingDegrees, double elevation) {
  const common::GeoPoint p = common::destinationPoint({kEyeLatitude, kEyeLongitude}, distance, bearingDegrees);
  return {"p", "Peak", std::nullopt, p.latitude, p.longitude, elevation, 0};
}

// Accepts every direction, so that a rejection must come from distance or reach.
const auto kEverywhere = [](double, double, double) { return true; };

TEST(GreatCircleArc, EndsLengthAndMidpoint) {
  // A quarter of the equator has known answers: a length of pi / 2 times the radius, and longitude
  // 45 at the middle.
  const GreatCircleArc quarter(0, 0, 0, 90);
  EXPECT_NEAR(quarter.lengthMeters(), std::numbers::pi / 2 * 6371008.8, 1e-6);
  const auto [lat0, lng0] = quarter.pointAt(0);
  const auto [lat1, lng1] = quarter.pointAt(1);
  const auto [latM, lngM] = quarter.pointAt(0.5);
  EXPECT_NEAR(lat0, 0, 1e-12);
  EXPECT_NEAR(lng0, 0, 1e-12);
  EXPECT_NEAR(lat1, 0, 1e-12);
  EXPECT_NEAR(lng1, 90, 1e-12);
  EXPECT_NEAR(latM, 0, 1e-12);
  EXPECT_NEAR(lngM, 45, 1e-12);
  // Along a meridian the fraction maps straight to latitude: 10 + 0.25 * 40 = 20.
  const GreatCircleArc meridian(10, 20, 50, 20);
  EXPECT_NEAR(meridian.pointAt(0.25).first, 20, 1e-9);
  // Coincident points: linear weights, the point itself.
  const GreatCircleArc still(46.5, 8, 46.5, 8);
  // The angle between the points is zero here, and the usual sine weights of an arc would divide
  // by its sine.
  EXPECT_EQ(still.lengthMeters(), 0);
  EXPECT_NEAR(still.pointAt(0.7).first, 46.5, 1e-12);
  EXPECT_NEAR(still.pointAt(0.7).second, 8, 1e-12);
}

TEST(VisiblePeak, ElevationAngleBendsWithCurvatureAndRefraction) {
  // Small-angle form: (h2 - h1) / d - d / 2R + 0.13 d / 12756274.
  struct Case {
    double eye, distance, target;
  } cases[] = {{0, 10000, 0}, {100, 20000, 1500}, {2000, 100000, 500}};
  for (const Case& c : cases) {
    // For a target level with the eye at 10 km this gives -0.000785 + 0.000102 = -0.00068, so
    // level ground appears slightly below the horizontal.
    const double approx = (c.target - c.eye) / c.distance - c.distance / (2 * 6371008.8) + 0.13 * c.distance / 12756274;
    EXPECT_NEAR(elevationAngleWithCurvature(c.eye, c.distance, c.target), std::atan(approx), 2e-5) << c.distance;
  }
}

TEST(VisiblePeak, CandidatesNeedDistanceReachAndView) {
  // A sea-level peak seen from 100 m reaches 10 * 3860 * 1.03 = 39758 m.
  EXPECT_TRUE(testPeakCandidate(kEverywhere, peakAt(39700, 10, 0), 100, kEyeLatitude, kEyeLongitude, 650000));
  EXPECT_FALSE(testPeakCandidate(kEverywhere, peakAt(39820, 10, 0), 100, kEyeLatitude, kEyeLongitude, 650000));
  // Nearer than 40 m never; 40 m and beyond yes.
  EXPECT_FALSE(testPeakCandidate(kEverywhere, peakAt(30, 10, 120), 100, kEyeLatitude, kEyeLongitude, 650000));
  // A successful test returns the distance it measured, which saves the caller from working it out
  // again.
  const auto near = testPeakCandidate(kEverywhere, peakAt(45, 10, 120), 100, kEyeLatitude, kEyeLongitude, 650000);
  ASSERT_TRUE(near);
  EXPECT_NEAR(*near, 45, 0.01);
  // Beyond the maximum distance.
  EXPECT_FALSE(testPeakCandidate(kEverywhere, peakAt(50000, 10, 4000), 100, kEyeLatitude, kEyeLongitude, 45000));
  // The view check sees the peak's east and north.
  double seenEast = 0, seenNorth = 0;
  // Records what it is given and refuses. At 60 km the 4000 m peak is well within reach, so the
  // refusal below can only come from this check.
  const auto looking = [&](double east, double north, double) {
    seenEast = east;
    seenNorth = north;
    return false;
  };
  EXPECT_FALSE(testPeakCandidate(looking, peakAt(60000, 90, 4000), 100, kEyeLatitude, kEyeLongitude, 650000));
  EXPECT_NEAR(seenEast, 60000, 50);
  // The wide tolerance is needed because a great circle that starts due east drifts off its
  // parallel, here by about 300 m over 60 km.
  EXPECT_NEAR(seenNorth, 0, 500);
}

TEST(VisiblePeak, InViewWithin40KmOrWithinTheHalfAngle) {
  struct Case {
    double azimuth, distance, heading, halfAngle;
    bool inView;
  } cases[] = {
      {3.0, 40000, 0, 0.3, true},     // near: whatever the azimuth
      {3.0, 40001, 0, 0.3, false},
      {0.29, 50000, 0, 0.3, true},
      {0.31, 50000, 0, 0.3, false},
      {0.11, 50000, 0, 0.05, true},   // the half-angle is at least 0.12
      {0.13, 50000, 0, 0.05, false},
      {0.05, 50000, 6.2, 0.3, true},  // across north
      {-3.0, 50000, 3.1, 4.0, true},  // at most pi: everything
  };
  for (const Case& c : cases) {
    // The difference of azimuths is taken around the circle: from heading 6.2 to azimuth 0.05 it
    // is 0.05 + 6.283 - 6.2 = 0.133, which is within 0.3.
    EXPECT_EQ(peakInView(std::sin(c.azimuth) * c.distance, std::cos(c.azimuth) * c.distance, c.distance, c.heading,
                         c.halfAngle),
              c.inView)
        << c.azimuth << " " << c.distance;
  }
  // 94.868 is the square root of 9000. The radius is 3860 m times the sum of that and the root of
  // the eye's height, negative heights count as 0, and the result stops at 650 km.
  EXPECT_NEAR(peakSearchRadius(0), 94.86832980505137 * 3860, 1e-6);
  EXPECT_NEAR(peakSearchRadius(-50), 94.86832980505137 * 3860, 1e-6);
  EXPECT_NEAR(peakSearchRadius(900), (30 + 94.86832980505137) * 3860, 1e-6);
  EXPECT_EQ(peakSearchRadius(1e6), 650000);
}

// The weight is t * t * (3 - 2t) with t = distance / 30. At 15 m it is 0.5, which puts 1020 over
// ground 1000 at 1010. A height already below the ground, such as 990, is left alone.
TEST(VisiblePeak, NearGroundBlendsBelow30Metres) {
  struct Case {
    double distance, height, ground, expected;
  } cases[] = {{15, 1020, 1000, 1010}, {0, 1020, 1000, 1000}, {30, 1020, 1000, 1020},
               {10, 990, 1000, 990}, {29.99, 1020, 1000, 1020 - 20 * (1 - std::pow(29.99 / 30, 2) * (3 - 2 * 29.99 / 30))}};
  for (const Case& c : cases) EXPECT_NEAR(smoothBlendBelow30(c.distance, c.height, c.ground), c.expected, 1e-9);
}

// The terrain function's third argument is the distance from the eye along the line. Clearance is
// the peak's angle less the highest terrain angle on the way, and it is capped at 0.2.
TEST(VisiblePeak, ClearanceWalksTheSightLine) {
  const common::PeakRecord peak = peakAt(10000, 0, 2000);
  const auto flat = [](double, double, double) -> std::optional<double> { return 0; };
  const PeakClearance open = peakClearance(flat, 10000, 100, kEyeLatitude, kEyeLongitude, peak.latitude,
                                           peak.longitude, 5000);
  EXPECT_FALSE(open.occluded);
  EXPECT_EQ(open.clearance, 0.2);  // the peak stands far above flat ground: clamped
  const auto wall = [](double, double, double along) -> std::optional<double> { return along > 5000 ? 3000 : 0; };
  EXPECT_TRUE(peakClearance(wall, 10000, 100, kEyeLatitude, kEyeLongitude, peak.latitude, peak.longitude, 2000).occluded);
  // A ridge just below the sight line: not occluded, small clearance.
  const double target = elevationAngleWithCurvature(100, 10000, 2000);
  // The ridge top lies 0.01 below the peak's angle, and the rest of the line has no height, so the
  // ridge alone sets the clearance. It is placed without curvature, which the tolerance below
  // absorbs.
  const auto ridge = [&](double, double, double along) -> std::optional<double> {
    return along > 5000 && along < 5500 ? std::optional<double>(100 + std::tan(target - 0.01) * along) : std::nullopt;
  };
  const PeakClearance low = peakClearance(ridge, 10000, 100, kEyeLatitude, kEyeLongitude, peak.latitude,
                                          peak.longitude, 2000);
  EXPECT_FALSE(low.occluded);
  EXPECT_NEAR(low.clearance, 0.01, 0.002);
  // Too near for a walk, or no terrain at all.
  const auto none = [](double, double, double) -> std::optional<double> { return std::nullopt; };
  // Both cases report the cap of 0.2, the same value as a wide open view.
  EXPECT_EQ(peakClearance(wall, 60, 100, kEyeLatitude, kEyeLongitude, peak.latitude, peak.longitude, 2000).clearance, 0.2);
  EXPECT_EQ(peakClearance(none, 10000, 100, kEyeLatitude, kEyeLongitude, peak.latitude, peak.longitude, 2000).clearance, 0.2);
}

// Sets up so that the label appears at the given angle from the eye, without curvature. The
// default eye of 100 has to match the height passed to rankPeakLabels, or the angles there would
// differ.
VisiblePeak label(const char* id, double azimuth, double distance, double angle, double eye = 100) {
  VisiblePeak peak;
  peak.id = id;
  peak.name = id;
  peak.east = std::sin(azimuth) * distance;
  peak.north = std::cos(azimuth) * distance;
  peak.distance = distance;
  peak.up = eye + std::tan(angle) * distance;
  return peak;
}

// The keys apply in turn: shown, clearance band, view score, distance. A score of 99 does not help
// b while it sits in the lower band.
TEST(VisiblePeak, OrderByShownBandScoreAndDistance) {
  VisiblePeak a = label("a", 0, 1000, 0), b = label("b", 0, 1000, 0);
  a.clearance = 0.0035;  // band 1
  b.clearance = 0.0034;  // band 0
  b.viewScore = 99;
  EXPECT_TRUE(compareVisiblePeaks(a, b));
  EXPECT_FALSE(compareVisiblePeaks(b, a));
  b.clearance = 0.0036;
  EXPECT_TRUE(compareVisiblePeaks(b, a));  // same band: the view score decides
  a.viewScore = b.viewScore;
  a.distance = 500;
  EXPECT_TRUE(compareVisiblePeaks(a, b));  // then the nearer
  // The hidden copy of a is still nearer and otherwise equal, so only the shown flag can put b
  // first.
  EXPECT_TRUE(compareVisiblePeaks(b, copyVisiblePeakWithShown(a, false)));  // shown before hidden
  EXPECT_FALSE(copyVisiblePeakWithShown(a, false).shown);
  EXPECT_EQ(copyVisiblePeakWithShown(a, false).id, "a");
}

// The sort moves indices and leaves the peaks in place. Azimuths run from -pi to pi, so west at
// -1.5 comes first, then north, then east.
TEST(VisiblePeak, AzimuthOrderOfIndices) {
  const std::vector<VisiblePeak> peaks{label("east", 1.5, 100, 0), label("west", -1.5, 100, 0),
                                       label("north", 0, 100, 0)};
  std::vector<int> order{0, 1, 2};
  std::sort(order.begin(), order.end(), compareByAzimuth(peaks));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
}

// Both labels keep their angles, 0.02 near and 0.03 far, and only the gap in azimuth changes. The
// limit lies between 0.003 and 0.005 and works the same on either side.
TEST(VisiblePeak, AFartherHigherNeighbourHidesTheNearerLabel) {
  struct Case {
    double gap;
    bool nearShown;
  } cases[] = {{0.003, false}, {0.005, true}, {-0.003, false}};
  for (const Case& c : cases) {
    const std::vector<VisiblePeak> ranked =
        rankPeakLabels({label("near", 1.0, 5000, 0.02), label("far", 1.0 + c.gap, 20000, 0.03)}, 100);
    ASSERT_EQ(ranked.size(), 2u);
    // Ranking can reorder the pair, so each label is found by its id.
    const VisiblePeak& near = ranked[0].id == "near" ? ranked[0] : ranked[1];
    const VisiblePeak& far = ranked[0].id == "far" ? ranked[0] : ranked[1];
    EXPECT_EQ(near.shown, c.nearShown) << c.gap;
    EXPECT_TRUE(far.shown);
    EXPECT_EQ(ranked[0].shown, true);
  }
  // Across the azimuth seam (pi / -pi) the neighbours still meet.
  const auto seam = rankPeakLabels({label("near", 3.14, 5000, 0.02), label("far", -3.14, 20000, 0.03)}, 100);
  // The gap is 2 pi - 6.28 = 0.0032, small enough to hide the nearer label, which then sorts
  // behind the shown one.
  EXPECT_FALSE(seam[1].shown);
  EXPECT_EQ(seam[1].id, "near");
}

TEST(VisiblePeak, PublishesAtMost80NamedLabels) {
  std::vector<VisiblePeak> peaks;
  for (int i = 0; i < 90; ++i) {
    peaks.push_back(label(("p" + std::to_string(i)).c_str(), 0, 1000 + i, 0));
    // Clears the names of p0, p10 and so on up to p80, nine of which lie among the first 89.
    if (i % 10 == 0) peaks.back().name.clear();
  }
  // The old entry must be gone afterwards, because publishing replaces the list instead of adding
  // to it.
  std::vector<VisiblePeak> labels{label("old", 0, 1, 0)};
  publishVisiblePeaks(labels, peaks, nullptr);
  ASSERT_EQ(labels.size(), 80u);
  EXPECT_EQ(labels.front().id, "p1");
  EXPECT_EQ(labels.back().id, "p88");  // 80 named among the first 89
  // p0 to p4 are near enough, but p0 has no name. A null filter, as in the call above, lets every
  // named label through.
  publishVisiblePeaks(labels, peaks, [](const VisiblePeak& p) { return p.distance < 1005; });
  EXPECT_EQ(labels.size(), 4u);  // p1 to p4
}

// The extent is half the view's width in azimuth plus a margin of 0.08. A lens that is not
// rectilinear gets pi, the whole circle.
TEST(VisiblePeak, TheViewsAzimuthExtentFollowsTheLensRollAndPitch) {
  constexpr double kPi = std::numbers::pi;
  struct Case {
    bool rectilinear;
    double width, height, zoom, roll, pitch, expected;
  };
  // Half of the 0.5 field of view passed below. Its tangent is scaled by aspect and zoom and
  // divided by the cosine of the pitch: 16 / 9 * 0.2553 = 0.4539, whose arctangent is 0.4261.
  const double t = std::tan(0.25);
  for (const Case& c : std::vector<Case>{
           {false, 1600, 900, 1, 0, 0, kPi},
           {true, 1600, 900, 1, 0, 0, 0.506126587277067},                   // atan(16/9 tan 0.25) + 0.08
           {true, 1600, 900, 0.5, 0, 0, 0.506126587277067},                 // zoom below 1 counts as 1
           {true, 1600, 900, 2, 0, 0, std::atan(16.0 / 9 * 2 * t) + 0.08},  //
           {true, 1600, 900, 1, kPi / 2, 0, 0.25 + 0.08},                   // on its side: the height spans azimuth
           {true, 1600, 900, 1, 0, 0.3, std::atan(16.0 / 9 * t / std::cos(0.3)) + 0.08},
           {true, 1600, 900, 1, 0, 1.32, std::atan(16.0 / 9 * t / std::cos(1.32)) + 0.08},  // 1.57 < pi / 2
           {true, 1600, 900, 1, 0, 1.33, kPi},                                              // 1.58: the zenith in view
           {true, 1600, 0, 1, 0, 0, 0.7560689825616836},  // no viewport height: aspect pi
       }) {
    EXPECT_NEAR(viewAzimuthHalfExtent(c.rectilinear, c.width, c.height, 0.5, c.zoom, c.roll, c.pitch), c.expected,
                1e-12)
        << c.rectilinear << " " << c.height << " " << c.zoom << " " << c.roll << " " << c.pitch;
  }

}

}  // namespace
}  // namespace orvane::viewfinder
