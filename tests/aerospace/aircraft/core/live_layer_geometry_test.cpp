// The geometry of the live aircraft layer: path dashes, predicted points and
// samples, the map scale and the transit-zone strip.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "aerospace/aircraft/core/live_layer_geometry.h"

namespace orvane::aerospace {
namespace {

constexpr double kDegPerMetreAtEquator = 180.0 / (std::numbers::pi * 6'371'000.0);

double lengthOf(const std::vector<common::GeoPoint>& line) {
  double sum = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    sum += (line[i].longitude - line[i - 1].longitude) / kDegPerMetreAtEquator;
  }
  return sum;
}

TEST(LiveLayerGeometry, TenKilometresGiveFiveFullDashes) {
  // Three points, so that dashes and gaps cross a segment end.
  const std::vector<common::GeoPoint> path{
      {0, 0}, {0, 3000 * kDegPerMetreAtEquator}, {0, 10000 * kDegPerMetreAtEquator}};
  const auto dashes = dashPolyline(path, 1200, 900);
  ASSERT_EQ(dashes.size(), 5u);
  for (const auto& dash : dashes) EXPECT_NEAR(lengthOf(dash), 1200, 1e-6);
  EXPECT_EQ(dashes[1].size(), 3u);  // 2100..3300 m holds the corner at 3000 m
  EXPECT_NEAR(dashes[1].front().longitude / kDegPerMetreAtEquator, 2100, 1e-6);
  EXPECT_NEAR(dashes[4].front().longitude / kDegPerMetreAtEquator, 8400, 1e-6);
}

TEST(LiveLayerGeometry, DashLimitsAndDegenerateLines) {
  const std::vector<common::GeoPoint> longPath{{0, 0}, {0, 10}};
  EXPECT_EQ(dashPolyline(longPath, 1200, 900).size(), 48u);
  EXPECT_TRUE(dashPolyline({{0, 0}}, 1200, 900).empty());
  EXPECT_TRUE(dashPolyline({}, 1200, 900).empty());
  EXPECT_TRUE(dashPolyline(longPath, 0, 900).empty());
  // A line shorter than one dash is one open dash.
  const auto shortOne = dashPolyline({{0, 0}, {0, 500 * kDegPerMetreAtEquator}}, 1200, 900);
  ASSERT_EQ(shortOne.size(), 1u);
  EXPECT_EQ(shortOne[0].size(), 2u);
}

TEST(LiveLayerGeometry, PredictedPathPoints) {
  LiveAircraft still{.id = "s", .latitude = 10, .longitude = 20, .track = 90, .groundSpeed = 0};
  const auto one = predictedTrackPoints(still);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(dashPolyline(one, 1200, 900).empty());

  LiveAircraft moving = still;
  moving.groundSpeed = 400;
  const auto points = predictedTrackPoints(moving);
  ASSERT_EQ(points.size(), 10u);
  EXPECT_NEAR(haversineMetres(10, 20, points.back().latitude, points.back().longitude), 400 * 0.514444 * 180, 1);
  EXPECT_GT(points[1].longitude, 20);  // east along a track of 90 degrees
}

TEST(LiveLayerGeometry, MetresPerPixelAndDashScale) {
  EXPECT_NEAR(metresPerPixel(0, 10), 152.87, 0.005);
  EXPECT_NEAR(metresPerPixel(60, 10), 152.87 / 2, 0.005);
  EXPECT_EQ(metresPerPixel(0, std::nullopt), 80);
  EXPECT_EQ(pathDashMetres(80), 560);
  EXPECT_EQ(pathGapMetres(80), 400);
  EXPECT_EQ(pathDashMetres(1), 120);  // below and above the clamps
  EXPECT_EQ(pathGapMetres(1), 90);
  EXPECT_EQ(pathDashMetres(10000), 6000);
  EXPECT_EQ(pathGapMetres(10000), 5000);
}

TEST(LiveLayerGeometry, SamplesStopAtTheGround) {
  const base::DateTime now = base::DateTime::utc(2026, 6, 1, 12);
  LiveAircraft descending{.id = "d", .latitude = 47, .longitude = 8, .track = 0, .groundSpeed = 150,
                          .verticalRate = -1000, .barometricAltitude = 1000};
  const auto samples = predictedTrackSamples(descending, 180, 20, now);
  ASSERT_EQ(samples.size(), 3u);
  const double heightsM[] = {304.8, 203.2, 101.6};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(samples[i].heightKm * 1000, heightsM[i], 1e-9);
    EXPECT_EQ(samples[i].instant, now.add(base::Duration::seconds(20 * static_cast<int>(i))));
  }
  EXPECT_EQ(samples[0].latitude, 47);

  // The geoid altitude comes first; heights are capped at 20 km; a bad step gives none.
  LiveAircraft high{.id = "h", .latitude = 0, .longitude = 0, .geometricAltitude = 30000,
                    .geometricAltitudeMsl = 70000, .barometricAltitude = 10};
  const auto capped = predictedTrackSamples(high, 480, 40, now);
  ASSERT_EQ(capped.size(), 13u);
  EXPECT_EQ(capped[0].heightKm, 20);
  EXPECT_TRUE(predictedTrackSamples(high, 480, 0, now).empty());
  EXPECT_TRUE(predictedTrackSamples(LiveAircraft{.id = "g"}, 180, 20, now).empty());
}

TEST(LiveLayerGeometry, ZonePolygonSidesAndPoleRows) {
  const std::vector<BodyTransitPoint> points{
      {.latitude = 0, .longitude = 0, .halfWidthKm = 1.10574, .bodyAzimuthDeg = 270},
      {.latitude = 0, .longitude = 1, .halfWidthKm = 0, .bodyAzimuthDeg = 270},
      {.latitude = 90, .longitude = 2, .halfWidthKm = 5, .bodyAzimuthDeg = 0},
      {.latitude = 1, .longitude = 3, .halfWidthKm = std::nan(""), .bodyAzimuthDeg = 0}};
  const auto ring = transitZonePolygon(points);
  ASSERT_EQ(ring.size(), 8u);
  // Body in the west: the sides lie north (left) and south (right).
  EXPECT_NEAR(ring[0].latitude, 0.01, 1e-12);
  EXPECT_NEAR(ring[0].longitude, 0, 1e-12);
  EXPECT_NEAR(ring[7].latitude, -0.01, 1e-12);
  EXPECT_EQ(ring[1], (common::GeoPoint{0, 1}));
  EXPECT_EQ(ring[2], (common::GeoPoint{90, 2}));  // pole row keeps zero width
  EXPECT_EQ(ring[5], (common::GeoPoint{90, 2}));
  EXPECT_EQ(ring[3], (common::GeoPoint{1, 3}));  // no width that is not a number
}

TEST(LiveLayerGeometry, ZoneMargin) {
  EXPECT_EQ(transitZoneMargin(10000), 14500);
  EXPECT_EQ(transitZoneMargin(0), 0);
  EXPECT_EQ(transitZoneMargin(-1), 0);
  EXPECT_TRUE(std::isnan(transitZoneMargin(std::nan(""))));
}

TEST(LiveLayerGeometry, CandidatesRankSelectedThenNearTarget) {
  // The Sun due south, 40 degrees up: an aircraft 10 km south of the
  // observer at 8,400 m is seen within 3 degrees of it.
  const TargetSkySample sample{.sunAzimuth = 180, .sunAltitude = 40};
  const double southLat = -10000 * kDegPerMetreAtEquator;
  const LiveAircraft near{.id = "near", .latitude = southLat, .longitude = 0, .geometricAltitude = 8400 / 0.3048};
  const LiveAircraft far{.id = "far", .latitude = 5, .longitude = 5, .track = 0, .groundSpeed = 100,
                         .geometricAltitude = 30000};
  const LiveAircraft chosen{.id = "chosen", .latitude = 3, .longitude = 3, .geometricAltitude = 30000};
  const auto candidates = pickTransitZoneCandidates({far, near, chosen}, std::string("chosen"),
                                                    {SkyTargetKind::sun, SkyTargetKind::moon}, sample, 0, 0, 10000);
  ASSERT_EQ(candidates.size(), 2u);  // no Moon in the sample; "far" passes nowhere near
  EXPECT_EQ(candidates[0].key(), "chosen_sun");
  EXPECT_TRUE(candidates[0].selected);
  EXPECT_EQ(candidates[1].key(), "near_sun");
  EXPECT_EQ(candidates[1].rank, -1);
  EXPECT_TRUE(compareTransitCandidates(candidates[0], candidates[1]));
  EXPECT_FALSE(compareTransitCandidates(candidates[1], candidates[0]));

  std::vector<LiveAircraft> many(20, near);
  for (std::size_t i = 0; i < many.size(); ++i) many[i].id = "n" + std::to_string(i);
  EXPECT_EQ(pickTransitZoneCandidates(many, std::nullopt, {SkyTargetKind::sun}, sample, 0, 0, 10000).size(), 12u);
}

TEST(LiveLayerGeometry, WorkerKeepsPointsWithinReach) {
  // A Sun-lit noon over the equator: the aircraft at 10 km crosses the Sun
  // from points near its sub-point.
  const base::DateTime noon = base::DateTime::utc(2026, 3, 20, 12);
  LiveAircraft plane{.id = "p", .latitude = 0, .longitude = 0, .track = 90, .groundSpeed = 450,
                     .geometricAltitude = 33000};
  const auto samples = predictedTrackSamples(plane, 180, 20, noon);
  ASSERT_FALSE(samples.empty());
  const auto wide = transitZoneWorker({{.target = SkyTargetKind::sun, .samples = samples, .maxDistanceM = 333'360}}, 0);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0].size(), samples.size());
  const auto none = transitZoneWorker(
      {{.target = SkyTargetKind::sun, .samples = samples, .observerLatitude = 40, .maxDistanceM = 333'360}}, 0);
  EXPECT_TRUE(none[0].empty());
}

}  // namespace
}  // namespace orvane::aerospace
