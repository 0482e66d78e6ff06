/*
 * Paints three small painters on offscreen images and checks single pixels by colour and alpha.
 * The helpers pin and line fix the canvas size for their painter, so the pixel positions in the
 * tests hold only for those sizes. Snapshots are saved for looking at and are not compared with
 * anything, though a failed save fails the test.
 */
#include <gtest/gtest.h>

#include "map/painters/camera_scene_line_painter.h"
#include "map/painters/map_pin_glyph_painter.h"
#include "map/painters/painter_canvas.h"
#include "map/painters/scale_bar_bracket_painter.h"

namespace orvane::map {
namespace {

using testing::blank;
using testing::paintCanvas;

// The hue is in degrees; without one the pin takes its default red.
QImage pin(std::optional<double> hue) {
  return paintCanvas({30, 40}, [&](QPainter& p, QSizeF size) { MapPinGlyphPainter(hue).paint(p, size); });
}

TEST(MapPinGlyphPainter, FillsTheDropInTheMarkersHue) {
  const QImage red = pin(std::nullopt);
  testing::saveSnapshot(red.scaled(90, 120), "map_pin_glyph");
  // Below the white dot, inside the head: the pin colour.
  EXPECT_EQ(red.pixelColor(15, 24).rgb(), qRgb(0xE5, 0x39, 0x35));
  const QColor dot = red.pixelColor(15, 15);
  // Green tells the dot from the pin, whose red is high anyway: 0.8 × 255 + 0.2 × 57 is about 215.
  EXPECT_GT(dot.green(), 200);  // white at 0.8 over red
  EXPECT_EQ(qAlpha(red.pixel(1, 38)), 0);  // beside the tip
  EXPECT_GT(pin(120).pixelColor(15, 24).green(), 200);
  // Hues wrap round the circle, 480 − 360 = 120, and the whole images must match.
  EXPECT_EQ(pin(480), pin(120));
  EXPECT_TRUE(MapPinGlyphPainter(120).shouldRepaint(MapPinGlyphPainter(std::nullopt)));
  EXPECT_FALSE(MapPinGlyphPainter(120).shouldRepaint(MapPinGlyphPainter(120)));
}

TEST(ScaleBarBracketPainter, HaloContrastsWithTheBar) {
  EXPECT_EQ(ScaleBarBracketPainter(Qt::black).haloColour(), QColor(255, 255, 255, 200));
  EXPECT_EQ(ScaleBarBracketPainter(Qt::white).haloColour(), QColor(0, 0, 0, 170));
  // On a mid-grey ground the dark bar, the light halo and untouched pixels can all be told apart
  // by the red channel.
  const QImage bracket = paintCanvas({80, 6}, [](QPainter& p, QSizeF size) {
    ScaleBarBracketPainter(Qt::black).paint(p, size);
  }, QColor(0x80, 0x80, 0x80));
  testing::saveSnapshot(bracket.scaled(320, 24), "scale_bar_bracket");
  EXPECT_LT(bracket.pixelColor(40, 4).red(), 60);  // the bar along the bottom
  EXPECT_GT(bracket.pixelColor(40, 2).red(), 160);  // its white halo above
  EXPECT_EQ(bracket.pixelColor(40, 0).red(), 0x80);  // open at the top
}

// A solid piece of 160 px and a dashed one of 25 px that carries on from it; the gradient's ends
// are those of the solid piece.
CameraSceneLinePainter::Fields lineFields() {
  return {.segments = {{{20, 50}, {180, 50}, true}, {{180, 50}, {205, 50}, false}},
          .gradientColours = std::vector<QColor>{Qt::red, Qt::blue},
          .gradientStart = QPointF(20, 50),
          .gradientEnd = QPointF(180, 50)};
}

QImage line(const CameraSceneLinePainter::Fields& fields) {
  return paintCanvas({240, 100}, [&](QPainter& p, QSizeF size) { CameraSceneLinePainter(fields).paint(p, size); });
}

TEST(CameraSceneLinePainter, SpreadsTheGradientOverTheSolidPieceOnly) {
  const QImage shaded = line(lineFields());
  testing::saveSnapshot(shaded, "camera_scene_line");
  // 10 px into 160 the colour is still about 15/16 red, and 10 px before the end about 15/16 blue.
  EXPECT_GT(shaded.pixelColor(30, 50).red(), 200);
  EXPECT_GT(shaded.pixelColor(170, 50).blue(), 200);
  // The dashed continuation of 25: dashes 180..190 and 197..205 in grey.
  EXPECT_EQ(shaded.pixelColor(185, 50).rgb(), qRgb(0x99, 0x99, 0x99));
  // Inside the gap from 190 to 197; the dash after it is cut at 205, so 209 is empty too.
  EXPECT_EQ(qAlpha(shaded.pixel(193, 50)), 0);
  EXPECT_EQ(shaded.pixelColor(201, 50).rgb(), qRgb(0x99, 0x99, 0x99));
  EXPECT_EQ(qAlpha(shaded.pixel(209, 50)), 0);
}

TEST(CameraSceneLinePainter, IsGreyWithoutAUsableGradient) {
  struct Case {
    const char* name;
    std::function<void(CameraSceneLinePainter::Fields&)> change;
  };
  // A gradient takes at least two colours and two different ends; each case takes away one of
  // these.
  const Case cases[] = {
      {"no colours", [](auto& f) { f.gradientColours.reset(); }},
      {"one colour", [](auto& f) { f.gradientColours = std::vector<QColor>{QColor(Qt::red)}; }},
      {"no end", [](auto& f) { f.gradientEnd.reset(); }},
      {"same ends", [](auto& f) { f.gradientEnd = f.gradientStart; }},
  };
  for (const auto& c : cases) {
    auto fields = lineFields();
    c.change(fields);
    // Halfway along the solid piece a working gradient would give an even mix of red and blue, far
    // from the grey.
    EXPECT_EQ(line(fields).pixelColor(100, 50).rgb(), qRgb(0x99, 0x99, 0x99)) << c.name;
  }
  // Default fields hold no segments, so nothing is drawn at all, not even in grey.
  EXPECT_TRUE(blank(line({})));
}

}  // namespace
}  // namespace orvane::map
