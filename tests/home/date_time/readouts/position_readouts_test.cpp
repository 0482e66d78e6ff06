/*
 * Checks the functions behind the position readouts: the texts for angles and the Moon, and the
 * choice of left slot, row layout and chart body. The choices depend on their arguments alone,
 * while the angle texts also follow the global ephemeris settings. The fixture resets those before
 * and after each test, so digits set in one do not reach the next.
 */
#include "home/date_time/readouts/position_readouts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/settings/ephemeris_settings.h"

namespace orvane::home {
namespace {

class PositionReadoutsTest : public ::testing::Test {
 protected:
  void SetUp() override { common::EphemerisSettings::instance().resetForTesting(); }
  void TearDown() override { common::EphemerisSettings::instance().resetForTesting(); }
};

TEST_F(PositionReadoutsTest, ReadoutTextsCarryTheSignAndTheAngleDigits) {
  common::setEphemerisSetting("angleDigits", 1);
  struct Case {
    double altitude, azimuth;
    std::string text;
  };
  // Negative zero must print with a plus, and the minus is U+2212, not a hyphen. Rounding comes
  // last: 359.96 becomes 360.0 and is not wrapped to 0.0.
  const Case cases[] = {
      {12.3, 245.0, "\u2220 +12.3\u00B0, 245.0\u00B0"},
      {-0.0, 0, "\u2220 +0.0\u00B0, 0.0\u00B0"},
      {-20.04, 359.96, "\u2220 \u221220.0\u00B0, 360.0\u00B0"},
  };
  for (const Case& c : cases) EXPECT_EQ(readoutText(c.altitude, c.azimuth), c.text);
  common::setEphemerisSetting("angleDigits", 0);
  EXPECT_EQ(signedAltitudeText(-5.4), "\u22125");
}

TEST_F(PositionReadoutsTest, GeometricAltitudesDropTheRefraction) {
  common::setEphemerisSetting("angleDigits", 2);
  const std::string apparent = signedAltitudeText(-0.5);
  EXPECT_DOUBLE_EQ(displayAltitude(-0.5), -0.5);
  common::setEphemerisSetting("geometricAltitude", 1);
  EXPECT_LT(displayAltitude(-0.5), -0.5);
  EXPECT_NE(signedAltitudeText(-0.5), apparent);
  // rfind with position 0 can match only at the start, so this tests for a leading minus.
  EXPECT_EQ(signedAltitudeText(-0.5).rfind("\u2212", 0), 0u);
}

// The locale decides the decimal sign and the space before the percent sign; NaN stands for an
// unknown share and gives dashes without a percent sign.
TEST_F(PositionReadoutsTest, MoonLabelShowsOneDecimalPercentOrDashes) {
  EXPECT_EQ(moonReadoutLabel("Full Moon", 99.84, "en_US"), "Full Moon 99.8%");
  EXPECT_EQ(moonReadoutLabel("Neumond", 3.3, "de"), "Neumond 3,3\u00A0%");
  EXPECT_EQ(moonReadoutLabel("New Moon", std::nan(""), "en_US"), "New Moon --");
}

TEST_F(PositionReadoutsTest, LeftSlotFollowsTheChoiceOrTheNight) {
  struct Case {
    NightSky sky;
    std::string leftSlot;
    bool core;
  };
  // With no choice stored, the core needs both a dark sky and a place above the horizon. A stored
  // choice overrides that, except that kNoCoreAltitude refuses even "core".
  const Case cases[] = {
      {{-20, 15, -18}, "", true},
      {{-20, 15, -18}, "sun", false},
      {{10, 15, -18}, "", false},
      {{10, 15, -18}, "core", true},
      {{-20, -5, -18}, "", false},
      {{-20, kNoCoreAltitude, -18}, "core", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(showsCoreInLeftSlot(c.sky, c.leftSlot), c.core) << c.sky.sunAltitude << " " << c.leftSlot;
  }
}

// The limits equal 4 x 130 = 520 and 3 x 120 = 360 with the core, and 3 x 130 = 390 without it.
// Each limit belongs to the roomier layout, and without the core there is no medium step.
TEST_F(PositionReadoutsTest, RowLayoutByWidth) {
  struct Case {
    double width;
    bool hasCore;
    ReadoutRowLayout layout;
  };
  // Positions need 120 px, the Moon label 130 px.
  const Case cases[] = {
      {520, true, ReadoutRowLayout::wide},    {519, true, ReadoutRowLayout::medium},
      {360, true, ReadoutRowLayout::medium},  {359, true, ReadoutRowLayout::narrow},
      {390, false, ReadoutRowLayout::wide},   {389, false, ReadoutRowLayout::narrow},
  };
  for (const Case& c : cases) EXPECT_EQ(readoutRowLayout(c.width, 120, 130, c.hasCore), c.layout) << c.width;
}

// The flag lets the target win at night, but a Sun at 30 degrees overrides it. Without a target, a
// core below the horizon leaves the Sun.
TEST_F(PositionReadoutsTest, ChartAimsAtTheBodyOfInterest) {
  const NightSky night{-25, 20, -18};
  const NightSky day{30, 20, -18};
  const NightSky moonlessCoreDown{-25, -10, -18};
  EXPECT_EQ(chartAimBody(night, true), ChartAimBody::target);
  EXPECT_EQ(chartAimBody(night, false), ChartAimBody::core);
  EXPECT_EQ(chartAimBody(day, true), ChartAimBody::sun);
  EXPECT_EQ(chartAimBody(moonlessCoreDown, false), ChartAimBody::sun);
  EXPECT_EQ(chartAimBody(moonlessCoreDown, true), ChartAimBody::target);
}

}  // namespace
}  // namespace orvane::home
