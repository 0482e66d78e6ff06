#include "planning/alignment/core/alignment_line_up_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/geo/geodesy.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"
#include "planning/alignment/core/alignment_finder_core.h"

namespace orvane::planning {
namespace {

constexpr common::GeoPoint kTarget{46.0, 8.0};

map::AlignmentSearchRequest sunriseOverAPlain() {
  map::AlignmentSearchRequest request;
  request.target = kTarget;
  request.date = base::DateTime::utc(2026, 3, 21, 12);
  request.utcOffsetHours = 1;
  request.targetKind = map::AlignmentTarget::sun;
  request.targetHeight = 300;
  request.maxAltitude = 6;
  request.eyeHeight = 1.6;
  request.horizonDistance = 40'000;
  request.rising = true;
  return request;
}

ElevationSampler plainAt(double height) {
  return [height](double, double) -> std::optional<double> { return height; };
}

// The search of the line-up Part over the solver: every hit is a spot from
// which the Sun, seen there, stands over the target's top, within the
// request's reach and at its eye height.
TEST(AlignmentLineUpSolver, TheSearchFindsSpotsWhereTheSunStandsOverTheTop) {
  const map::AlignmentSearchRequest request = sunriseOverAPlain();
  const map::AlignmentLineUpSolver solver = alignmentLineUpSolver(plainAt(200), 200.0);
  std::vector<double> fractions;
  const std::vector<map::AlignmentHit> hits =
      map::runAlignmentSearch(solver, request, [&](double f) { fractions.push_back(f); });
  ASSERT_GT(hits.size(), 10u);
  EXPECT_FALSE(fractions.empty());
  for (const map::AlignmentHit& hit : hits) {
    const map::AlignmentTargetChoice sun{map::AlignmentTarget::sun, 1, {}};
    const map::TargetDirection seen = map::targetDirectionAt(sun, hit.spot, hit.timeMs);
    const SightDirection sight = sightDirection(hit.spot, 200 + request.eyeHeight, kTarget, 200 + request.targetHeight);
    EXPECT_NEAR(std::remainder(seen.azimuth - sight.azimuth, 360.0), 0, kAlignmentHitToleranceDegrees);
    EXPECT_NEAR(seen.altitude, sight.elevation, kAlignmentHitToleranceDegrees);
    EXPECT_NEAR(hit.apparentAltitude, seen.altitude, 1e-9);
    EXPECT_LE(hit.distance, request.horizonDistance);
    EXPECT_TRUE(hit.clearsTerrain);
    // Only the Earth's curve hides the target's foot from far spots.
    EXPECT_GT(hit.visibleFraction, 0.5);
    EXPECT_LE(hit.visibleFraction, 1.0);
  }
}

TEST(AlignmentLineUpSolver, TheRequestsEyeHeightAndReachSteerTheSolver) {
  map::AlignmentSearchRequest request = sunriseOverAPlain();
  const map::AlignmentLineUpSolver solver = alignmentLineUpSolver(plainAt(0));
  const map::AlignmentTargetChoice sun{map::AlignmentTarget::sun, 1, {}};
  const std::int64_t at = base::DateTime::utc(2026, 3, 21, 6, 0).millisecondsSinceEpoch();
  const map::TargetDirection direction = map::targetDirectionAt(sun, kTarget, at);
  ASSERT_GT(direction.altitude, 1);
  const auto low = solver.lineUpHit(request, sun, direction, at);
  ASSERT_TRUE(low);
  // A higher eye meets the falling line sooner.
  request.eyeHeight = 50;
  const auto high = solver.lineUpHit(request, sun, direction, at);
  ASSERT_TRUE(high);
  EXPECT_LT(high->distance, low->distance - 500);
  // A reach short of the spot gives none.
  request.eyeHeight = 1.6;
  request.horizonDistance = low->distance / 2;
  EXPECT_FALSE(solver.lineUpHit(request, sun, direction, at));
}

}  // namespace
}  // namespace orvane::planning
