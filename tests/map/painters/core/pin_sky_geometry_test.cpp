#include "map/painters/core/pin_sky_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "map/painters/core/sky_direction.h"

namespace orvane::map {
namespace {

PinSkyScene sceneAt(PlanePoint centre, double radius, double bearing = 0, double tilt = 0) {
  PinSkyScene scene;
  scene.centre = centre;
  scene.radius = radius;
  scene.mapBearing = bearing;
  scene.mapTilt = tilt;
  return scene;
}

TEST(SkyDirectionOffset, PlacesDirectionsOnTheTiltedHemisphere) {
  struct Case {
    double azimuth, altitude, bearing, tilt, x, y;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, -1},        // north is up
      {90, 0, 0, 0, 1, 0},        // east is right
      {180, 0, 0, 0, 0, 1},       // south is down
      {90, 0, 90, 0, 0, -1},      // a map turned east puts east up
      {0, 90, 0, 0, 0, 0},        // the zenith on the pin
      {0, 90, 0, 60, 0, -std::sin(60 * M_PI / 180)},  // the zenith rises with the tilt
      {0, 0, 0, 60, 0, -0.5},     // the horizon ellipse: cos(60°)
      {90, 0, 0, 60, 1, 0},
      {0, 30, 0, 0, 0, -std::cos(30 * M_PI / 180)},
  };
  for (const auto& c : cases) {
    const auto v = skyDirectionOffset(c.azimuth, c.altitude, c.bearing, c.tilt);
    EXPECT_NEAR(v.x, c.x, 1e-12) << c.azimuth << "/" << c.altitude << "/" << c.bearing << "/" << c.tilt;
    EXPECT_NEAR(v.y, c.y, 1e-12) << c.azimuth << "/" << c.altitude << "/" << c.bearing << "/" << c.tilt;
  }
}

TEST(RayReach, StopsAtTheRectangleAndNeverPassesTheWantedLength) {
  const ScreenRect rect = visibleRayRect(200, 100, 0);  // 8..192 × 8..92
  struct Case {
    PlanePoint centre, direction;
    double wanted, expected;
  };
  const Case cases[] = {
      {{100, 50}, {1, 0}, 50, 50},           // inside: the wanted length
      {{100, 50}, {1, 0}, 500, 92},          // to the right edge
      {{100, 50}, {-1, 0}, 500, 92},         // to the left edge
      {{100, 50}, {0, -1}, 500, 42},         // to the top
      {{100, 50}, {0, 1}, 500, 42},          // to the bottom
      {{100, 50}, {0, 0}, 30, 30},           // no component limits nothing
      {{300, 50}, {1, 0}, 30, 0},            // already outside: clamped to 0
      {{100, 50}, {0.5, 0.5}, 500, 84},      // the nearer edge (bottom) wins
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(rayReach(c.centre, c.direction, c.wanted, rect), c.expected, 1e-9)
        << c.direction.x << "," << c.direction.y;
  }
}

TEST(VisibleRayRect, KeepsItsBottomAtLeastAtTheMargin) {
  EXPECT_EQ(visibleRayRect(300, 200, 0), (ScreenRect{8, 8, 292, 192}));
  EXPECT_EQ(visibleRayRect(300, 200, 50), (ScreenRect{8, 8, 292, 142}));
  EXPECT_EQ(visibleRayRect(300, 200, 190), (ScreenRect{8, 8, 292, 8}));
}

TEST(ClipRayToRect, ClipsAndDropsTinyOrMissingPieces) {
  const ScreenRect rect{0, 0, 100, 100};
  const auto inside = clipRayToRect({10, 10}, {50, 10}, rect);
  ASSERT_TRUE(inside);
  EXPECT_DOUBLE_EQ(inside->to.x, 50);
  const auto crossing = clipRayToRect({50, 50}, {250, 50}, rect);
  ASSERT_TRUE(crossing);
  EXPECT_DOUBLE_EQ(crossing->to.x, 100);
  const auto entering = clipRayToRect({-50, 50}, {50, 50}, rect);
  ASSERT_TRUE(entering);
  EXPECT_DOUBLE_EQ(entering->from.x, 0);
  EXPECT_FALSE(clipRayToRect({150, 150}, {250, 250}, rect));       // misses
  EXPECT_FALSE(clipRayToRect({99.5, 50}, {200, 50}, rect));         // 0.5 px left
  EXPECT_FALSE(clipRayToRect({50, 150}, {150, 50}, {0, 0, 100, 40}));  // passes the corner outside
}

TEST(RiseSetRaySegment, FollowsTheTiltedHorizonEllipse) {
  const auto scene = sceneAt({500, 400}, 100, 0, 60);
  const ScreenRect rect = visibleRayRect(1000, 800, 0);
  const auto north = riseSetRaySegment(scene, 0, rect);
  ASSERT_TRUE(north);
  EXPECT_NEAR(north->to.x, 500, 1e-9);
  EXPECT_NEAR(north->to.y, 400 - 50, 1e-9);  // 0.5 × radius above the pin
  const auto east = riseSetRaySegment(scene, 90, rect);
  ASSERT_TRUE(east);
  EXPECT_NEAR(east->to.x, 600, 1e-9);  // the radius to the right
  EXPECT_NEAR(east->to.y, 400, 1e-9);
  // The ray starts 16 px out along the (unnormalised) horizon direction.
  EXPECT_NEAR(east->from.x, 516, 1e-9);
}

TEST(RiseSetRaySegment, SkipsARayWithNoRoomBelowAHighBottomInset) {
  // The inset leaves less than 16 px, so the bottom stays at 8; a pin below
  // that line gets no length toward the south.
  const auto scene = sceneAt({300, 100}, 90);
  const ScreenRect rect = visibleRayRect(600, 110, 100);
  EXPECT_EQ(rect.bottom, 8);
  EXPECT_FALSE(riseSetRaySegment(scene, 180, rect));
}

TEST(MarkerRaySegment, DrawsNothingStraightOverheadOnAFlatMap) {
  const auto scene = sceneAt({300, 300}, 150);
  const ScreenRect rect = visibleRayRect(600, 600, 0);
  EXPECT_FALSE(markerRaySegment(scene, 123, 90, rect));
  const auto low = markerRaySegment(scene, 90, 0, rect);
  ASSERT_TRUE(low);
  EXPECT_NEAR(low->to.x, 450, 1e-9);
  // A higher object draws a shorter ray: cos(altitude) of the radius.
  const auto high = markerRaySegment(scene, 90, 60, rect);
  ASSERT_TRUE(high);
  EXPECT_NEAR(high->to.x, 300 + 75, 1e-9);
  // Near the zenith the ray is 4 px or shorter and not drawn.
  EXPECT_FALSE(markerRaySegment(scene, 90, 89, rect));
}

TEST(DirectionTagGeometry, MirrorsTheTagFromAzimuth180) {
  struct Case {
    double azimuth;
    int side;
  };
  for (const auto& c : {Case{179.9, 1}, Case{180, -1}, Case{0, 1}, Case{359, -1}}) {
    const auto tag = directionTagGeometry({0, 0}, {10, 0}, c.azimuth, 0, 40, 16);
    EXPECT_EQ(tag.side, c.side) << c.azimuth;
    // The text stays inside the capsule on the side away from the ray's end.
    EXPECT_GE(tag.textTopLeft.x, tag.capsule.left) << c.azimuth;
    EXPECT_LE(tag.textTopLeft.x + 40, tag.capsule.right + 1e-9) << c.azimuth;
  }
  const auto mirrored = directionTagGeometry({0, 0}, {10, 0}, 200, 0, 40, 16);
  EXPECT_NEAR(mirrored.angle, M_PI, 1e-12);  // turned half a turn: never upside down
  // A degenerate ray takes its angle from the azimuth and the bearing.
  const auto still = directionTagGeometry({5, 5}, {5, 5}, 90, 30, 40, 16);
  EXPECT_NEAR(still.angle, (90 - 90 - 30) * M_PI / 180, 1e-12);
  // The wedge touches the capsule: g = h / 2, ceil(g) high.
  EXPECT_DOUBLE_EQ(still.wedge[1].x, 8);
  EXPECT_DOUBLE_EQ(still.wedge[1].y, -8);
  EXPECT_DOUBLE_EQ(still.capsule.right, 8 + 40 + 0.6 * 16);
}

TEST(SectorGeometry, SpansAcrossNorthAndSkipsEmptyOrFullSectors) {
  const auto scene = sceneAt({200, 200}, 100);
  EXPECT_FALSE(sectorGeometry(scene, {"a", 40, 40, 0, std::nullopt}));
  EXPECT_FALSE(sectorGeometry(scene, {"b", 40, 400, 0, std::nullopt}));
  const auto wrap = sectorGeometry(scene, {"c", 350, 10, 0, std::nullopt});
  ASSERT_TRUE(wrap);
  // 20° in 10 steps: the inner start, 11 outer points, 11 inner points back.
  EXPECT_EQ(wrap->outline.size(), 23u);
  // The label stands at 0.66 radius toward the middle azimuth (north).
  EXPECT_NEAR(wrap->labelCentre.x, 200, 1e-9);
  EXPECT_NEAR(wrap->labelCentre.y, 200 - 66, 1e-9);
  EXPECT_NEAR(wrap->startEdge.from.y - 200, -16 * std::cos(10 * M_PI / 180), 1e-9);
}

TEST(BowArcs, DrawOnlyAboveTheHorizonAndNeverAcrossTheDome) {
  const auto scene = sceneAt({300, 300}, 150);
  const BowCentre low{120, -35, false};
  const auto arcs = bowArcs(scene, low);
  ASSERT_EQ(arcs.size(), 7u);
  EXPECT_EQ(arcs.front().colour, 0xE6FF2D2Du);  // red outermost at alpha 230
  std::size_t pieces = 0;
  for (const auto& arc : arcs) {
    for (const auto& run : arc.runs) {
      ASSERT_GE(run.size(), 2u);
      for (std::size_t i = 1; i < run.size(); ++i) {
        ++pieces;
        // Every point lies on or inside the horizon circle and pieces are short.
        EXPECT_LE(lengthOf(run[i] - scene.centre), 150 + 1e-9);
        EXPECT_LT(lengthOf(run[i] - run[i - 1]), 2 * 150);
      }
    }
  }
  EXPECT_GT(pieces, 0u);
  // A bow whose centre is far below sets no piece at all.
  for (const auto& arc : bowArcs(scene, {120, -60, false})) EXPECT_TRUE(arc.runs.empty());
  // A moonbow is paler and more transparent.
  EXPECT_EQ(bowArcs(scene, {120, -20, true}).front().colour >> 24, 128u);
  EXPECT_DOUBLE_EQ(bowStrokeWidth(50), 2);
  EXPECT_DOUBLE_EQ(bowStrokeWidth(180), 3.6);
}

TEST(PathLabelSides, PutsTheHigherPathsLabelsInward) {
  const auto pathsWith = [](std::vector<double> moon, std::vector<double> sun) {
    SunMoonPaths paths;
    if (!moon.empty()) paths.moonSegments.emplace_back();
    for (double a : moon) paths.moonSegments.back().push_back({0, a, std::nullopt});
    if (!sun.empty()) paths.sunSegments.emplace_back();
    for (double a : sun) paths.sunSegments.back().push_back({0, a, std::nullopt});
    return paths;
  };
  struct Case {
    std::vector<double> moon, sun;
    bool moonOut, sunOut;
  };
  const Case cases[] = {
      {{10, 20}, {40, 50}, true, false},  // the Sun higher: Moon out, Sun in
      {{40, 50}, {10, 20}, false, true},  // the Moon higher: Moon in, Sun out
      {{}, {10, 20}, true, true},         // no Moon: the Sun goes outward
      {{30}, {30}, true, false},          // equal means (the Moon not higher)
  };
  for (const auto& c : cases) {
    const auto sides = pathLabelSides(pathsWith(c.moon, c.sun));
    EXPECT_EQ(sides.moonOutward, c.moonOut);
    EXPECT_EQ(sides.sunOutward, c.sunOut);
  }
}

TEST(HourLabels, StandBesideTheirDotAndSkipCrowdedOnes) {
  const auto out = hourLabelCentre({100, 0}, {0, 0}, true, 20, 10);
  EXPECT_DOUBLE_EQ(out.x, 100 + 10 + 6);
  const auto in = hourLabelCentre({0, 100}, {0, 0}, false, 20, 10);
  EXPECT_DOUBLE_EQ(in.y, 100 - 5 - 6);
  const auto onCentre = hourLabelCentre({0, 0.2}, {0, 0}, true, 20, 10);
  EXPECT_DOUBLE_EQ(onCentre.y, 0.2 - 11);  // straight up
  EXPECT_FALSE(hourLabelFits({0, 0}, {0, 13.9}, 10));
  EXPECT_TRUE(hourLabelFits({0, 0}, {0, 14}, 10));
}

TEST(SegmentedLinePieces, CoverTheWholeLineInSixteenPixelSteps) {
  EXPECT_TRUE(segmentedLinePieces({0, 0}, {10, 10}, 3).empty());  // 14 px: one call
  struct Case {
    PlanePoint from, to;
    double width;
  };
  const Case cases[] = {{{0, 0}, {100, 30}, 3}, {{5, 200}, {40, 10}, 4}, {{-30, 7}, {170, 7}, 2}};
  for (const auto& c : cases) {
    const auto pieces = segmentedLinePieces(c.from, c.to, c.width);
    ASSERT_FALSE(pieces.empty());
    // Every point of the line (and its stroke half-width around it) lies in some piece.
    for (int i = 0; i <= 200; ++i) {
      const double t = i / 200.0;
      const PlanePoint p = c.from + (c.to - c.from) * t;
      bool covered = false;
      for (const auto& r : pieces) {
        covered = covered || (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom);
      }
      EXPECT_TRUE(covered) << t;
    }
    for (const auto& r : pieces) {
      const bool alongX = std::abs(c.to.x - c.from.x) >= std::abs(c.to.y - c.from.y);
      EXPECT_LE((alongX ? r.right - r.left : r.bottom - r.top), 16 + 1e-9);
    }
  }
}

}  // namespace
}  // namespace orvane::map
