#include "aerospace/satellites/core/body_disk.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::aerospace {
namespace {

TEST(BodyDisk, TheSunsDiscFromAPlace) {
  // Near local noon at the June solstice at 45° N the Sun stands about 68.4° high.
  const auto t = base::DateTime::utc(2024, 6, 20, 12, 2);
  const BodyDisk disk = bodyDiskPosition(observerAt(45, 0), TransitTarget::sun, t);
  EXPECT_NEAR(disk.altitudeDeg, 68.4, 0.3);
  EXPECT_NEAR(disk.azimuthDeg, 180, 2);
  // 1.016 AU from the Sun in June: asin(0.00465 / 1.016).
  EXPECT_NEAR(disk.radiusDeg, 0.2623, 0.001);
  const BodySkyPosition sky = bodySkyPositionAt(TransitTarget::sun, t, 45, 0);
  EXPECT_EQ(sky.azimuthDeg, disk.azimuthDeg);
  EXPECT_EQ(sky.altitudeDeg, disk.altitudeDeg);
  EXPECT_NEAR(std::asin(radiusAu(TransitTarget::sun) / sky.distanceAu) * 180 / M_PI, disk.radiusDeg, 1e-12);
  // Near one astronomical unit (early April) the radius is about 0.267.
  EXPECT_NEAR(bodyDiskPosition(observerAt(0, 0), TransitTarget::sun, base::DateTime::utc(2024, 4, 3)).radiusDeg, 0.267,
              0.001);
  // The Moon's distance is topocentric: nearer overhead than on the horizon.
  const auto e = bodyTopocentricEquatorial(observerAt(45, 0), TransitTarget::moon, t);
  EXPECT_GT(e.dist, 0.0023);
  EXPECT_LT(e.dist, 0.0028);
}

TEST(BodyDisk, OneCacheEntryPerMillisecondAndTargetThirtyTwoKept) {
  BodyVectorCache cache;
  const std::int64_t t0 = base::DateTime::utc(2024, 6, 20, 12).millisecondsSinceEpoch();
  const astro::AstroVector first = cache.lookup(t0, TransitTarget::sun);
  EXPECT_EQ(cache.lookup(t0, TransitTarget::sun).x, first.x);
  cache.lookup(t0, TransitTarget::moon);  // another target: its own entry
  EXPECT_EQ(cache.size(), 2u);
  for (int i = 1; i <= 30; ++i) cache.lookup(t0 + i, TransitTarget::sun);
  EXPECT_EQ(cache.size(), 32u);
  EXPECT_TRUE(cache.contains(t0, TransitTarget::sun));
  cache.lookup(t0 + 31, TransitTarget::sun);  // the 33rd key drops the first inserted
  EXPECT_EQ(cache.size(), 32u);
  EXPECT_FALSE(cache.contains(t0, TransitTarget::sun));
  EXPECT_TRUE(cache.contains(t0, TransitTarget::moon));

  // Instants within one whole millisecond share the thread's entry.
  BodyVectorCache& shared = bodyVectorCache();
  const auto a = base::DateTime::fromMicrosecondsSinceEpoch(t0 * 1000 + 100, true);
  const auto b = base::DateTime::fromMicrosecondsSinceEpoch(t0 * 1000 + 900, true);
  bodyDiskPosition(observerAt(10, 20), TransitTarget::mars, a);
  const std::size_t size = shared.size();
  const BodyDisk da = bodyDiskPosition(observerAt(10, 20), TransitTarget::mars, a);
  const BodyDisk db = bodyDiskPosition(observerAt(10, 20), TransitTarget::mars, b);
  EXPECT_EQ(shared.size(), size);
  EXPECT_EQ(da.azimuthDeg, db.azimuthDeg);
  EXPECT_TRUE(shared.contains(t0, TransitTarget::mars));
}

}  // namespace
}  // namespace orvane::aerospace
