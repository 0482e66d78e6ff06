/*
 * Checks how the sky dome picks its anchor and size, turns its sky items into lines, and writes
 * those lines as text for the web map. A line carries a screen direction with its azimuth, colour
 * and opacity; a whole state of lines becomes either a change key, for telling whether anything
 * visible moved, or a script call. Everything here is a plain function of its input, so no map or
 * widget is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map/overlays/ephemeris_dome/core/dome_geometry.h"
#include "map/overlays/ephemeris_dome/core/ephemeris_lines.h"

namespace orvane::map {
namespace {

// Leaves the other fields at their defaults, which appear in the expected texts below as 0.3, 180
// and zeros. The -0.0001 is there for rounding: the key must read 0.000, not -0.000.
EphemerisLinesState sampleState() {
  EphemerisLinesState state;
  state.anchor = "camera";
  state.pinLift = 16;
  state.lines.push_back({0.5, -0.25, 123.4564, "#ffb71d", 196 / 255.0, 3, false});
  state.lines.push_back({-0.0001, 1, 300, "#0071fc", 0.9, 3, true});
  return state;
}

TEST(EphemerisLinesTest, ChangeKeyIgnoresDifferencesBelowAThousandth) {
  const EphemerisLinesState a = sampleState();
  EXPECT_EQ(ephemerisLinesChangeKey(a),
            "camera|0.3|180|0|0|16|0.500,-0.250,123.456,#ffb71d,0.768627,3,false;"
            "0.000,1.000,300.000,#0071fc,0.9,3,true");
  EphemerisLinesState b = a;
  // 0.5002 still rounds to 0.500, whereas the azimuth step below turns 123.456 into 123.466.
  b.lines[0].ux += 0.0002;
  EXPECT_EQ(ephemerisLinesChangeKey(a), ephemerisLinesChangeKey(b));
  b.lines[0].azimuth += 0.01;
  EXPECT_NE(ephemerisLinesChangeKey(a), ephemerisLinesChangeKey(b));
  // Starts again from the original, so that the inset is the only difference.
  b = a;
  b.bottomInset = 120;
  EXPECT_NE(ephemerisLinesChangeKey(a), ephemerisLinesChangeKey(b));
}

TEST(EphemerisLinesTest, ScriptCallQuotesItsArguments) {
  EXPECT_EQ(ephemerisLinesScript(std::nullopt), "setEphemerisLines(null, 0, 0, \"[]\")");
  EphemerisLinesState state = sampleState();
  state.lines.resize(1);
  // The JSON sits inside a single-quoted script literal, so its double quotes stay as they are;
  // apostrophes and backslashes are what need escaping.
  EXPECT_EQ(ephemerisLinesScript(state),
            "setEphemerisLines('camera', 0.3, 180, '[{\"ux\":0.5,\"uy\":-0.25,\"azimuth\":123.456,"
            "\"color\":\"#ffb71d\",\"opacity\":0.768627,\"width\":3,\"reverse\":false}]', 0, 0, 16)");
  EXPECT_EQ(singleQuotedScriptLiteral("it's a \\ path"), "'it\\'s a \\\\ path'");
  // The alpha byte is dropped, since opacity travels as a field of its own.
  EXPECT_EQ(lineColourText(0x80ABCDEFu), "#abcdef");
}

TEST(DomeAnchorTest, AnchorByPlanningPlaceSelectionAndDrag) {
  const common::GeoPoint camera{46.5, 7.9};
  const common::GeoPoint scene{46.6, 8.0};
  struct Case {
    const char* name;
    DomeAnchorInputs in;
    DomeAnchorKind anchor;
  };
  // The rows fix the precedence: a planning place on a pin beats the selection, a selected pin
  // beats the default, and the camera pin comes before the scene pin. "On the pin" allows a small
  // gap, here 0.00005° and 0.00009°, a few metres each way.
  const Case cases[] = {
      {"nothing placed", {}, DomeAnchorKind::center},
      {"only the scene pin", {.scenePin = scene}, DomeAnchorKind::scene},
      {"camera pin first", {.cameraPin = camera, .scenePin = scene}, DomeAnchorKind::camera},
      {"selected scene", {.cameraPin = camera, .scenePin = scene, .selectedPin = DomeAnchorKind::scene},
       DomeAnchorKind::scene},
      {"planning place on the scene pin beats the selection",
       {.planningPlace = common::GeoPoint{46.60005, 8.00009}, .cameraPin = camera, .scenePin = scene,
        .selectedPin = DomeAnchorKind::camera},
       DomeAnchorKind::scene},
      {"planning place off both pins, transit view open",
       {.planningPlace = common::GeoPoint{40, 8}, .cameraPin = camera, .transitViewOpen = true},
       DomeAnchorKind::center},
      {"frozen during a web-map drag",
       {.cameraPin = camera, .scenePin = scene, .markerDragActive = true, .frozenAnchor = DomeAnchorKind::scene},
       DomeAnchorKind::scene},
      {"frozen anchor without a drag is ignored", {.cameraPin = camera, .frozenAnchor = DomeAnchorKind::scene},
       DomeAnchorKind::camera},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseDomeAnchor(c.in), c.anchor);
  }
}

TEST(DomeGeometryTest, RadiusRaysAndLineOrder) {
  // The radius is 0.3 of the shorter side, capped at 180: 400 gives 120, while 800 would give 240
  // and is cut.
  EXPECT_DOUBLE_EQ(domeRadius(1000, 400), 120);
  EXPECT_DOUBLE_EQ(domeRadius(1000, 800), 180);

  // Due east on a map turned to bearing 90: the ray points up the screen.
  const PlanePoint end = offscreenRayEnd({-50, 100}, {-50 + 30, 100 + 40}, 90, 90);
  EXPECT_NEAR(end.x, -50, 1e-9);
  EXPECT_NEAR(end.y, 100 - 50, 1e-9);

  EXPECT_TRUE(domeRaysWanted({-1, 100}, 400, 300, 0));
  // This anchor is inside the view but 7 pixels from the bottom edge, which already counts as off
  // it.
  EXPECT_TRUE(domeRaysWanted({100, 293}, 400, 300, 0));
  EXPECT_FALSE(domeRaysWanted({100, 100}, 400, 300, 0));
  EXPECT_FALSE(domeRaysWanted({-100, 100}, 400, 300, 1)) << "tilted";

  DomeItems items;
  items.riseSetRays.push_back({"event:sunrise", 100, 0xFFFFB71D, "Rise"});
  items.milkyWayEvents.push_back({140, 0});
  items.milkyWayStrength = 204;
  SkyMarker sun{.id = "body:sun", .azimuth = 180, .altitude = -5};
  SkyMarker core{.id = "body:mwc", .azimuth = 150, .altitude = 10, .bodyKind = SkyBodyKind::milkyWayCore};
  items.bodies = {sun, core};
  SkyMarker constellation{.id = "constellation:selected", .azimuth = 10, .altitude = 40,
                          .starKind = SkyStarKind::constellation};
  items.stars = {constellation};
  DomeLinePalette palette;
  // The lines follow the kind of item, not the order of assignment above: rise and set rays, Milky
  // Way events, bodies, then stars.
  const auto lines = buildEphemerisLines(items, 0, 0, true, palette);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].color, "#ffb71d");
  EXPECT_DOUBLE_EQ(lines[0].width, 4);
  EXPECT_NEAR(lines[0].opacity, 240 / 255.0, 1e-12);
  EXPECT_FALSE(lines[0].reverse);
  EXPECT_NEAR(lines[1].opacity, 170 / 255.0, 1e-12) << "strength capped at 170";
  EXPECT_NEAR(lines[2].opacity, 60 / 255.0, 1e-12) << "the Sun below the horizon";
  EXPECT_NEAR(lines[3].opacity, 0.9, 1e-12) << "the core keeps its opacity";
  EXPECT_EQ(lines[4].color, lineColourText(palette.accent));
  // The Sun due south at -5°: straight down, just beyond the horizon circle.
  EXPECT_NEAR(lines[2].ux, 0, 1e-12);
  // The angle from the zenith is 90 - (-5) = 95°, and sin 95° ≈ 0.996. It is positive because
  // screen y grows downward.
  EXPECT_NEAR(lines[2].uy, std::sin((95) * M_PI / 180), 1e-12);
}

}  // namespace
}  // namespace orvane::map
