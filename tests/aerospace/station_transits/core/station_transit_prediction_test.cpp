#include "aerospace/station_transits/core/station_transit_prediction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/iss_transit_fixture.h"
#include "aerospace/satellites/core/satellite_coordinates.h"
#include "aerospace/satellites/core/transit_centre_line.h"
#include "aerospace/satellites/core/transit_geodesy.h"

namespace orvane::aerospace {
namespace {

StationTransitQuery issQuery() { return {"ISS", parseTle(testing::kIssElements), 0.109}; }

struct Fixture {
  TransitCentrePoint centre;
  double pathBearing = 0;  // direction of travel of the centre point
};
std::optional<Fixture> sunTransit() {
  SatelliteTracker tracker = testing::issTracker();
  const auto centre = testing::firstHighSunCentre(tracker);
  if (!centre) return std::nullopt;
  const auto next = walkCentreLine(tracker, TransitTarget::sun, *centre, +1);
  if (next.empty()) return std::nullopt;
  return Fixture{*centre, initialBearingDeg(centre->point, next.front().point)};
}

TEST(StationTransitPrediction, AnExactHitOnTheCentreLine) {
  const auto f = sunTransit();
  ASSERT_TRUE(f);
  const common::GeoPoint p = f->centre.point;
  const auto hit = kStationTransitEngine.predictStationTransitAt(issQuery(), TransitTarget::sun, f->centre.time,
                                                                  p.latitude, p.longitude);
  EXPECT_EQ(hit.name, "ISS");
  EXPECT_EQ(hit.target, TransitTarget::sun);
  EXPECT_EQ(hit.observerLat, p.latitude);
  EXPECT_EQ(hit.observerLng, p.longitude);
  EXPECT_LT(hit.separationDeg, 1e-4);
  EXPECT_LT(hit.centreLineDistanceKm, 0.01);
  EXPECT_EQ(hit.outsideKm, 0);
  EXPECT_GT(hit.halfWidthKm, 1);
  EXPECT_NEAR(hit.bodyRadiusDeg, f->centre.bodyRadiusDeg, 1e-9);
  EXPECT_NEAR(hit.bodyAltitudeDeg, f->centre.bodyAltitudeDeg, 1e-9);
  // The chord through the centre: twice the radius over the relative rate.
  EXPECT_NEAR(hit.durationS, 2 * hit.bodyRadiusDeg / hit.relativeRateDegPerS, 1e-6);
  EXPECT_GT(hit.durationS, 0.2);
  EXPECT_LT(hit.durationS, 3);
  EXPECT_NEAR(hit.angularSizeArcsec, 0.109 * 206264.806 / hit.rangeKm, 1e-9);
  EXPECT_NEAR(hit.satelliteElevationDeg, hit.bodyAltitudeDeg, 1e-4);
  EXPECT_NEAR(hit.sunAltitudeDeg, hit.bodyAltitudeDeg, 1e-12);
  EXPECT_TRUE(hit.sunlit);  // in front of the Sun, so in its light
  EXPECT_GE(hit.moonIlluminationPercent, 0);
  EXPECT_LE(hit.moonIlluminationPercent, 100);
  EXPECT_GE(hit.motionAngleDeg, -180);
  EXPECT_LE(hit.motionAngleDeg, 180);

  // The search from 30 s off finds the same instant to the millisecond.
  const auto found = kStationTransitEngine.predictStationTransit(
      issQuery(), TransitTarget::sun, f->centre.time.add(base::Duration::seconds(30)), p.latitude, p.longitude);
  EXPECT_LE(std::abs(found.time.difference(f->centre.time).inMicroseconds()), 2000);
  EXPECT_EQ(found.time.microsecondsSinceEpoch() % 1000, 0);
  EXPECT_LT(found.separationDeg, 1e-3);
}

TEST(StationTransitPrediction, AMissByAThirdOfADegree) {
  const auto f = sunTransit();
  ASSERT_TRUE(f);
  const common::GeoPoint p = f->centre.point;
  const auto hit = kStationTransitEngine.predictStationTransitAt(issQuery(), TransitTarget::sun, f->centre.time,
                                                                  p.latitude, p.longitude);
  // Off the path across its direction, scaled once to 0.3 degrees at the
  // place's own closest approach.
  const auto missAt = [&](double km) {
    const common::GeoPoint off = destinationPointKm(p.latitude, p.longitude, f->pathBearing + 90, km);
    return kStationTransitEngine.predictStationTransit(issQuery(), TransitTarget::sun, f->centre.time, off.latitude,
                                                       off.longitude);
  };
  const double firstKm = 0.3 * hit.halfWidthKm / hit.bodyRadiusDeg;
  const auto miss = missAt(firstKm * 0.3 / missAt(firstKm).separationDeg);
  EXPECT_NEAR(miss.separationDeg, 0.3, 0.01);
  EXPECT_EQ(miss.durationS, 0);
  EXPECT_GT(miss.outsideKm, 0);
  EXPECT_NEAR(miss.outsideKm, miss.centreLineDistanceKm - miss.halfWidthKm, 1e-12);
  EXPECT_LE(std::abs(miss.time.difference(f->centre.time).inMicroseconds()), 3'000'000);
}

TEST(StationTransitPrediction, ClosestApproachSearchWindow) {
  const auto f = sunTransit();
  ASSERT_TRUE(f);
  const common::GeoPoint p = f->centre.point;
  SatelliteTracker tracker = testing::issTracker();
  const ObserverSite site{p.latitude, p.longitude, 0};
  const astro::Observer observer = observerAt(p.latitude, p.longitude);
  // The least separation at the end of the window: within 1 ms of that end.
  const auto end = f->centre.time.subtract(base::Duration::seconds(20));
  const auto atEnd = kStationTransitEngine.findClosestApproachTime(
      tracker, site, observer, TransitTarget::sun, end.subtract(base::Duration::seconds(60)), end);
  EXPECT_LE(std::abs(atEnd.difference(end).inMicroseconds()), 1000);
  // A bracket of 1 ms is not searched: its middle, rounded.
  const auto t0 = base::DateTime::fromMillisecondsSinceEpoch(f->centre.time.millisecondsSinceEpoch(), true);
  EXPECT_EQ(kStationTransitEngine.findClosestApproachTime(tracker, site, observer, TransitTarget::sun, t0,
                                                          t0.add(base::Duration::milliseconds(1))),
            t0.add(base::Duration::milliseconds(1)));
  // The 480 s window narrows to the millisecond of least separation.
  const auto best = kStationTransitEngine.findClosestApproachTime(
      tracker, site, observer, TransitTarget::sun, f->centre.time.subtract(base::Duration::seconds(240)),
      f->centre.time.add(base::Duration::seconds(240)));
  const double s = separationAt(tracker, site, observer, TransitTarget::sun, best);
  EXPECT_LE(s, separationAt(tracker, site, observer, TransitTarget::sun, best.add(base::Duration::milliseconds(2))));
  EXPECT_LE(s,
            separationAt(tracker, site, observer, TransitTarget::sun, best.subtract(base::Duration::milliseconds(2))));
}

TEST(StationTransitPrediction, ATargetBelowTheHorizonStillGivesARecord) {
  // Midnight at Greenwich in May: the Sun is far below.
  const auto night = kStationTransitEngine.predictStationTransitAt(
      issQuery(), TransitTarget::sun, base::DateTime::fromMicrosecondsSinceEpoch(
                                          base::DateTime::utc(2024, 5, 2).microsecondsSinceEpoch() + 1234, true),
      51.48, 0);
  EXPECT_LT(night.bodyAltitudeDeg, -10);
  EXPECT_EQ(night.time, base::DateTime::utc(2024, 5, 2, 0, 0, 0, 1));  // whole milliseconds
  EXPECT_TRUE(std::isfinite(night.separationDeg));
  EXPECT_TRUE(std::isfinite(night.halfWidthKm));
  EXPECT_GT(night.outsideKm, 0);
  EXPECT_EQ(night.durationS, 0);
}

TEST(StationTransitPrediction, PathDistancesFromTheGradient) {
  // The offset across the motion 0.1 degrees more two km north, the same two
  // km east: g = 0.05 degrees per km.
  const PathDistances steep = pathDistancesAt(0.5, -0.5, -0.4, -0.5, 0.25, 800);
  EXPECT_NEAR(steep.centreLineDistanceKm, 10, 1e-9);
  EXPECT_NEAR(steep.halfWidthKm, 5, 1e-9);
  // Either side of 1e-6 degrees per km: the gradient above, below it the
  // angles in radians times the range.
  const PathDistances edge = pathDistancesAt(0.5, 0.5, 0.5 + 2.2e-6, 0.5, 0.25, 800);
  EXPECT_NEAR(edge.centreLineDistanceKm, 0.5 / 1.1e-6, 1e-3);
  const PathDistances flat = pathDistancesAt(0.5, 0.5, 0.5 + 1.8e-6, 0.5, 0.25, 800);
  EXPECT_NEAR(flat.centreLineDistanceKm, 0.5 * M_PI / 180 * 800, 1e-9);
  EXPECT_NEAR(flat.halfWidthKm, 0.25 * M_PI / 180 * 800, 1e-9);
}

TEST(StationTransitPrediction, TheWidthDoesNotDependOnHowNearTheLineThePlaceIs) {
  // The probes 2 km north and east cross the centre line for a place nearer
  // than 2 km; the width seen from there is the one seen from farther out.
  const auto f = sunTransit();
  ASSERT_TRUE(f);
  const common::GeoPoint p = f->centre.point;
  std::vector<double> widths;
  for (const double km : {0.0, 0.3, 1.0, 1.8, 3.0}) {
    const common::GeoPoint off = destinationPointKm(p.latitude, p.longitude, f->pathBearing + 90, km);
    const auto q = kStationTransitEngine.predictStationTransit(issQuery(), TransitTarget::sun, f->centre.time,
                                                               off.latitude, off.longitude);
    widths.push_back(q.halfWidthKm);
    EXPECT_NEAR(q.centreLineDistanceKm, km, 0.02 + km * 0.01) << km;
  }
  for (const double w : widths) EXPECT_NEAR(w, widths.back(), widths.back() * 0.01);
}

TEST(StationTransitPrediction, ApparentSizeOfTheSpacecraft) {
  // 0.109 km at 500 km: about 45 arcseconds.
  EXPECT_NEAR(0.109 * 206264.806 / 500, 45, 0.1);
  const auto f = sunTransit();
  ASSERT_TRUE(f);
  const auto p = kStationTransitEngine.predictStationTransitAt({"CSS", parseTle(testing::kIssElements), 0.055},
                                                                TransitTarget::moon, f->centre.time,
                                                                f->centre.point.latitude, f->centre.point.longitude);
  EXPECT_EQ(p.name, "CSS");
  EXPECT_NEAR(p.angularSizeArcsec, 0.055 * 206264.806 / p.rangeKm, 1e-9);
}

}  // namespace
}  // namespace orvane::aerospace
