/*
 * Paints hand-built sky scenes onto an in-memory canvas and probes single pixels, to pin down
 * where the dome painter puts its ink and in which colour. Each picture gets a new painter made
 * from the scene as it stands, so a test can change the scene between two pictures. Probe points
 * worked out by hand put a direction at radius * cos(altitude) from the pin, with north up and
 * east to the right. Two further tests cover the colour rule for marker rays and the label cache,
 * which is shared state.
 */
#include "map/painters/pin_sky_overlay_painter.h"

#include <gtest/gtest.h>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "map/painters/core/pin_sky_geometry.h"
#include "map/painters/path_label_cache.h"
#include "map/painters/painter_canvas.h"

namespace orvane::map {
namespace {

using testing::blank;
using testing::paintCanvas;

// The result is one flat list of azimuth and altitude pairs, 144 numbers for 72 steps. Step 36
// gives t = 0.5, so azimuth 180 and altitude -20 + 80 = 60, the top of the arch. The last step
// stops at azimuth 267.5, since t never reaches 1.
std::vector<double> bandSamples() {
  // A band arching from east (rising) over the south to the west.
  std::vector<double> samples;
  for (int i = 0; i < 72; ++i) {
    const double t = i / 72.0;
    samples.push_back(90 + 180 * t);
    samples.push_back(-20 + 80 * std::sin(t * M_PI));
  }
  return samples;
}

// Fills many of the scene's lists at once, so that one picture runs many kinds of drawing together
// and they can be seen side by side in the snapshot.
PinSkyScene richScene() {
  PinSkyScene s;
  s.centre = {320, 260};
  s.radius = 150;
  s.directionRays = {{"event:Sunrise", 70, 0xFFFFB71D, "Sunrise"}, {"event:Sunset", 290, 0xFFE67903, "Sunset"},
                     {"event:Moonrise:1", 110, 0xFF7EBCFC, "Moonrise"}};
  s.bandAlpha = 170;
  s.bandSamples = bandSamples();
  s.bandAnchors = {{100, 0}, {180, 60}, {260, 0}};
  s.bows = {{250, -25, false}};
  s.sectors = {{"sweep", 200, 240, 0xFF4FC3F7, "Golden"}};
  auto paths = std::make_shared<SunMoonPaths>();
  for (int h = 0; h < 24; ++h) paths->hourLabels.push_back(std::to_string(h));
  paths->sunSegments.emplace_back();
  for (int i = 0; i <= 12; ++i) {
    // The azimuth climbs from 70 to 289.6 and the altitude peaks at 60 for i = 6. Even steps carry
    // an hour, from 6 to 18, and odd steps carry none, so the path holds both kinds of point.
    paths->sunSegments.back().push_back({70 + 18.3 * i, 60 * std::sin(i / 12.0 * M_PI), (i % 2 == 0) ? std::optional<int>(6 + i) : std::nullopt});
  }
  s.paths = paths;
  s.bodyMarkers = {{.id = "body:sun", .azimuth = 135, .altitude = 30, .bodyKind = SkyBodyKind::sun},
                   {.id = "body:moon", .azimuth = 20, .altitude = -5, .bodyKind = SkyBodyKind::moon}};
  s.planetMarkers = {{.id = "planet:Mars", .azimuth = 300, .altitude = 20, .colour = 0xFFE0492E}};
  s.cometMarkers = {{.id = "comet:selected", .azimuth = 340, .altitude = 10}};
  return s;
}

TEST(PinSkyOverlayPainter, DrawsTheDomeAroundThePin) {
  const auto scene = richScene();
  const QImage image = paintCanvas({640, 520}, [&](QPainter& p, QSizeF size) {
    PinSkyOverlayPainter(scene).paint(p, size);
  }, QColor(0x20, 0x30, 0x28));
  testing::saveSnapshot(image, "pin_sky_overlay");
  // The Mars ray (azimuth 300, altitude 20) runs up-left from the pin in its red.
  const double reach = 150 * std::cos(20 * M_PI / 180) * 0.5;
  // Screen y grows downwards, so the cosine is subtracted. The reach is 150 * 0.94 * 0.5 = 70.5,
  // halfway along the ray, which gives the pixel (259, 225).
  const QPointF onMars(320 + reach * std::sin(300 * M_PI / 180), 260 - reach * std::cos(300 * M_PI / 180));
  const QColor mars = image.pixelColor(onMars.toPoint());
  // Bounds instead of the exact colour leave room for blending: the marker's own red is 224 and
  // its green 73.
  EXPECT_GT(mars.red(), 150);
  EXPECT_LT(mars.green(), 110);
}

TEST(PinSkyOverlayPainter, LabelsOnlyKeepsTheTagsAndLinesOnlyTheLines) {
  PinSkyScene scene;
  scene.centre = {200, 200};
  scene.radius = 120;
  scene.directionRays = {{"event:Sunrise", 90, 0xFFFFB71D, "Sunrise"}};
  // Captures the scene by reference and sets both flags on each call, so no picture inherits a
  // flag from the one before.
  const auto draw = [&](bool labelsOnly, bool linesOnly) {
    scene.labelsOnly = labelsOnly;
    scene.linesOnly = linesOnly;
    return paintCanvas({400, 400}, [&](QPainter& p, QSizeF size) { PinSkyOverlayPainter(scene).paint(p, size); });
  };
  // The ray runs right of the pin to x = 320; its tag stands beyond the end.
  const QPoint midRay(260, 200);
  const QPoint beyondEnd(340, 200);
  const QImage both = draw(false, false);
  EXPECT_NE(qAlpha(both.pixel(midRay)), 0);
  EXPECT_NE(qAlpha(both.pixel(beyondEnd)), 0);
  const QImage labels = draw(true, false);
  EXPECT_EQ(qAlpha(labels.pixel(midRay)), 0);
  EXPECT_NE(qAlpha(labels.pixel(beyondEnd)), 0);
  const QImage lines = draw(false, true);
  EXPECT_NE(qAlpha(lines.pixel(midRay)), 0);
  EXPECT_EQ(qAlpha(lines.pixel(beyondEnd)), 0);
  // Each flag drops the pieces the other one keeps, so both together leave nothing to draw.
  EXPECT_TRUE(blank(draw(true, true)));
}

TEST(PinSkyOverlayPainter, AnOffscreenCameraPinDrawsTheAnchoredPieces) {
  PinSkyScene scene;
  scene.centre = {-300, 150};  // left of the canvas
  scene.radius = 120;
  // An ordinary ray at altitude 10 would end near x = -300 + 120 * cos(10°) = -182, still left of
  // the canvas. Ink at y = 150 therefore has to come from the anchored piece, which is tied to
  // this marker by its id.
  scene.bodyMarkers = {{.id = "body:sun", .azimuth = 90, .altitude = 10, .bodyKind = SkyBodyKind::sun}};
  // Only a backward point: a dashed piece, and no ordinary ray after it.
  scene.offscreenAnchors = {{"body:sun", {{-320, 150}, PlanePoint{500, 150}}}};
  const QImage image =
      paintCanvas({400, 300}, [&](QPainter& p, QSizeF size) { PinSkyOverlayPainter(scene).paint(p, size); });
  // Dashes of 10 with gaps of 7 from x = 8 (the clipped start).
  EXPECT_NE(qAlpha(image.pixel(12, 150)), 0);
  // The first dash covers 8 to 18, the gap 18 to 25 and the next dash 25 to 35, so 12 and 28 meet
  // ink and 22 does not.
  EXPECT_EQ(qAlpha(image.pixel(22, 150)), 0);
  EXPECT_NE(qAlpha(image.pixel(28, 150)), 0);
}

// The moon at altitude -5 gets alpha 60, while the Milky Way core at the same altitude keeps 230.
// A planet's colour comes from the marker itself, the body and radiant colours from the current
// palette.
TEST(SkyMarkerRayColour, FollowsTheListAndTheHorizon) {
  const auto& palette = common::currentPalette();
  struct Case {
    SkyMarkerList list;
    SkyMarker marker;
    QRgb rgb;
    int alpha;
  };
  const Case cases[] = {
      {SkyMarkerList::body, {.altitude = 5, .bodyKind = SkyBodyKind::sun}, common::toQColor(palette.sun).rgb(), 230},
      {SkyMarkerList::body, {.altitude = -5, .bodyKind = SkyBodyKind::moon}, common::toQColor(palette.moon).rgb(), 60},
      {SkyMarkerList::body, {.altitude = -5, .bodyKind = SkyBodyKind::milkyWayCore},
       common::toQColor(palette.milkyWayCore).rgb(), 230},
      {SkyMarkerList::radiant, {}, common::toQColor(palette.sun).rgb(), 230},
      {SkyMarkerList::comet, {}, qRgb(0xFF, 0xD3, 0x6E), 230},
      {SkyMarkerList::deepSky, {.isAsteroid = true}, qRgb(0xE0, 0xB2, 0x7A), 230},
      {SkyMarkerList::deepSky, {}, qRgb(0x66, 0xE0, 0xC8), 230},
      {SkyMarkerList::planet, {.colour = 0xFF3B6FD4}, qRgb(0x3B, 0x6F, 0xD4), 230},
  };
  for (const auto& c : cases) {
    const QColor colour = skyMarkerRayColour(c.list, c.marker);
    // QColor::rgb() reports full opacity whatever the colour's alpha is, so the alpha needs its
    // own check.
    EXPECT_EQ(colour.rgb(), c.rgb) << int(c.list);
    EXPECT_EQ(colour.alpha(), c.alpha) << int(c.list);
  }
}

// A full cache is dropped as a whole, not one entry at a time. Clearing it first makes the counts
// independent of labels that earlier tests left behind.
TEST(PathLabelCache, EmptiesWhenTheHundredAndTwentyNinthLabelArrives) {
  clearPathLabelCacheForTesting();
  for (int i = 0; i < 128; ++i) pathLabel(QString::number(i), 10, Qt::white);
  EXPECT_EQ(pathLabelCacheSize(), 128u);
  pathLabel(QStringLiteral("5"), 10, Qt::white);  // a hit changes nothing
  EXPECT_EQ(pathLabelCacheSize(), 128u);
  pathLabel(QStringLiteral("5"), 10, Qt::red);  // another colour is another label
  EXPECT_EQ(pathLabelCacheSize(), 1u);
  // The white "12" went with the other 128 labels, so this call has to build it again.
  EXPECT_GT(pathLabel(QStringLiteral("12"), 10, Qt::white).size.width(), 0);
  clearPathLabelCacheForTesting();
}

// The dot and its label must both survive labelsOnly, the flag that removes the line of an
// ordinary direction ray.
TEST(PinSkyOverlayPainter, DrawsTheTerrainRiseAndSetPointsAlsoBesideAWebMapsLines) {
  PinSkyScene scene;
  scene.centre = {200, 200};
  scene.radius = 120;
  scene.horizonPoints = {{"sun-rising", 90, 6, 0xFFFFB71D, "6.0\u00B0"}};
  const QColor background(40, 40, 40);
  // Asking domePoint for the place keeps the test in step with the projection: it checks what is
  // drawn there, not the geometry.
  const PlanePoint point = domePoint(scene, 90, 6);
  const QPointF at(point.x, point.y);
  for (const bool labelsOnly : {false, true}) {
    SCOPED_TRACE(labelsOnly ? "labels only" : "full dome");
    scene.labelsOnly = labelsOnly;
    const QImage image = testing::paintCanvas(
        {400, 400}, [&](QPainter& p, QSizeF size) { PinSkyOverlayPainter(scene).paint(p, size); }, background);
    EXPECT_EQ(image.pixelColor(at.toPoint()), QColor(0xFF, 0xB7, 0x1D)) << "a dot in the sunrise colour";
    bool label = false;
    // The scan starts 9 px to the right to get past the dot and stops at the first pixel that
    // differs from the background, so the shape of the text does not matter.
    for (int x = int(at.x()) + 9; x < int(at.x()) + 40 && !label; ++x) label = image.pixelColor(x, int(at.y())) != background;
    EXPECT_TRUE(label) << "the horizon's altitude beside it";
    if (!labelsOnly) testing::saveSnapshot(image, "pin_sky_overlay_horizon_point");
  }
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// The draw helper reads the scene by reference, so each picture shows the fields as they stand at
// that call. On the flat grey background, "nothing drawn" becomes an exact comparison.
TEST(PinSkyOverlayPainter, ShadesTheNightAndDrawsTheShadowsAndTheCoreArc) {
  PinSkyScene scene;
  scene.centre = {200, 200};
  scene.radius = 120;
  const auto draw = [&] {
    return testing::paintCanvas({400, 400}, [&](QPainter& p, QSizeF size) { PinSkyOverlayPainter(scene).paint(p, size); },
                                QColor(200, 200, 200));
  };
  EXPECT_EQ(draw().pixelColor(200, 200), QColor(200, 200, 200)) << "nothing without a shade";
  scene.nightShade = 204;
  const QImage shaded = draw();
  // The three probes lie 0, 100 and 190 px below the pin, with a dome radius of 120: the centre, a
  // place near the rim and one outside.
  EXPECT_LT(shaded.pixelColor(200, 200).lightness(), 80) << "darkest at the zenith";
  EXPECT_GT(shaded.pixelColor(200, 300).lightness(), shaded.pixelColor(200, 200).lightness()) << "fading out";
  EXPECT_EQ(shaded.pixelColor(200, 390), QColor(200, 200, 200)) << "nothing beyond the dome";

  // Without this reset the shade would already change pixels inside the dome, and the checks below
  // could pass with no marker drawn.
  scene.nightShade = 0;
  // The Sun's shadow toward the west: its ring at the rim, left of the pin.
  scene.shadowMarkers = {{270, -20, false}};
  // The core's arc from the south-east over the south to the south-west.
  scene.coreArc = {{135, 0}, {180, 30}, {225, 0}};
  const QImage marked = draw();
  testing::saveSnapshot(marked, "pin_sky_overlay_shadow_and_core");
  bool ring = false;
  // The rim lies at x = 200 - 120 = 80. Scanning 10 px to either side keeps the check independent
  // of the ring's exact outline.
  for (int x = 70; x <= 90 && !ring; ++x) ring = marked.pixelColor(x, 200) != QColor(200, 200, 200);
  EXPECT_TRUE(ring) << "the shadow reaches the rim";
  // South is down the screen, so altitude 30 at azimuth 180 lands at y = 200 + 103.9, the pixel
  // (200, 304).
  const QPointF culmination(200, 200 + 120 * std::cos(30 * M_PI / 180));
  EXPECT_NE(marked.pixelColor(culmination.toPoint()), QColor(200, 200, 200)) << "a dot at the culmination";
}

}  // namespace
}  // namespace orvane::map
