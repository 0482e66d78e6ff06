/*
 * Checks how the Sun's altitude and azimuth become the portrait guide's light phase, label,
 * colour, compass point and position line. The functions under test take plain values, so each
 * test is a table or a few direct calls with no fixture. The tables concentrate on the edges,
 * where a changed comparison or rounding would show first.
 */
#include "planning/portrait/core/portrait_light_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

TEST(PortraitLightPhase, EachBoundaryBelongsToThePhaseAboveIt) {
  struct Case {
    double altitude;
    LightCondition phase;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Values just below and exactly on -6, 0, 8, 20 and 50 pin each lower limit as inclusive: 7.9999
  // is goldenHour and 8.0 is lowSun. NaN compares false with every limit and is expected to end in
  // highSun.
  const Case cases[] = {
      {-90, LightCondition::night},        {-6.0001, LightCondition::night},  {-6.0, LightCondition::blueHour},
      {-0.0001, LightCondition::blueHour}, {0.0, LightCondition::goldenHour}, {7.9999, LightCondition::goldenHour},
      {8.0, LightCondition::lowSun},       {19.9999, LightCondition::lowSun}, {20.0, LightCondition::midSun},
      {49.9999, LightCondition::midSun},   {50.0, LightCondition::highSun},   {90, LightCondition::highSun},
      {nan, LightCondition::highSun},
  };
  for (const Case& c : cases) EXPECT_EQ(lightConditionForSunAltitude(c.altitude), c.phase) << c.altitude;
}

TEST(PortraitLightPhase, EachPhaseHasItsLabelAndColour) {
  struct Case {
    LightCondition phase;
    const char* label;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {LightCondition::night, "太阳已落山", 0x8BA6CC},     // 139, 166, 204
      {LightCondition::blueHour, "蓝调时分", 0x6B9FD4},    // 107, 159, 212
      {LightCondition::goldenHour, "黄金时刻", 0xFFB347},  // 255, 179, 71
      {LightCondition::lowSun, "低角度阳光", 0xFF8C00},    // 255, 140, 0
      {LightCondition::midSun, "正午日照", 0xFFD700},      // 255, 215, 0
      {LightCondition::highSun, "强烈顶光", 0xFFA040},     // 255, 160, 64
  };
  for (const Case& c : cases) {
    const PortraitPhaseLook look = portraitPhaseLook(c.phase);
    EXPECT_EQ(look.label, c.label);
    EXPECT_EQ(look.colour, c.colour) << c.label;
  }
}

TEST(PortraitLightPhase, TheCompassPointWrapsBothWays) {
  struct Case {
    double azimuth;
    const char* point;
  };
  // Each point covers 45° and includes its lower edge, so 22.5 is already north-east and 337.5 is
  // north. Other turns are wrapped first: -30 becomes 330, and -405 becomes 315, both north-west.
  const Case cases[] = {
      {0, "北"},       {22.4, "北"},  {22.5, "东北"},  {90, "东"},     {135, "东南"}, {180, "南"},
      {225, "西南"},   {270, "西"},   {337.4, "西北"}, {337.5, "北"},  {359.9, "北"}, {-30, "西北"},
      {-22.6, "西北"}, {-22.5, "北"}, {720, "北"},     {-405, "西北"},
  };
  for (const Case& c : cases) EXPECT_EQ(portraitCompassPoint(c.azimuth), c.point) << c.azimuth;
}

TEST(PortraitLightPhase, ThePositionTextGivesTheAltitudeWithOneDecimal) {
  EXPECT_EQ(portraitSunPositionText(180, 45), "太阳 南 · 仰角 45.0°");
  // -3.25 lies exactly between two decimals and comes out as -3.2, not -3.3. 300° falls in the
  // north-west sector, which runs from 292.5 to 337.5.
  EXPECT_EQ(portraitSunPositionText(300, -3.25), "太阳 西北 · 仰角 -3.2°");
  EXPECT_EQ(portraitSunPositionText(95, 7.96), "太阳 东 · 仰角 8.0°");
}

}  // namespace
}  // namespace orvane::planning
