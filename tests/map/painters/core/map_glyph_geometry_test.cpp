// The pictures of the camera pin, the horizon grid and the map glyphs:
// their geometry and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "map/painters/core/camera_direction_geometry.h"
#include "map/painters/core/dash_pattern.h"
#include "map/painters/core/horizon_dome_grid_geometry.h"
#include "map/painters/core/map_glyph_colours.h"
#include "map/painters/core/sky_direction.h"

namespace orvane::map {
namespace {

TEST(DashPieces, CutTheLastDashAtTheEnd) {
  // Dashes are 10 long with gaps of 7, so they start 17 apart: here 0 to 10 and 17 to 27, the
  // latter cut to 25.
  const auto dashes = dashPieces({0, 0}, {25, 0});
  ASSERT_EQ(dashes.size(), 2u);
  EXPECT_DOUBLE_EQ(dashes[0].to.x - dashes[0].from.x, 10);
  EXPECT_DOUBLE_EQ(dashes[1].from.x, 17);
  EXPECT_DOUBLE_EQ(dashes[1].to.x, 25);  // 8 long
  EXPECT_TRUE(dashPieces({3, 3}, {3, 3}).empty());
  // Along any direction, dashes keep their length.
  const auto slanted = dashPieces({0, 0}, {30, 40});  // 50 long
  // The dashes run 0 to 10, 17 to 27 and 34 to 44; a fourth would start at 51, past the end. The
  // direction is (0.6, 0.8), so the last one ends at x = 44 × 0.6 = 26.4.
  ASSERT_EQ(slanted.size(), 3u);
  EXPECT_NEAR(lengthOf(slanted[2].to - slanted[2].from), 10, 1e-9);
  EXPECT_NEAR(slanted[2].to.x, 44 * 0.6, 1e-9);
}

TEST(CameraArrowGeometry, OpensFortyFourDegreesAroundTheDirection) {
  const auto up = cameraArrowGeometry({100, 100}, {0, -1});
  EXPECT_NEAR(lengthOf(up.left - PlanePoint{100, 100}), 24, 1e-9);
  // The half opening is 22°, so with a length of 24 the left tip is 24 × sin 22° ≈ 9 px to the
  // side.
  EXPECT_NEAR(up.left.x, 100 - 24 * std::sin(22 * M_PI / 180), 1e-9);
  EXPECT_NEAR(up.right.x, 100 + 24 * std::sin(22 * M_PI / 180), 1e-9);
  EXPECT_LT(up.left.y, 100);
  const auto none = cameraArrowGeometry({0, 0}, {0, 0});
  EXPECT_DOUBLE_EQ(none.angle, 0);  // points right
  // Facing right, the left side is upwards, hence the negative y.
  EXPECT_NEAR(none.left.y, -24 * std::sin(22 * M_PI / 180), 1e-9);
}

TEST(CameraFanGeometry, SpreadsTheRimOverTheAngleOfView) {
  // The arguments are the apex, the heading, the half angle in radians and the length; ±45° puts
  // the rim's ends 70.7 px either side of the heading.
  const auto fan = cameraFanGeometry({0, 0}, 0, M_PI / 4, 100);
  EXPECT_NEAR(fan.rim.front().x, -100 * std::sin(M_PI / 4), 1e-9);
  EXPECT_NEAR(fan.rim[12].y, -100, 1e-9);  // the middle points along the heading
  EXPECT_NEAR(fan.rim.back().x, 100 * std::sin(M_PI / 4), 1e-9);
  EXPECT_NEAR(fan.rightEdge.to.x, fan.rim.back().x, 1e-9);
  const auto closed = cameraFanGeometry({5, 5}, 1, 0, 80);
  EXPECT_NEAR(closed.leftEdge.to.x, closed.rightEdge.to.x, 1e-12);
  EXPECT_NEAR(closed.rim.front().y, closed.rim.back().y, 1e-12);
}

// Captures bearing and tilt by value, so the returned function stays valid after this call and the
// grid asks it for an azimuth and an altitude alone. The result is an offset in units of the
// radius.
SkyProjection flatProjection(double bearing, double tilt) {
  return [=](double azimuth, double altitude) { return skyDirectionOffset(azimuth, altitude, bearing, tilt); };
}

TEST(HorizonDomeGrid, DrawsNothingWithoutARadius) {
  const auto grid = horizonDomeGrid({0, 0}, 0, flatProjection(0, 0), 0, 0);
  EXPECT_TRUE(grid.rings.empty());
  EXPECT_TRUE(grid.directionLabelCentres.empty());
}

TEST(HorizonDomeGrid, LeavesGapsAtTheCompassDirectionsOfTheLowRings) {
  const PlanePoint centre{300, 300};
  const auto grid = horizonDomeGrid(centre, 100, flatProjection(0, 0), 0, 0);
  // Eight arcs for 0° and for 10°, then seven closed rings.
  ASSERT_EQ(grid.rings.size(), 23u);
  std::set<long> horizonAzimuths;
  for (int k = 0; k < 8; ++k) {
    const auto& arc = grid.rings[std::size_t(k)];
    EXPECT_FALSE(arc.closed);
    EXPECT_DOUBLE_EQ(arc.width, 1.4);
    EXPECT_EQ(arc.points.size(), 14u);  // 45k + 3 … 45k + 42
    for (const auto& p : arc.points) {
      // Turns each point back into an azimuth: y is flipped because it grows downwards, and adding
      // 360 before the remainder brings western angles such as -3° to 357°.
      horizonAzimuths.insert(std::lround(std::atan2(p.x - centre.x, centre.y - p.y) * 180 / M_PI + 360) % 360);
    }
  }
  for (int k = 0; k < 8; ++k) {
    // The neighbouring arcs end and start 3° from the direction, which leaves 6° free around it;
    // arc 7 ends at 357° and arc 0 starts at 3°.
    EXPECT_EQ(horizonAzimuths.count(45 * k), 0u) << 45 * k;  // the gap
    EXPECT_EQ(horizonAzimuths.count(45 * k + 3), 1u);
  }
  EXPECT_TRUE(grid.rings.back().closed);
  EXPECT_EQ(grid.rings.back().points.size(), 120u);
  EXPECT_LT(grid.rings.front().opacity, grid.rings.back().opacity);
  EXPECT_NEAR(grid.rings.back().opacity, 30.0 / 255 + 160.0 / 255, 1e-12);
  // Ticks every 15°, cardinal ones to 1.09 radius.
  EXPECT_EQ(grid.cardinalTicks.size(), 4u);
  EXPECT_EQ(grid.minorTicks.size(), 20u);
  EXPECT_NEAR(grid.cardinalTicks[0].to.y, 300 - 109, 1e-9);
  EXPECT_NEAR(lengthOf(grid.minorTicks[0].to - centre), 105, 1e-9);
  // The direction labels at 1.2 radius, north first.
  ASSERT_EQ(grid.directionLabelCentres.size(), 8u);
  EXPECT_NEAR(grid.directionLabelCentres[0].y, 300 - 120, 1e-9);
  EXPECT_NEAR(grid.directionLabelCentres[2].x, 300 + 120, 1e-9);
}

TEST(HorizonDomeGrid, StandsAltitudeLabelsOnNorthOnlyOnANorthUpFlatMap) {
  struct Case {
    double bearing, tilt, azimuth;
  };
  // A bearing less than 1° from north, counted across 360, with a tilt under 1° either way puts
  // the labels at 0. Otherwise they stand 45° past the bearing, so 30 gives 75; exactly 1° already
  // counts as turned or tilted.
  const Case cases[] = {
      {0, 0, 0}, {0.9, 0.5, 0}, {359.5, -0.5, 0}, {30, 0, 75}, {0, 1, 45}, {1, 0, 46},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(altitudeLabelAzimuth(c.bearing, c.tilt), c.azimuth) << c.bearing << "/" << c.tilt;
  }
  const auto grid = horizonDomeGrid({0, 0}, 100, flatProjection(0, 0), 0, 0);
  ASSERT_EQ(grid.altitudeLabelCentres.size(), 4u);
  for (const auto& p : grid.altitudeLabelCentres) EXPECT_NEAR(p.x, 0, 1e-9);  // straight up from the pin
  EXPECT_NEAR(grid.altitudeLabelCentres[0].y, -100 * std::cos(20 * M_PI / 180), 1e-9);
}

TEST(MarkerPinColour, FollowsTheHueAndFallsBackToRed) {
  EXPECT_EQ(markerPinColour(std::nullopt), 0xFFE53935u);
  // HSV (hue, 0.85, 0.9): the strong channel 0.9 × 255, the weak ones 0.135 × 255.
  struct Case {
    double hue;
    int red, green, blue;
  };
  const Case cases[] = {{0, 230, 34, 34}, {120, 34, 230, 34}, {240, 34, 34, 230}, {60, 230, 230, 34}};
  for (const auto& c : cases) {
    const std::uint32_t colour = markerPinColour(c.hue);
    EXPECT_EQ(colour >> 24, 0xFFu);
    // 0.9 × 255 = 229.5 and 0.135 × 255 = 34.4 fall between whole values, so a difference of 1
    // covers either rounding.
    EXPECT_NEAR(int((colour >> 16) & 0xFF), c.red, 1) << c.hue;
    EXPECT_NEAR(int((colour >> 8) & 0xFF), c.green, 1) << c.hue;
    EXPECT_NEAR(int(colour & 0xFF), c.blue, 1) << c.hue;
  }
  // Hues wrap by 360: 480 - 360 and -240 + 360 are both 120.
  EXPECT_EQ(markerPinColour(480), markerPinColour(120));
  EXPECT_EQ(markerPinColour(-240), markerPinColour(120));
}

TEST(ScaleBarBracketHalo, ContrastsWithTheBar) {
  // Colours are ARGB: dark bars get a white halo at alpha 200, light ones a black halo at alpha
  // 170, and the dark grey #1E1E1E still counts as dark.
  EXPECT_EQ(scaleBarBracketHalo(0xFF000000), 0xC8FFFFFFu);
  EXPECT_EQ(scaleBarBracketHalo(0xFFFFFFFF), 0xAA000000u);
  EXPECT_EQ(scaleBarBracketHalo(0xFF1E1E1E), 0xC8FFFFFFu);
  EXPECT_NEAR(relativeLuminance(0xFFFFFFFF), 1, 1e-12);
}

}  // namespace
}  // namespace orvane::map
