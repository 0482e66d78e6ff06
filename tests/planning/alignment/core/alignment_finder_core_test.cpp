#include "planning/alignment/core/alignment_finder_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "common/geo/geodesy.h"

namespace orvane::planning {
namespace {
using map::AlignmentTarget;

constexpr common::GeoPoint kTarget{46.0, 8.0};
constexpr double kEye = 1.6;
constexpr double kSubject = 300;

// A plain at `height` metres, 1.2° by 1.6° around the target, with an
// optional round hill of `hillHeight` centred `hillOffset` degrees of
// latitude and longitude from the target.
ElevationValueGrid plain(double height, double hillHeight = 0, common::GeoPoint hillOffset = {}) {
  const int n = 121;
  std::vector<float> values;
  values.reserve(n * n);
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      const double lat = kTarget.latitude - 0.6 + 1.2 * row / (n - 1);
      const double lon = kTarget.longitude - 0.8 + 1.6 * column / (n - 1);
      const double dy = (lat - kTarget.latitude - hillOffset.latitude) * 111'000;
      const double dx = (lon - kTarget.longitude - hillOffset.longitude) * 77'000;
      const double hill = hillHeight * std::exp(-(dx * dx + dy * dy) / (2 * 1500.0 * 1500.0));
      values.push_back(static_cast<float>(height + hill));
    }
  }
  return ElevationValueGrid(kTarget.latitude - 0.6, kTarget.longitude - 0.8, kTarget.latitude + 0.6,
                            kTarget.longitude + 0.8, n, n, std::move(values));
}

AlignmentSearchRequest sunrise(int month, int day) {
  AlignmentSearchRequest request;
  request.target = kTarget;
  request.date = base::DateTime::utc(2026, month, day, 12);
  request.utcOffsetHours = 1;
  request.targetKind = map::AlignmentTarget::sun;
  request.targetHeight = kSubject;
  request.maxAltitude = 6;
  request.limbFactor = 0;
  request.eyeHeight = kEye;
  request.horizonDistance = 40'000;
  request.rising = true;
  return request;
}

TEST(ElevationValueGrid, InterpolatesInsideAndAnswersNoneOutsideOrAtGaps) {
  const float nan = std::nanf("");
  const ElevationValueGrid grid(0, 0, 1, 1, 3, 2, {0, 10, 20, 30, nan, 40});
  EXPECT_NEAR(grid.elevationAt(0, 0.5).value_or(-1), 5, 1e-9);
  EXPECT_NEAR(grid.elevationAt(0.25, 1).value_or(-1), 20, 1e-9);
  EXPECT_EQ(grid.elevationAt(0.75, 0.5), std::nullopt);  // one corner missing
  EXPECT_EQ(grid.elevationAt(1.5, 0.5), std::nullopt);
  EXPECT_THROW(ElevationValueGrid(0, 0, 1, 1, 2, 2, {0, 1, 2}), std::invalid_argument);
  EXPECT_THROW(ElevationValueGrid(1, 0, 1, 1, 2, 2, {0, 1, 2, 3}), std::invalid_argument);
}

// Every hit must be a real line-up: seen from its spot at its time, the
// engine's Sun and the target's top stand in the same direction.
TEST(AlignmentFinderCore, HitsAgreeWithTheEnginesSunSeenFromTheSpot) {
  const ElevationValueGrid grid = plain(400);
  const std::vector<AlignmentHit> hits = alignmentFinderCore(grid, sunrise(3, 21), {});
  ASSERT_GT(hits.size(), 10u);
  for (const AlignmentHit& hit : hits) {
    const astro::AstroTime time((static_cast<double>(hit.timeMs) - 946'728'000'000.0) / 86'400'000.0);
    const auto [distance, sun] =
        astro::bodyHorizontalAt(astro::Body::Sun, time, hit.spot.latitude, hit.spot.longitude);
    const SightDirection sight = sightDirection(hit.spot, 400 + kEye, kTarget, 400 + kSubject);
    double deltaAz = std::remainder(sun.azimuth - sight.azimuth, 360.0);
    EXPECT_NEAR(deltaAz, 0, kAlignmentHitToleranceDegrees) << hit.timeMs;
    EXPECT_NEAR(sun.altitude, sight.elevation, kAlignmentHitToleranceDegrees) << hit.timeMs;
    EXPECT_NEAR(hit.apparentAltitude, sun.altitude, kAlignmentHitToleranceDegrees);
    EXPECT_LE(hit.apparentAltitude, 6.0);
    EXPECT_NEAR(hit.distance, common::haversineDistanceMeters(hit.spot, kTarget), 0.01 * hit.distance);
  }
}

TEST(AlignmentFinderCore, SunsetAndMoonHitsAlsoLineUp) {
  const ElevationValueGrid grid = plain(0);
  for (const auto& [kind, rising] : {std::pair{AlignmentTarget::sun, false}, std::pair{AlignmentTarget::moon, true},
                                     std::pair{AlignmentTarget::moon, false}}) {
    AlignmentSearchRequest request = sunrise(6, 10);
    request.targetKind = kind;
    request.rising = rising;
    request.limbFactor = -1;  // the disc one radius above the top
    const std::vector<AlignmentHit> hits = alignmentFinderCore(grid, request, {});
    ASSERT_FALSE(hits.empty());
    for (const AlignmentHit& hit : hits) {
      const astro::AstroTime time((static_cast<double>(hit.timeMs) - 946'728'000'000.0) / 86'400'000.0);
      const auto body = kind == AlignmentTarget::sun ? astro::Body::Sun : astro::Body::Moon;
      const auto [distance, seen] = astro::bodyHorizontalAt(body, time, hit.spot.latitude, hit.spot.longitude);
      const SightDirection sight = sightDirection(hit.spot, kEye, kTarget, kSubject);
      EXPECT_NEAR(std::remainder(seen.azimuth - sight.azimuth, 360.0), 0, kAlignmentHitToleranceDegrees);
      // The top sits one disc radius under the disc's centre.
      EXPECT_NEAR(seen.altitude - hit.angularRadius, sight.elevation, kAlignmentHitToleranceDegrees);
    }
  }
}

TEST(AlignmentFinderCore, AHillBehindTheSpotsBringsThemCloser) {
  const AlignmentSearchRequest request = sunrise(3, 21);
  const std::vector<AlignmentHit> flat = alignmentFinderCore(plain(0), request, {});
  ASSERT_FALSE(flat.empty());
  // Spots lie west of the target at an equinox sunrise; a hill 6 km west rises into the sight lines.
  const std::vector<AlignmentHit> hilly = alignmentFinderCore(plain(0, 250, {0, -0.078}), request, {});
  ASSERT_FALSE(hilly.empty());
  double flatFar = 0, hillyFar = 0;
  for (const auto& hit : flat) flatFar = std::max(flatFar, hit.distance);
  for (const auto& hit : hilly) hillyFar = std::max(hillyFar, hit.distance);
  EXPECT_LT(hillyFar, flatFar - 1000);
}

// The hits come from the terrain engine: a hill behind the target raises the
// horizon the body must clear, and a clear view keeps only the hits above it.
TEST(AlignmentFinderCore, AHillBehindTheTargetHidesTheLowestBodiesUnlessAClearViewIsNotRequired) {
  // At an equinox sunrise the Sun stands east; the hill rises 4 km east of the target.
  const ElevationValueGrid grid = plain(0, 800, {0, 0.05});
  AlignmentSearchRequest request = sunrise(3, 21);
  request.requireClearView = false;
  const std::vector<AlignmentHit> all = alignmentFinderCore(grid, request, {});
  ASSERT_FALSE(all.empty());
  const auto hidden = std::count_if(all.begin(), all.end(), [](const AlignmentHit& hit) { return !hit.clearsTerrain; });
  EXPECT_GT(hidden, 0);
  EXPECT_LT(static_cast<std::size_t>(hidden), all.size());
  // The first spots of the morning see the Sun behind the hill; it climbs out.
  EXPECT_FALSE(all.front().clearsTerrain);
  EXPECT_TRUE(all.back().clearsTerrain);
  request.requireClearView = true;
  const std::vector<AlignmentHit> clear = alignmentFinderCore(grid, request, {});
  EXPECT_EQ(clear.size(), all.size() - static_cast<std::size_t>(hidden));
  for (const AlignmentHit& hit : clear) EXPECT_TRUE(hit.clearsTerrain);
}

TEST(AlignmentFinderCore, GivesNothingWithoutTerrainOrForATrack) {
  AlignmentSearchRequest request = sunrise(3, 21);
  request.target = {10, 10};  // off the grid
  EXPECT_TRUE(alignmentFinderCore(plain(0), request, {}).empty());
  request = sunrise(3, 21);
  request.targetKind = map::AlignmentTarget::track;
  EXPECT_TRUE(alignmentFinderCore(plain(0), request, {}).empty());
  // A subject at ground level on a plain is never seen above the horizon.
  request = sunrise(3, 21);
  request.targetHeight = 0;
  EXPECT_TRUE(alignmentFinderCore(plain(0), request, {}).empty());
}

TEST(AlignmentFinderCore, ReportsProgressAndStopsWhenCancelled) {
  std::vector<double> fractions;
  alignmentFinderCore(plain(0), sunrise(3, 21), [&](double f) { fractions.push_back(f); });
  ASSERT_FALSE(fractions.empty());
  EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
  EXPECT_LE(fractions.back(), 1.0);
  int asked = 0;
  EXPECT_THROW(alignmentFinderCore(plain(0), sunrise(3, 21), {}, [&] { return ++asked > 3; }),
               AlignmentCancelledError);
}

TEST(SightDirection, FallsWithDistanceOverTheCurvedEarth) {
  // Two points at equal height 10 km apart: the far one dips by about half the central angle.
  const common::GeoPoint far = common::destinationPoint(kTarget, 10'000, 90);
  const SightDirection direction = sightDirection(kTarget, 0, far, 0);
  EXPECT_NEAR(direction.azimuth, 90, 0.1);
  EXPECT_NEAR(direction.elevation, -0.045, 0.003);
}

}  // namespace
}  // namespace orvane::planning
