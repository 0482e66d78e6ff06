// Which live aircraft cross the Sun, the Moon, a sundog or a rainbow in the
// next 8 minutes: the straight track, the crossing, the candidate choice,
// the best prediction and the better-spot search.
#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "aerospace/aircraft/core/transit_prediction.h"

namespace orvane::aerospace {
namespace {

constexpr double kFeetPerMetre = 1 / 0.3048;

TargetSkySample sunAt(double azimuth, double altitude) { return {azimuth, altitude, std::nullopt, std::nullopt}; }

LiveAircraft flying(std::string icao, std::pair<double, double> at, double track, double knots, double metres) {
  LiveAircraft a;
  a.icao = std::move(icao);
  a.latitude = at.first;
  a.longitude = at.second;
  a.track = track;
  a.groundSpeed = knots;
  a.geometricAltitude = metres * kFeetPerMetre;
  return a;
}

// An observer at (45, 7) with the Sun fixed due east at 30 degrees for 481 s;
// the line of sight reaches 10 km height 17.32 km east of the observer.
struct Scene {
  TransitPredictionRequest request;
  std::pair<double, double> sightPoint = destinationPointMetres(90, 45, 7, 10000 / std::tan(30 * M_PI / 180));

  Scene() {
    request.observerLatitude = 45;
    request.observerLongitude = 7;
    request.targets = {SkyTargetKind::sun};
    request.samples.assign(481, sunAt(90, 30));
  }
  // An aircraft at 10 km that flies north through the line of sight after
  // `seconds` at 400 kt, `aboveMetres` higher than the line.
  LiveAircraft crosser(std::string icao, double seconds, double aboveMetres = 0) const {
    const auto start = destinationPointMetres(180, sightPoint.first, sightPoint.second, 400 * 0.514444 * seconds);
    return flying(std::move(icao), start, 0, 400, 10000 + aboveMetres);
  }
};

TEST(TransitPrediction, GroundDistancesAndDestinations) {
  const double oneDegree = 12'742'000 * M_PI / 360;
  EXPECT_NEAR(haversineMetres(0, 0, 0, 1), oneDegree, 1e-6);
  EXPECT_NEAR(greatCircleMetres(0, 0, 0, 1), oneDegree, 1e-6);
  EXPECT_NEAR(greatCircleMetres(10, 20, -30, 140), haversineMetres(10, 20, -30, 140), 1e-3);
  EXPECT_NEAR(greatCircleMetres(0, 0, 0, 180), 12'742'000 * M_PI / 2, 1e-3);
  const auto east = destinationPointMetres(90, 0, 179.5, oneDegree);
  EXPECT_NEAR(east.first, 0, 1e-9);
  EXPECT_NEAR(east.second, 180.5, 1e-9);  // not wrapped
  const auto north = destinationPointMetres(0, 10, 20, oneDegree);
  EXPECT_NEAR(north.first, 11, 1e-9);
  EXPECT_NEAR(north.second, 20, 1e-9);
}

TEST(TransitPrediction, StraightTrackIsAFlatOffsetPerSecond) {
  LiveAircraft a = flying("a", {0, 10}, 90, 600, 0);
  a.geometricAltitude = 1000;
  a.verticalRate = -1000;
  const auto points = predictStraightTrack(a, 480, 60);
  ASSERT_EQ(points.size(), 9u);
  EXPECT_EQ(points.back().secondsAhead, 480);
  const double feet = 600 * 1.68781 * 60;
  EXPECT_NEAR(points[1].longitude, 10 + feet / 20'925'646.3 * 57.29577951308232, 1e-12);
  EXPECT_NEAR(points[1].latitude, 0, 1e-12);
  EXPECT_NEAR(points[1].altitudeM, 0, 1e-9);
  EXPECT_NEAR(points[2].altitudeM, -1000 * 0.3048, 1e-9);  // not clamped

  const auto later = predictStraightTrack(a, 10, 4, 2);
  ASSERT_EQ(later.size(), 3u);
  EXPECT_EQ(later[0].secondsAhead, 2);
  EXPECT_EQ(later[2].secondsAhead, 10);
  // The longitude step grows with latitude.
  const auto northern = predictStraightTrack(flying("b", {60, 10}, 90, 600, 0), 60, 60);
  EXPECT_NEAR(northern[1].longitude - 10, (points[1].longitude - 10) * 2, 1e-9);
}

TEST(TransitPrediction, CrossingSpeedAndChordDuration) {
  const std::vector<common::LookAngles> angles{{.azimuth = 180, .elevation = 29.5},
                                               {.azimuth = 180, .elevation = 30},
                                               {.azimuth = 180, .elevation = 30.5}};
  const std::vector<TargetSkySample> samples(3, sunAt(180, 30));
  const TransitCrossing sun = transitCrossing(1, angles, samples, SkyTargetKind::sun, 0.1);
  EXPECT_NEAR(sun.speedDegPerSec, 0.5, 1e-12);
  EXPECT_NEAR(sun.durationSec, 2 * std::sqrt(0.266 * 0.266 - 0.01) / 0.5, 1e-12);
  EXPECT_NEAR(sun.durationSec, 0.986, 0.001);

  const std::vector<TargetSkySample> moon(3, TargetSkySample{std::nullopt, std::nullopt, 180, 30});
  EXPECT_NEAR(transitCrossing(1, angles, moon, SkyTargetKind::moon, 0).durationSec, 2 * 0.259 / 0.5, 1e-12);

  const TransitCrossing outside = transitCrossing(1, angles, samples, SkyTargetKind::sun, 0.266);
  EXPECT_EQ(outside.durationSec, 0);
  EXPECT_NEAR(outside.speedDegPerSec, 0.5, 1e-12);

  // Sideways motion across north is wrapped and scaled by the cosine of the elevation.
  const std::vector<common::LookAngles> across{{.azimuth = 359, .elevation = 60},
                                               {.azimuth = 0, .elevation = 60},
                                               {.azimuth = 1, .elevation = 60}};
  const std::vector<TargetSkySample> north(3, sunAt(0, 60));
  EXPECT_NEAR(transitCrossing(1, across, north, SkyTargetKind::sun, 0).speedDegPerSec, 0.5, 1e-9);

  for (const auto& [index, target] : {std::pair<std::size_t, SkyTargetKind>{0, SkyTargetKind::sun},
                                      {2, SkyTargetKind::sun},
                                      {1, SkyTargetKind::rainbow},
                                      {1, SkyTargetKind::sundog}}) {
    const TransitCrossing none = transitCrossing(index, angles, samples, target, 0.1);
    EXPECT_EQ(none.speedDegPerSec, 0);
    EXPECT_EQ(none.durationSec, 0);
  }
  EXPECT_EQ(transitCrossing(1, angles, moon, SkyTargetKind::sun, 0.1).speedDegPerSec, 0);  // no Sun values
}

TEST(TransitPrediction, NoTargetsGiveAnEmptySet) {
  Scene scene;
  scene.request.targets.clear();
  scene.request.aircraft = {scene.crosser("a", 60)};
  const TransitPredictionResult result = runTransitPrediction(scene.request);
  EXPECT_TRUE(result.set.predictions.empty());
  EXPECT_FALSE(result.set.best);
  EXPECT_FALSE(result.set.bestSunSeparationDeg);
  EXPECT_FALSE(result.betterSpot);
}

TEST(TransitPrediction, FindsTheCrossingSecondAndItsGeometry) {
  Scene scene;
  scene.request.aircraft = {scene.crosser("near", 100), scene.crosser("miss", 200, 700)};
  const TransitPredictionResult result = runTransitPrediction(scene.request);
  ASSERT_EQ(result.set.predictions.size(), 2u);
  const AircraftTransitPrediction& best = *result.set.best;
  EXPECT_EQ(best.aircraft.icao, "near");
  EXPECT_EQ(best.target, SkyTargetKind::sun);
  EXPECT_NEAR(best.secondsAhead, 100, 1);
  EXPECT_LT(best.separationDeg, 0.3);  // one-second steps at about 0.6 degrees per second
  EXPECT_NEAR(best.aircraftAzimuthDeg, 90, 0.3);
  EXPECT_NEAR(best.aircraftElevationDeg, 30, 0.3);
  EXPECT_EQ(best.targetAltitudeDeg, 30);
  EXPECT_NEAR(best.groundDistanceKm, 17.32, 0.05);
  EXPECT_NEAR(best.slantRangeKm, 20, 0.1);
  EXPECT_EQ(best.toleranceDeg, 0.5);
  EXPECT_TRUE(isTransitPrediction(best));
  // 400 kt across 20 km of slant range is about 0.59 degrees per second.
  EXPECT_NEAR(best.relativeAngularSpeedDegPerSec, 0.59, 0.05);
  EXPECT_GT(best.diskCrossingDurationSec, 0.5);
  EXPECT_FALSE(best.frameSecondsBefore);  // Sun target, no camera
  EXPECT_EQ(result.set.predictions[1].aircraft.icao, "miss");
  EXPECT_GT(result.set.predictions[1].separationDeg, best.separationDeg);
  EXPECT_NEAR(*result.set.bestSunSeparationDeg, best.separationDeg, 1e-12);
  EXPECT_FALSE(result.set.bestMoonSeparationDeg);
}

TEST(TransitPrediction, EqualTargetsKeepTheFirstChosenAndTheMoonGetsItsFrameWindow) {
  Scene scene;
  // The Moon stands where the Sun does: both targets give the same separations.
  for (TargetSkySample& sample : scene.request.samples) sample.moonAzimuth = 90, sample.moonAltitude = 30;
  scene.request.aircraft = {scene.crosser("a", 100)};
  scene.request.frameHalfWidthDeg = 2;
  scene.request.frameHalfHeightDeg = 1.5;

  scene.request.targets = {SkyTargetKind::moon, SkyTargetKind::sun};
  const TransitPredictionSet moonFirst = predictTransits(scene.request);
  ASSERT_TRUE(moonFirst.best);
  EXPECT_EQ(moonFirst.best->target, SkyTargetKind::moon);
  EXPECT_TRUE(moonFirst.bestMoonSeparationDeg);
  EXPECT_TRUE(moonFirst.bestSunSeparationDeg);
  // About 0.59 degrees per second: a few seconds on each side of a 3-degree-high frame.
  ASSERT_TRUE(moonFirst.best->frameSecondsBefore);
  EXPECT_GE(*moonFirst.best->frameSecondsBefore, 1);
  EXPECT_LE(*moonFirst.best->frameSecondsBefore, 4);
  EXPECT_GE(*moonFirst.best->frameSecondsAfter, 1);

  scene.request.targets = {SkyTargetKind::sun, SkyTargetKind::moon};
  EXPECT_EQ(predictTransits(scene.request).best->target, SkyTargetKind::sun);
}

TEST(TransitPrediction, ClosestApproachAtTheEndsHasNoCrossingSpeed) {
  Scene scene;
  // Flying away from the line of sight: closest now. The aircraft is slow so
  // the already-passed check leaves it in.
  const auto start = destinationPointMetres(0, scene.sightPoint.first, scene.sightPoint.second, 100);
  LiveAircraft leaving = flying("away", start, 0, 100, 10000);
  // Flying towards it but arriving after the 8 minutes: closest at second 480.
  LiveAircraft late = scene.crosser("late", 600);
  scene.request.aircraft = {leaving, late};
  const TransitPredictionSet set = predictTransits(scene.request);
  ASSERT_EQ(set.predictions.size(), 2u);
  for (const AircraftTransitPrediction& p : set.predictions) {
    EXPECT_TRUE(p.secondsAhead == 0 || p.secondsAhead == 480) << p.aircraft.icao;
    EXPECT_EQ(p.relativeAngularSpeedDegPerSec, 0);
    EXPECT_EQ(p.diskCrossingDurationSec, 0);
  }
  // A fast one that went through 25 s ago is dropped.
  const auto past = destinationPointMetres(0, scene.sightPoint.first, scene.sightPoint.second, 400 * 0.514444 * 25);
  scene.request.aircraft = {flying("gone", past, 0, 400, 10000)};
  EXPECT_TRUE(predictTransits(scene.request).predictions.empty());
  EXPECT_TRUE(predictTransits(scene.request).bestSunSeparationDeg);  // but still examined
}

TEST(TransitPrediction, RainbowAndSundogPredictionsHaveNoCrossingOrFrame) {
  Scene scene;
  scene.request.targets = {SkyTargetKind::rainbow, SkyTargetKind::sundog};
  scene.request.frameHalfWidthDeg = 5;
  scene.request.frameHalfHeightDeg = 5;
  // Seen west at 12 degrees: on the bow (42 degrees from the antisolar point at 270, -30).
  const double ground = 10000 / std::tan(12 * M_PI / 180);
  const auto west = destinationPointMetres(270, 45, 7, ground);
  scene.request.aircraft = {flying("bow", west, 180, 300, 10000)};
  const TransitPredictionSet set = predictTransits(scene.request);
  ASSERT_TRUE(set.best);
  EXPECT_EQ(set.best->target, SkyTargetKind::rainbow);
  EXPECT_LT(set.best->separationDeg, 0.5);
  EXPECT_EQ(set.best->relativeAngularSpeedDegPerSec, 0);
  EXPECT_EQ(set.best->diskCrossingDurationSec, 0);
  EXPECT_FALSE(set.best->frameSecondsBefore);
  EXPECT_EQ(set.best->targetAltitudeDeg, 30);  // the Sun's altitude
  EXPECT_FALSE(set.bestSunSeparationDeg);
}

// 61 aircraft: 60 high in the west whose shadow lines stay far away, listed
// before one east crosser whose shadow line sweeps the observer. For the
// rainbow the western ones are nearer their target now (the Earth's curve
// lowers each about 0.2 degrees, towards the bow at 12).
std::vector<LiveAircraft> crowd(const Scene& scene) {
  std::vector<LiveAircraft> aircraft;
  for (int i = 0; i < 60; ++i) {
    const double ground = 10000 / std::tan((12.5 + i * 0.1) * M_PI / 180);
    aircraft.push_back(flying("w" + std::to_string(i), destinationPointMetres(270, 45, 7, ground), 270, 300, 10000));
  }
  aircraft.push_back(scene.crosser("east", 60));
  return aircraft;
}

TEST(TransitPrediction, CandidatesAreCutToSixtyPreferringShadowLinesNearTheObserver) {
  Scene scene;
  scene.request.targets = {SkyTargetKind::rainbow};
  std::vector<LiveAircraft> aircraft = crowd(scene);

  // 60 aircraft: all, in their order.
  scene.request.aircraft.assign(aircraft.begin() + 1, aircraft.end());
  std::vector<LiveAircraft> all = selectTransitCandidates(scene.request);
  ASSERT_EQ(all.size(), 60u);
  EXPECT_EQ(all.front().icao, "w1");
  EXPECT_EQ(all.back().icao, "east");

  scene.request.aircraft = aircraft;
  EXPECT_TRUE(centerLineNearObserver(scene.request, aircraft.back(), 14'500));
  EXPECT_FALSE(centerLineNearObserver(scene.request, aircraft.front(), 14'500));

  // Chase radius on: the one near the observer first, then the nearest to the bow.
  const std::vector<LiveAircraft> chased = selectTransitCandidates(scene.request);
  ASSERT_EQ(chased.size(), 60u);
  EXPECT_EQ(chased[0].icao, "east");
  EXPECT_EQ(chased[1].icao, "w0");
  EXPECT_EQ(chased[59].icao, "w58");

  // Chase radius off: sorted by the current separation and cut, losing the crosser.
  scene.request.chaseRadiusM = 0;
  const std::vector<LiveAircraft> sorted = selectTransitCandidates(scene.request);
  ASSERT_EQ(sorted.size(), 60u);
  EXPECT_EQ(sorted[0].icao, "w0");
  EXPECT_EQ(sorted[59].icao, "w59");
}

TEST(TransitPrediction, CenterLineGroundPointLimits) {
  const auto point = centerLineGroundPoint(1000, 90, 45, 45, 7);
  ASSERT_TRUE(point);
  EXPECT_NEAR(haversineMetres(45, 7, point->first, point->second), 1000, 0.1);
  EXPECT_LT(point->second, 7);  // opposite the target
  EXPECT_TRUE(centerLineGroundPoint(1000, 90, 1, 45, 7));
  EXPECT_FALSE(centerLineGroundPoint(1000, 90, 0.99, 45, 7));
  EXPECT_FALSE(centerLineGroundPoint(0, 90, 45, 45, 7));
  EXPECT_FALSE(centerLineGroundPoint(7000, 90, 1, 45, 7));  // 401 km away
}

TEST(TransitPrediction, BetterSpotOnlyWhenAShortWalkMakesTheTransit) {
  Scene scene;
  // Passing 0.9 degrees above the Sun: walking east raises the line of sight onto it.
  scene.request.aircraft = {scene.crosser("over", 100, 400)};
  const TransitPredictionResult near = runTransitPrediction(scene.request);
  ASSERT_TRUE(near.set.best);
  EXPECT_GT(near.set.best->separationDeg, 0.766);
  EXPECT_TRUE(near.betterSpot);

  scene.request.walkRadiusM = 15;  // one ring of 15 m cannot make it
  EXPECT_FALSE(runTransitPrediction(scene.request).betterSpot);

  scene.request.walkRadiusM = 0;
  // Beyond 8 degrees the search does not run.
  scene.request.aircraft = {scene.crosser("far", 100, 4000)};
  const TransitPredictionResult far = runTransitPrediction(scene.request);
  ASSERT_TRUE(far.set.best);
  EXPECT_GT(far.set.best->separationDeg, 8);
  EXPECT_FALSE(far.betterSpot);
}

}  // namespace
}  // namespace orvane::aerospace
