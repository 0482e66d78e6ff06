#include "common/sky/sky_appearance.h"

#include <gtest/gtest.h>

#include "common/settings/settings_test_support.h"

namespace orvane::common {
namespace {

using base::DateTime;

LookAngles sunAt(double azimuth, double altitude) { return LookAngles{azimuth, altitude, 0, 0}; }

TEST(SkyAppearance, TheRainbowStandsOppositeTheSunWhileItIsLow) {
  const std::optional<SkyTargetMarker> bow = rainbowMarker(sunAt(250, 10));
  ASSERT_TRUE(bow);
  EXPECT_EQ(bow->id, "rainbow");
  EXPECT_EQ(bow->label, "Rainbow");
  EXPECT_DOUBLE_EQ(bow->azimuth, 70);
  EXPECT_DOUBLE_EQ(bow->altitude, 32);
  EXPECT_EQ(bow->color, ArgbColor{0xFFFF8A3D});
  EXPECT_TRUE(bow->tags.empty());
  for (const double altitude : {42.0, -1.0, 0.0}) EXPECT_FALSE(rainbowMarker(sunAt(250, altitude))) << altitude;
}

TEST(SkyAppearance, TheSundogOnTheSideOfTheFocus) {
  const std::optional<SkyTargetMarker> right = sundogMarker(sunAt(100, 60));
  ASSERT_TRUE(right);
  EXPECT_NEAR(right->azimuth, 144, 1e-9);
  EXPECT_DOUBLE_EQ(right->altitude, 60);
  EXPECT_EQ(right->color, ArgbColor{0xFFFFD36A});
  const std::optional<SkyTargetMarker> left = sundogMarker(sunAt(100, 60), SkyDirection{60, 60});
  ASSERT_TRUE(left);
  EXPECT_NEAR(left->azimuth, 56, 1e-9);
  EXPECT_FALSE(sundogMarker(sunAt(100, 61)));
  EXPECT_FALSE(sundogMarker(sunAt(100, 0)));
  // Wrapping round north.
  EXPECT_NEAR(sundogMarker(sunAt(350, 0.5))->azimuth, 12.000836, 1e-5);
}

TEST(SkyAppearance, StarColoursFollowTheColourIndex) {
  struct Case {
    double index;
    std::uint32_t argb;
  };
  const Case cases[] = {
      {0.65, 0xFFFFF2E7},  // a Sun-like star: 255, 242, 231
      {-0.4, 0xFFA8C5FF},  // about 21,700 K: 168, 197, 255
      {2.0, 0xFFFFB779},  // about 3,170 K: 255, 183, 121
  };
  for (const Case& c : cases) EXPECT_EQ(starColorFromBV(c.index).value, c.argb) << c.index;
  EXPECT_EQ(starColorFromBV(2.5), starColorFromBV(2.0)) << "clamped";
}

class HourOfDayTest : public testing::FreshSettingsTest {};

TEST_F(HourOfDayTest, TheHourLabelFollowsTheClockAndTheLanguage) {
  const DateTime fivePm = DateTime::utc(2024, 3, 10, 17, 20);
  EXPECT_EQ(formatHourOfDay(FormatContext{"en_US", false}, fivePm), "5PM");
  EXPECT_EQ(formatHourOfDay(FormatContext{"ja_JP", false}, fivePm), "午後5");
  EXPECT_EQ(formatHourOfDay(FormatContext{"en_US", true}, fivePm), "17");
}

TEST(SkyAppearance, CivilFieldsAtAnOffsetGiveTheUtcInstant) {
  EXPECT_EQ(utcFromLocalFields(2024, 3, 10, 6, 30, 0, 15.25, 5.5).toIso8601String(),
            "2024-03-10T01:00:15.250Z");
  EXPECT_EQ(utcFromLocalFields(2024, 3, 10, 6, 30, 5, 15.25, 0.5).toIso8601String(),
            "2024-03-10T01:00:15.250Z");
  EXPECT_EQ(utcFromLocalFields(2024, 12, 31, 23, 59, 0, 59.9999999, 0).toIso8601String(),
            "2025-01-01T00:00:00.000Z")
      << "a fraction that rounds to a whole second carries";
}

}  // namespace
}  // namespace orvane::common
