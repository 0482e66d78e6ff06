/*
 * Checks which labels are drawn, where they stand and which tap areas they leave. The scene tests
 * put peaks, markers, model labels or a pin on a scene without terrain, paint it through
 * paintScene and only then read hitRegions. A region's id is the input id behind "peak:" or
 * "marker:", and selectedLabelId takes the same form. Expected places come from
 * buildViewProjection, which must be given the same camera pose and canvas size as the paint. One
 * test feeds hand-made regions straight to labelAtPoint.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene_test_fixtures.h"
#include "viewfinder/painter/terrain_scene_painter.h"

namespace orvane::viewfinder {
namespace {

using namespace testing;

// A blank canvas (no terrain) with labels only.
TerrainSceneInputs labelScene() {
  TerrainSceneInputs in = flatScene();
  // Without terrain the canvas stays kSky wherever no label is drawn, so a pixel that differs from
  // kSky is proof of a label.
  in.showTerrain = false;
  in.labelTopMargin = 12;
  return in;
}

// The last field is the distance over the ground, leaving out the height: hypot(0, 2000) = 2000
// for a peak 2 km north.
VisiblePeak peakAt(std::string id, double east, double north, double up) {
  return {std::move(id), "Peak", 1500, east, north, up, std::hypot(east, north)};
}

SceneLabelPoint markerAt(std::optional<std::string> id, double east, double north, double up, bool pill = false,
                         std::string text = "Marker") {
  SceneLabelPoint m;
  m.id = std::move(id);
  m.east = east;
  m.north = north;
  m.up = up;
  m.pill = pill;
  m.text = std::move(text);
  return m;
}

// Keeps the order of the painter's list, so the comparisons below check the order of the regions
// as well as which labels have one.
std::vector<std::string> regionIds(const TerrainScenePainter& painter) {
  std::vector<std::string> ids;
  for (const LabelHitRegion& r : painter.hitRegions()) ids.push_back(r.id);
  return ids;
}

// Peak and marker share one world point, so their labels must compete. Being selected exempts a
// marker from the contest but does not remove the peak, which keeps its region ahead of it.
TEST(SceneLabels, PeaksArePlacedBeforeMarkersAndWinTheirPlace) {
  struct Case {
    const char* name;
    bool pill;
    std::optional<std::string> selected;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"callout marker loses", false, std::nullopt, {"peak:1"}},
      {"pill marker loses", true, std::nullopt, {"peak:1"}},
      {"selected marker is drawn anyway", false, "marker:m", {"peak:1", "marker:m"}},
  };
  for (const Case& c : cases) {
    TerrainSceneInputs in = labelScene();
    in.peaks = {peakAt("1", 0, 2000, 50)};
    in.labelPoints = {markerAt("m", 0, 2000, 50, c.pill)};
    in.selectedLabelId = c.selected;
    TerrainScenePainter painter(std::move(in));
    paintScene(painter);
    EXPECT_EQ(regionIds(painter), c.ids) << c.name;
  }
}

TEST(SceneLabels, TheSelectedLabelBlocksLaterOnes) {
  TerrainSceneInputs in = labelScene();
  in.labelPoints = {markerAt("a", 0, 2000, 50), markerAt("b", 0, 2000, 50), markerAt("c", 0, 2000, 50)};
  in.selectedLabelId = "marker:b";
  TerrainScenePainter painter(std::move(in));
  paintScene(painter);
  // "a" is placed first; the selected "b" is drawn over it; "c" finds no room.
  EXPECT_EQ(regionIds(painter), (std::vector<std::string>{"marker:a", "marker:b"}));
  const LabelHitRegion& selected = painter.hitRegions()[1];
  EXPECT_EQ(selected.selectedExtent, 8);
  ASSERT_TRUE(selected.glyphCentre);
  EXPECT_EQ(painter.hitRegions()[0].selectedExtent, 0);
  EXPECT_FALSE(painter.hitRegions()[0].glyphCentre);
}

TEST(SceneLabels, APillThatLosesItsPlaceKeepsItsGroundDot) {
  // Three paints of nearly the same inputs are compared: the pill alone, the pill with its peak
  // switched off, and the pill losing to the peak. The inputs are copied into each painter because
  // they are changed and used again.
  TerrainSceneInputs in = labelScene();
  in.peaks = {peakAt("1", 0, 2000, 50)};
  in.labelPoints = {markerAt("m", 0, 2000, 50, true)};
  const ViewProjection p = buildViewProjection(in.cameraPose, {kCanvasWidth, kCanvasHeight});
  const auto ground = *projectWorldPoint(p, 0, 2000, 50);
  in.peaks.clear();
  TerrainScenePainter without(in);
  const QImage alone = paintScene(without);
  in.peaks = {peakAt("1", 0, 2000, 50)};
  in.showPeaks = false;
  TerrainScenePainter hidden(in);
  // Peaks switched off: nothing competes and the pill is placed.
  paintScene(hidden);
  EXPECT_EQ(regionIds(hidden), (std::vector<std::string>{"marker:m"}));
  in.showPeaks = true;
  TerrainScenePainter losing(in);
  const QImage image = paintScene(losing);
  EXPECT_EQ(regionIds(losing), (std::vector<std::string>{"peak:1"}));
  // The white ring of the dot, 3.5 px from the point.
  EXPECT_NE(pixel(image, static_cast<int>(ground.x + 3.5), static_cast<int>(ground.y)), kSky);
  EXPECT_NE(pixel(alone, static_cast<int>(ground.x + 3.5), static_cast<int>(ground.y)), kSky);
}

TEST(SceneLabels, AtMost48LabelsOfEachKind) {
  // Peaks along the horizon, 150 px apart on a wide canvas: none overlap.
  const int width = 9200;
  TerrainSceneInputs in = labelScene();
  const ViewProjection p = buildViewProjection(in.cameraPose, {double(width), kCanvasHeight});
  for (int i = 0; i < 60; ++i) {
    // Chooses the column first and turns it back into an east offset at north 1000, the reverse of
    // the projection. The last peak lands at 40 + 59 * 150 = 8890, still on the 9200 px canvas, so
    // only the limit can reduce 60 labels to 48. An up of 1.7 equals the camera height and puts
    // them on the horizon.
    const double x = 40 + i * 150.0;
    in.peaks.push_back(peakAt(std::to_string(i), (x - p.centreX) / p.focalScale * 1000, 1000, 1.7));
  }
  TerrainScenePainter painter(std::move(in));
  paintScene(painter, width, kCanvasHeight);
  EXPECT_EQ(painter.hitRegions().size(), 48u);
}

TEST(SceneLabels, CalloutsAreHeldBetweenTopMarginAndFoot) {
  TerrainSceneInputs in = labelScene();
  in.labelTopMargin = 30;
  // One peak high in the picture, one just below its foot.
  const ViewProjection p = buildViewProjection(in.cameraPose, {kCanvasWidth, kCanvasHeight});
  // With the horizon at row 100 these heights project to row 20, above the top margin of 30, and
  // to row 278, which is 78 px below the foot. Both labels must be moved into range, not dropped;
  // the low one ends at 200 - 18 - 2 = 180.
  in.peaks = {peakAt("high", -300, 1000, 1.7 + (100 - 20) / p.focalScale * 1000),
              peakAt("low", 300, 1000, 1.7 - (kCanvasHeight + 78 - 100) / p.focalScale * 1000)};
  TerrainScenePainter painter(std::move(in));
  paintScene(painter);
  ASSERT_EQ(painter.hitRegions().size(), 2u);
  const LabelHitRegion& high = painter.hitRegions()[0];
  EXPECT_NEAR(high.origin.y, 30 + 2 - labelRise(high.width, high.height) - 2, 1e-6);
  EXPECT_NEAR(painter.hitRegions()[1].origin.y, kCanvasHeight - 18 - 2, 1e-6);
  EXPECT_DOUBLE_EQ(high.angle, kLabelAngle);
}

TEST(SceneLabels, PointsOffTheCanvasOrUnlabelledAreSkipped) {
  TerrainSceneInputs in = labelScene();
  const ViewProjection p = buildViewProjection(in.cameraPose, {kCanvasWidth, kCanvasHeight});
  const auto eastFor = [&](double x) { return (x - p.centreX) / p.focalScale * 1000; };
  SceneLabelPoint hiddenPoint = markerAt("hidden", 0, 1000, 1.7);
  hiddenPoint.visible = false;
  // The limit on the left is 80 px outside the canvas and is inclusive: a point at x -80 keeps its
  // label, one at -80.5 loses it. The remaining points each fail for one reason of their own, so a
  // broken check adds exactly its own id to the list.
  in.labelPoints = {markerAt("left80", eastFor(-80), 1000, 1.7), markerAt("left80.5", eastFor(-80.5), 1000, 1.7),
                    markerAt("behind", 0, -1000, 1.7), markerAt("empty", 0, 1000, 1.7, false, ""), hiddenPoint,
                    markerAt(std::nullopt, eastFor(200), 1000, 1.7)};
  TerrainScenePainter painter(std::move(in));
  paintScene(painter);
  // The marker without an id is drawn but leaves no region.
  EXPECT_EQ(regionIds(painter), (std::vector<std::string>{"marker:left80"}));
}

TEST(SceneLabels, IconOnlyPillsStandOnTheirStem) {
  TerrainSceneInputs in = labelScene();
  // Text made only of spaces counts as no text, yet a pill is still drawn with its icon, unlike
  // the callout with empty text in the test above.
  in.labelPoints = {markerAt("icon", 0, 1000, 1.7, true, "  ")};
  in.selectedLabelId = "marker:icon";
  TerrainScenePainter painter(std::move(in));
  paintScene(painter);
  ASSERT_EQ(painter.hitRegions().size(), 1u);
  const LabelHitRegion& r = painter.hitRegions()[0];
  EXPECT_EQ(r.angle, 0);
  EXPECT_EQ(r.width, 17);
  // Stem 92 px above the horizon at y 100 is held at 23: the disc centre 8.5 above.
  EXPECT_NEAR(r.origin.y, 23 - 8.5 - 8.5, 1e-9);
  ASSERT_TRUE(r.glyphCentre);
  // The selected glyph stands beside the disc: the disc is 17 px wide around x 160 and so ends at
  // 168.5, and the glyph centre is at 179.5.
  EXPECT_NEAR(r.glyphCentre->x, kCanvasWidth / 2 + 19.5, 1e-9);
}

TEST(SceneLabels, TapsFindTheLabelUnderThem) {
  // The region without an id comes last and covers each of the taps below, so it would win them
  // all if it were not passed over. The marker's box spans 100 to 140 by 100 to 120; the tap at
  // (145, 125) is 5 px beyond both edges, within its extent of 8.
  const std::vector<LabelHitRegion> regions = {
      {"peak:a", {100, 100}, 80, 20, kLabelAngle, std::nullopt, 0},
      {"marker:b", {100, 100}, 40, 20, 0, common::PlanePoint{200, 50}, 8},
      {"", {0, 0}, 500, 500, 0, std::nullopt, 0},
  };
  struct Case {
    common::PlanePoint tap;
    std::optional<std::string> id;
  };
  // The offset (70, 10) is measured inside the 80 x 20 box before turning: near its far end and
  // halfway across. Turning it about the origin gives a tap on the slanted label that misses the
  // upright marker box.
  const common::PlanePoint alongSlant = rotateLabelOffset({100, 100}, {70, 10});
  const Case cases[] = {
      {{110, 110}, "marker:b"},     // the later region wins where both lie
      {alongSlant, "peak:a"},       // inside the turned box only
      {{205, 55}, "marker:b"},      // the glyph
      {{145, 125}, "marker:b"},     // within the selected extent
      {{400, 400}, std::nullopt},   // only the region without an id
  };
  for (const Case& c : cases) EXPECT_EQ(labelAtPoint(regions, c.tap), c.id) << c.tap.x << "," << c.tap.y;
}

TEST(SceneLabels, ModelLabelsAndThePinDotDrawWithoutRegions) {
  TerrainSceneInputs in = labelScene();
  in.modelLabels = {{{0, 1000, 200}, std::nullopt, "Flight 12"},
                    {{-200, 1000, 200}, ScenePoint{-150, 1000, 240}, "Stage 2"}};
  in.scenePinPoint = ScenePinPoint{{200, 1000, 1.7}, 2};
  const ViewProjection p = buildViewProjection(in.cameraPose, {kCanvasWidth, kCanvasHeight});
  const auto pin = *projectWorldPoint(p, 200, 1000, 1.7);
  const auto anchor = *projectWorldPoint(p, 0, 1000, 200);
  for (auto mode : {ViewfinderSceneDotMode::off, ViewfinderSceneDotMode::small}) {
    TerrainSceneInputs scene = in;
    scene.sceneDotMode = mode;
    TerrainScenePainter painter(std::move(scene));
    const QImage image = paintScene(painter);
    EXPECT_TRUE(painter.hitRegions().empty());
    const QRgb centre = pixel(image, static_cast<int>(pin.x), static_cast<int>(pin.y));
    // The sky's red is 40, so the dot must bring red above 80 at the pin's pixel. With the mode
    // off the pin's pixel must stay below that, although the pin is still in the inputs.
    EXPECT_EQ(qRed(centre) > qRed(kSky) + 40, mode == ViewfinderSceneDotMode::small);
    // The name box stands 24 px above the anchor.
    EXPECT_NE(pixel(image, static_cast<int>(anchor.x), static_cast<int>(anchor.y - 24 - 3)), kSky);
  }
  // Model labels follow the models switch: the pixel inside the name box above must be plain sky
  // once models are hidden.
  in.showModels = false;
  TerrainScenePainter hidden(std::move(in));
  const QImage image = paintScene(hidden);
  EXPECT_EQ(pixel(image, static_cast<int>(anchor.x), static_cast<int>(anchor.y - 24 - 3)), kSky);
}

}  // namespace
}  // namespace orvane::viewfinder
