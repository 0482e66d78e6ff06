/*
 * Checks the scene around the framing figure: the light condition from the Sun's altitude, the
 * colours of each condition, the view angle while the camera moves, and the glow and motion lines.
 * The condition picks the colours and also affects the glow, which depends on the end angle of the
 * move as well. Tables of cases cover both sides of the limits.
 */
#include "planning/exposure/painters/core/framing_scene_geometry.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(FramingSceneGeometry, LightConditionFromTheSunsAltitudeOnBothSidesOfEachLimit) {
  const struct {
    double altitude;
    LightCondition light;
  } cases[] = {{-6.01, LightCondition::night},     {-6, LightCondition::blueHour},   {-0.01, LightCondition::blueHour},
               {0, LightCondition::goldenHour},    {7.99, LightCondition::goldenHour}, {8, LightCondition::lowSun},
               {19.99, LightCondition::lowSun},    {20, LightCondition::midSun},     {49.99, LightCondition::midSun},
               {50, LightCondition::highSun}};
  // Each lower limit belongs to the brighter condition: exactly −6 is already blue hour and
  // exactly 8 already low sun.
  for (const auto& c : cases) EXPECT_EQ(lightConditionForSunAltitude(c.altitude), c.light) << c.altitude;
}

TEST(FramingSceneGeometry, TheColourTableWhole) {
  const struct {
    LightCondition light;
    std::uint32_t sky, horizon, glow;
  } rows[] = {{LightCondition::night, 0x0A0F1E, 0x0F1830, 0x3A5A8A},
              {LightCondition::blueHour, 0x1A2A4A, 0x3A4A6A, 0x6B9FD4},
              {LightCondition::goldenHour, 0x2A1A0A, 0xFF8C20, 0xFFB347},
              {LightCondition::lowSun, 0x1E1408, 0xE06010, 0xFF8C00},
              {LightCondition::midSun, 0x1A2A3A, 0x4A7AA0, 0xFFFFAA},
              {LightCondition::highSun, 0x1A2A3A, 0x5A8FB0, 0xFFFFAA}};
  for (const auto& r : rows) {
    const LightColours c = lightColoursOf(r.light);
    EXPECT_EQ(c.skyTop, r.sky) << static_cast<int>(r.light);
    EXPECT_EQ(c.horizon, r.horizon) << static_cast<int>(r.light);
    EXPECT_EQ(c.light, r.glow) << static_cast<int>(r.light);
  }
}

TEST(FramingSceneGeometry, ViewAnglesTakeTheShortestTurn) {
  // From 350 to 10 the short way is +20, so halfway is 360, which wraps to 0.
  EXPECT_DOUBLE_EQ(positionViewAngle(350, 10, 0.5), 0) << "through 0, +20";
  EXPECT_DOUBLE_EQ(positionViewAngle(350, 10, 1), 10);
  // Both ways are equally long here, and the tie goes downwards: 10 − 90 = −80, wrapped to 280.
  EXPECT_DOUBLE_EQ(positionViewAngle(10, 190, 0.5), 280) << "a half turn goes −180";
  EXPECT_DOUBLE_EQ(positionViewAngle(-30, 30, 0), 330);
  // An orbit adds a full turn over the progress: 90 + 0.75 × 360 = 360, wrapped to 0.
  EXPECT_DOUBLE_EQ(orbitViewAngle(90, 0.75), 0);
  EXPECT_DOUBLE_EQ(wrapDegrees(-90), 270);
  EXPECT_DOUBLE_EQ(wrapDegrees(720), 0);
}

TEST(FramingSceneGeometry, GlowByTheEndAngle) {
  const struct {
    double end;
    LightCondition light;
    bool shown;
    double x, y, radius, alpha;
  } cases[] = {
      {180, LightCondition::midSun, true, 100, 120, 110, 0.55},   {90, LightCondition::midSun, true, 170, 120, 70, 0.25},
      {270, LightCondition::midSun, true, 30, 120, 70, 0.25},     {120, LightCondition::midSun, true, 100, 120, 70, 0.25},
      {240, LightCondition::midSun, true, 100, 120, 70, 0.25},    {0, LightCondition::goldenHour, true, 100, 136, 70, 0.25},
      {-180, LightCondition::blueHour, true, 100, 120, 110, 0.55}, {180, LightCondition::night, false, 0, 0, 0, 0},
  };
  // An end angle of 180 gives the large, strong glow, and −180 must match it. 90 and 270 move a
  // smaller one to the right and left, while 120 and 240 keep it centred. Golden hour sits lower,
  // at 136 instead of 120, and night has none.
  for (const auto& c : cases) {
    const FramingGlow g = framingGlow(200, 200, c.end, c.light);
    EXPECT_EQ(g.shown, c.shown) << c.end;
    // Position, size and strength mean nothing for a hidden glow, so they are not compared.
    if (!c.shown) continue;
    EXPECT_DOUBLE_EQ(g.x, c.x) << c.end;
    EXPECT_DOUBLE_EQ(g.y, c.y) << c.end;
    EXPECT_DOUBLE_EQ(g.radius, c.radius) << c.end;
    EXPECT_DOUBLE_EQ(g.alpha, c.alpha) << c.end;
  }
  // The line grows with the second argument, from 7.2 at 0 to 24 at 1.
  EXPECT_DOUBLE_EQ(motionLineLength(200, 0), 0.036 * 200);
  EXPECT_DOUBLE_EQ(motionLineLength(200, 1), 0.12 * 200);
}

}  // namespace
}  // namespace orvane::planning
