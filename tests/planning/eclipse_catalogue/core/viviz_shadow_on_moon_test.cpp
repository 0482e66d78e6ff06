#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "astronomy/engine/horizon.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/core/viviz_shadow_on_moon.h"

namespace orvane::planning {
namespace {

using base::ZonedDateTime;

TEST(VivizShadowBrightness, CoverWeights) {
  struct Case {
    double axisDistance, umbraRadius, penumbraRadius, brightness;
  };
  const Case cases[] = {
      {2.5, 1.3, 2.5, 0.61},    // half inside the penumbra, clear of the umbra
      {2.5, 1.3, 3.5, 0.22},    // just wholly inside the penumbra
      {0.0, 1.3, 3.5, 0.05},    // deep in the umbra: 1 - 0.78 - 0.17, held at 0.05
      {4.6, 1.3, 3.5, 1.0},     // clear of both
      {1.8, 1.3, 3.5, 0.1775},  // a quarter of the diameter in the umbra
  };
  for (const Case& c : cases) {
    const VivizShadowOnMoon shadow{.axisDistance = c.axisDistance,
                                   .penumbraRadius = c.penumbraRadius,
                                   .umbraRadius = c.umbraRadius,
                                   .rotation = 0.0,
                                   .shadowAngle = 90.0};
    EXPECT_NEAR(vivizShadowBrightness(shadow), c.brightness, 1e-12) << c.axisDistance;
  }
  EXPECT_EQ(vivizShadowBrightness(std::nullopt), 1.0);
}

TEST(VivizShadowOnMoon, FromKilometresInMoonRadiiAndNoneOnceTheRimIsOutside) {
  constexpr double r = 1737.4;
  const auto inside = vivizShadowOnMoonOf(2 * r, 0.75 * r, 1.5 * r, 12, 200);
  ASSERT_TRUE(inside);
  EXPECT_DOUBLE_EQ(inside->axisDistance, 2.0);
  EXPECT_DOUBLE_EQ(inside->umbraRadius, 0.75);
  EXPECT_DOUBLE_EQ(inside->penumbraRadius, 1.5);
  EXPECT_DOUBLE_EQ(inside->rotation, 12);
  EXPECT_DOUBLE_EQ(inside->shadowAngle, 200);
  // The rim touching the penumbra counts as outside.
  EXPECT_TRUE(vivizShadowOnMoonOf(2.5 * r - 1, 0.75 * r, 1.5 * r, 0, 0));
  EXPECT_FALSE(vivizShadowOnMoonOf(2.5 * r, 0.75 * r, 1.5 * r, 0, 0));
}

TEST(VivizShadowOnMoon, RotationAndWrapping) {
  const VivizShadowOnMoon shadow{
      .axisDistance = 0.4, .penumbraRadius = 4.5, .umbraRadius = 2.6, .rotation = 12.0, .shadowAngle = 30.0};
  const VivizShadowOnMoon turned = rotatedBy(shadow, 400.0);
  EXPECT_EQ(turned.shadowAngle, 430.0);
  EXPECT_EQ(turned.rotation, 12.0);
  EXPECT_EQ(turned.axisDistance, 0.4);
  EXPECT_EQ(turned.umbraRadius, 2.6);
  EXPECT_EQ(turned.penumbraRadius, 4.5);
  struct Case {
    double x, wrapped;
  };
  for (const Case& c : {Case{0, 0}, Case{179, 179}, Case{180, -180}, Case{-180, -180}, Case{190, -170},
                        Case{-190, 170}, Case{540, -180}, Case{359, -1}, Case{-721, -1}}) {
    EXPECT_DOUBLE_EQ(wrapDegrees180(c.x), c.wrapped) << c.x;
  }
}

// Total lunar eclipse of 2025-03-14 from Denver, the Moon high in the south.
class VivizShadowOnMoonDuringAnEclipse : public ::testing::Test {
 protected:
  static constexpr double kLatitude = 39.74, kLongitude = -104.99;

  std::optional<VivizShadowOnMoon> shadowAt(const ZonedDateTime& t) const {
    const astro::HorizontalCoordinates moon = astro::horizontalCoordinatesAt(
        astro::Body::Moon, astro::toAstroTime(t), {kLatitude, kLongitude, 0.0});
    return vivizShadowOnMoonAt(t, moon.altitude, moon.azimuth, kLatitude, kLongitude);
  }
  ZonedDateTime minutesFromPeak(double minutes) const {
    return ZonedDateTime::fromMillisecondsSinceEpoch(peak_.millisecondsSinceEpoch() +
                                                     static_cast<std::int64_t>(minutes * 60000.0));
  }

  ZonedDateTime peak_ = ZonedDateTime::utc(2025, 3, 14, 6, 58, 43);
  LunarSemiDurations semi_ = lunarSemiDurations(peak_);
};

TEST_F(VivizShadowOnMoonDuringAnEclipse, TheShadowComesAndGoesAtTheOuterContacts) {
  EXPECT_FALSE(shadowAt(minutesFromPeak(-semi_.penumbral - 1.0)));
  EXPECT_TRUE(shadowAt(minutesFromPeak(-semi_.penumbral + 1.0)));
  EXPECT_TRUE(shadowAt(minutesFromPeak(semi_.penumbral - 1.0)));
  EXPECT_FALSE(shadowAt(minutesFromPeak(semi_.penumbral + 1.0)));
  EXPECT_FALSE(shadowAt(ZonedDateTime::utc(2025, 3, 1)));
}

TEST_F(VivizShadowOnMoonDuringAnEclipse, TotalityDarkensTheMoon) {
  const std::optional<VivizShadowOnMoon> shadow = shadowAt(peak_);
  ASSERT_TRUE(shadow);
  // Umbral magnitude 1.178: the far limb lies 0.356 radii inside the umbra.
  EXPECT_NEAR(shadow->umbraRadius + 1.0 - shadow->axisDistance, 2.0 * 1.178, 0.03);
  EXPECT_GT(shadow->penumbraRadius, shadow->umbraRadius);
  EXPECT_EQ(vivizShadowBrightness(shadow), 0.05);
  EXPECT_GE(shadow->shadowAngle, 0.0);
  EXPECT_LT(shadow->shadowAngle, 360.0);
}

// The Moon enters the shadow with its eastern limb and leaves it westwards:
// for a Moon in the southern sky east is towards lower azimuth (angles past
// 180), west towards higher azimuth (below 180).
TEST_F(VivizShadowOnMoonDuringAnEclipse, TheShadowLiesEastAtTheStartAndWestAtTheEnd) {
  const std::optional<VivizShadowOnMoon> start = shadowAt(minutesFromPeak(-semi_.partial));
  const std::optional<VivizShadowOnMoon> end = shadowAt(minutesFromPeak(semi_.partial));
  ASSERT_TRUE(start && end);
  EXPECT_GT(start->shadowAngle, 180.0);
  EXPECT_LT(start->shadowAngle, 360.0);
  EXPECT_GT(end->shadowAngle, 0.0);
  EXPECT_LT(end->shadowAngle, 180.0);
}

}  // namespace
}  // namespace orvane::planning
