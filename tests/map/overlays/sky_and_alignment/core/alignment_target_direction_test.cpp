/*
 * Fixes how a target choice, an observer and an instant give an azimuth, an altitude and an
 * angular radius in degrees, with Munich at the 2026 solstice as the scene. The Sun and the Moon
 * have a disc, while catalogue objects are points of radius 0. A track, or a sky choice without an
 * entry, throws instead of giving a direction. Civil times first pass through the choice's UTC
 * offset, so the date-time overload must agree with the one taking milliseconds.
 */
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

// 2026-06-21 10:00 UTC; the Sun culminates at Munich (11.6 E) at about 11:15 UTC.
constexpr std::int64_t kMiddayMs = 1'782'036'000'000;
const common::GeoPoint kMunich{48.14, 11.58};

TEST(AlignmentTargetDirectionTest, TheMidsummerSunStandsHighInTheSouthWithItsDisc) {
  // The 4,500,000 ms are 75 minutes, moving 10:00 UTC to 11:15, when the Sun culminates.
  const TargetDirection sun = targetDirectionAt({AlignmentTarget::sun, 2, {}}, kMunich, kMiddayMs + 4'500'000);
  EXPECT_NEAR(sun.altitude, 65.3, 1.0);  // 90 - 48.14 + 23.44
  // At this height the azimuth turns by about half a degree a minute, so 8 degrees cover roughly a
  // quarter of an hour around culmination.
  EXPECT_NEAR(sun.azimuth, 180, 8);
  EXPECT_NEAR(sun.angularRadius, 0.262, 0.005);
  const TargetDirection moon = targetDirectionAt({AlignmentTarget::moon, 2, {}}, kMunich, kMiddayMs);
  EXPECT_GT(moon.angularRadius, 0.24);
  EXPECT_LT(moon.angularRadius, 0.28);
}

TEST(AlignmentTargetDirectionTest, FixedObjectsKeepTheirDeclinationAtTheMeridian) {
  // Polaris stands at about the observer's latitude, due north.
  const SkyObjectEntry polaris{AlignmentSkyObjectKind::star, "Polaris", 2.53, 89.26, 1.98};
  // Polaris lies 90 - 89.26 = 0.74 degrees from the pole, so its altitude stays within that
  // distance of the latitude 48.14 at any hour.
  const TargetDirection north = targetDirectionAt({AlignmentTarget::sky, 2, polaris}, kMunich, kMiddayMs);
  EXPECT_NEAR(north.altitude, 48.14, 1.2);
  EXPECT_EQ(north.angularRadius, 0);
  // Azimuth wraps at north, so 359 and 1 are both close to it and one plain comparison would not
  // do.
  const bool nearNorth = north.azimuth < 3 || north.azimuth > 357;
  EXPECT_TRUE(nearNorth) << north.azimuth;
}

TEST(AlignmentTargetDirectionTest, TracksAndMissingObjectsHaveNoDirection) {
  EXPECT_THROW(targetDirectionAt({AlignmentTarget::track, 0, {}}, kMunich, kMiddayMs), UnsupportedTargetError);
  EXPECT_THROW(targetDirectionAt({AlignmentTarget::sky, 0, {}}, kMunich, kMiddayMs), UnsupportedTargetError);
  // A name that is none of the planets lies below every horizon; Pluto is one of them.
  const SkyObjectEntry vulcan{AlignmentSkyObjectKind::planet, "Vulcan", 0, 0, {}};
  const TargetDirection nowhere = targetDirectionAt({AlignmentTarget::sky, 0, vulcan}, kMunich, kMiddayMs);
  EXPECT_EQ(nowhere.azimuth, 0);
  EXPECT_EQ(nowhere.altitude, -90);
  EXPECT_EQ(nowhere.angularRadius, 0);
  for (const char* name : {"Jupiter", "Pluto"}) {
    const SkyObjectEntry planet{AlignmentSkyObjectKind::planet, name, 0, 0, {}};
    const TargetDirection found = targetDirectionAt({AlignmentTarget::sky, 0, planet}, kMunich, kMiddayMs);
    EXPECT_GT(found.altitude, -90) << name;
    EXPECT_EQ(found.angularRadius, 0) << name;
  }
}

TEST(AlignmentTargetDirectionTest, CivilTimesBecomeInstantsByTheChoicesOffset) {
  const base::DateTime civil = base::DateTime::utc(2026, 6, 21, 15, 30, 0);
  const std::int64_t asUtc = civil.millisecondsSinceEpoch();
  // 5.5 hours are 19,800,000 ms, so civil 15:30 is 10:00 UTC; a western offset is negative and
  // moves the instant later, here to 01:00 the next day.
  EXPECT_EQ(targetInstantUtc({AlignmentTarget::sun, 5.5, {}}, civil), asUtc - 19'800'000);
  EXPECT_EQ(targetInstantUtc({AlignmentTarget::sun, -9.5, {}}, civil), asUtc + 34'200'000);
  // The calendar fields count, not the zone the date-time was made in.
  const base::DateTime local = base::DateTime::local(2026, 6, 21, 15, 30, 0);
  EXPECT_EQ(targetInstantUtc({AlignmentTarget::sun, 0, {}}, local), asUtc);
  const base::DateTime lastMillisecond = base::DateTime::utc(2026, 6, 21, 23, 59, 59, 999);
  EXPECT_EQ(targetInstantUtc({AlignmentTarget::sun, 0, {}}, lastMillisecond) % 1000, 999);

  // Midday at Munich in its summer offset of 2 hours is the same sky as the instant.
  const AlignmentTargetChoice sun{AlignmentTarget::sun, 2, {}};
  // 13:15 less the 2 hours is 11:15 UTC, the instant used below.
  const TargetDirection byCivil = targetDirectionAt(sun, kMunich, base::DateTime::utc(2026, 6, 21, 13, 15, 0));
  const TargetDirection byInstant = targetDirectionAt(sun, kMunich, kMiddayMs + 4'500'000);
  EXPECT_DOUBLE_EQ(byCivil.altitude, byInstant.altitude);
  EXPECT_DOUBLE_EQ(byCivil.azimuth, byInstant.azimuth);
}

TEST(AlignmentTargetDirectionTest, EntriesDifferingOnlyInMagnitudeAreEqual) {
  const SkyObjectEntry a{AlignmentSkyObjectKind::star, "Vega", 18.6, 38.8, 0.03};
  const SkyObjectEntry b{AlignmentSkyObjectKind::star, "Vega", 18.6, 38.8, {}};
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace orvane::map
