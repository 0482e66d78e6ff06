// The shared small painters: the viewfinder's labelled paths, the map's
// centre dot, the badge caption, the region veil, the iris, the level glyph
// cell and the intro logo; their repaint tests, pixels and PNGs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/widgets/painters/curved_caption_painter.h"
#include "common/widgets/painters/intro_logo_painters.h"
#include "common/widgets/painters/labelled_path_overlay_painter.h"
#include "common/widgets/painters/ports.h"
#include "common/widgets/painters/small_indicator_painters.h"
#include "platform/ui/material_icons.h"

namespace orvane::common {
namespace {

template <class Painter>
QImage draw(const Painter& painter, QSize size, QColor background = Qt::transparent) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter canvas(&image);
  painter.paint(canvas, QSizeF(size));
  canvas.end();
  return image;
}

void save(const QImage& image, const char* name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/painter_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
}

int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

bool isBlank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

// --- Labelled paths -----------------------------------------------------------

TEST(LabelledPathOverlayPainterTest, LinesWithHaloAndAGlyphBeyondTheLongestRun) {
  const QString family = platform::ui::materialIconFont(16).family();
  const char32_t sun = platform::ui::materialIcon("wb_sunny").toUcs4().value(0);
  const char32_t moon = platform::ui::materialIcon("nightlight").toUcs4().value(0);
  auto groups = std::make_shared<std::vector<LabelledPathGroup>>();
  groups->push_back({.colour = QColor(0xFF, 0xC1, 0x07),
                     .glyph = {.codePoint = sun, .fontFamily = family},
                     .polylines = {{{20, 150}, {80, 110}, {150, 90}, {220, 95}}, {{40, 170}, {90, 160}}}});
  groups->push_back({.colour = QColor(0x9E, 0xC9, 0xFF),
                     .glyph = {.codePoint = moon, .fontFamily = family},
                     // Leaves the canvas at the top and comes back.
                     .polylines = {{{60, 40}, {120, -30}, {200, -30}, {260, 50}, {290, 60}}}});
  const LabelledPathOverlayPainter painter{.groups = groups};
  const QImage image = draw(painter, {320, 200}, QColor(0x20, 0x28, 0x38));
  save(image, "labelled_paths");
  // The line's colour on the first segment, its halo just beside it.
  const QRgb onLine = image.pixel(50, 130);
  EXPECT_GT(qRed(onLine), 200);
  EXPECT_GT(qGreen(onLine), 150);
  // The sun glyph 11 px beyond (220, 95), heading a little down-right.
  bool glyph = false;
  for (int y = 85; y < 110 && !glyph; ++y)
    for (int x = 222; x < 245 && !glyph; ++x) glyph = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) > 150;
  EXPECT_TRUE(glyph);

  EXPECT_FALSE(painter.shouldRepaint(LabelledPathOverlayPainter{.groups = groups}));
  EXPECT_TRUE(painter.shouldRepaint(
      LabelledPathOverlayPainter{.groups = std::make_shared<std::vector<LabelledPathGroup>>(*groups)}));
  EXPECT_TRUE(painter.shouldRepaint(LabelledPathOverlayPainter{.groups = groups, .textDirection = Qt::RightToLeft}));
  EXPECT_TRUE(isBlank(draw(LabelledPathOverlayPainter{}, {50, 50})));
  EXPECT_EQ(pathGlyphFamily({.fontFamily = "Icons", .fontPackage = QString("shared")}), "packages/shared/Icons");
}

TEST(LabelledPathOverlayPainterTest, LinesOutsideTheCanvasDrawClippedWithoutAGlyph) {
  auto groups = std::make_shared<std::vector<LabelledPathGroup>>();
  groups->push_back({.colour = Qt::red, .glyph = {.codePoint = 'X', .fontFamily = "Sans"},
                     .polylines = {{{-50, 20}, {30, 20}}, {{80, 90}, {200, 90}}}});
  const QImage image = draw(LabelledPathOverlayPainter{.groups = groups}, {100, 100});
  EXPECT_GT(alphaAt(image, 15, 20), 200) << "the clipped line is drawn";
  EXPECT_GT(alphaAt(image, 95, 90), 200);
  // Only the line's own pixels: nothing beyond the 5 px halo around either line.
  for (int y = 30; y < 80; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(alphaAt(image, x, y), 0) << x << "," << y;
}

// --- Small indicators ---------------------------------------------------------

TEST(MapCentreDotPainterTest, RingDotAndSelectionRing) {
  const QColor red(0xFF, 0x3B, 0x30);
  const QImage plain = draw(MapCentreDotPainter{.selectionRed = red}, {26, 26}, QColor(0x55, 0x77, 0x55));
  const QImage selected =
      draw(MapCentreDotPainter{.centreSelected = true, .selectionRed = red}, {36, 36}, QColor(0x55, 0x77, 0x55));
  const QImage bigDot = draw(MapCentreDotPainter{.plainDot = true, .selectionRed = red}, {26, 26}, QColor(0x55, 0x77, 0x55));
  save(plain.scaled(104, 104), "centre_dot");
  save(selected.scaled(144, 144), "centre_dot_selected");
  save(bigDot.scaled(104, 104), "centre_dot_plain");
  // The white ring at radius 9 and the white dot at the centre.
  EXPECT_EQ(plain.pixel(13 + 9, 13) | 0xFF000000u, 0xFFFFFFFFu);
  EXPECT_GT(qRed(plain.pixel(13, 13)), 240);
  // The red ring at radius 12.75 only while selected.
  const QRgb ring = selected.pixel(18 + 13, 18);
  EXPECT_GT(qRed(ring), 200);
  EXPECT_LT(qGreen(ring), 120);
  // The plain dot is a disc of 5.5: white 4 px from the centre, no ring beyond.
  EXPECT_GT(qRed(bigDot.pixel(13 + 4, 13)), 240);
  EXPECT_LT(qRed(bigDot.pixel(13 + 9, 13)), 120);
  const MapCentreDotPainter a{};
  EXPECT_FALSE(a.shouldRepaint(MapCentreDotPainter{.selectionRed = Qt::blue}));
  EXPECT_TRUE(a.shouldRepaint(MapCentreDotPainter{.centreSelected = true}));
  EXPECT_TRUE(a.shouldRepaint(MapCentreDotPainter{.plainDot = true}));
}

TEST(CurvedCaptionPainterTest, CaptionRunsAlongTheTopOfTheCircle) {
  QFont font;
  font.setPixelSize(8);
  font.setWeight(QFont::DemiBold);
  // The badge's caption, as the badge passes it (it runs past three and nine o'clock).
  save(draw(CurvedCaptionPainter{.text = "BORTLE SCALE", .radius = 20, .font = font, .colour = Qt::white}, {60, 60},
            QColor(0x30, 0x30, 0x40))
           .scaled(240, 240),
       "curved_caption");
  const CurvedCaptionPainter caption{.text = "BORTLE", .radius = 20, .font = font, .colour = Qt::white};
  const QImage image = draw(caption, {60, 60}, QColor(0x30, 0x30, 0x40));
  // The text sits above the centre; nothing is drawn below the circle's centre.
  bool above = false;
  for (int y = 0; y < 30 && !above; ++y)
    for (int x = 20; x < 40 && !above; ++x) above = qRed(image.pixel(x, y)) > 150;
  EXPECT_TRUE(above);
  for (int y = 34; y < 60; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_LT(qRed(image.pixel(x, y)), 100) << x << "," << y;
  EXPECT_TRUE(isBlank(draw(CurvedCaptionPainter{.font = font, .colour = Qt::white}, {60, 60})));
  CurvedCaptionPainter spaced = caption;
  spaced.letterSpacing = 3;
  EXPECT_FALSE(spaced.shouldRepaint(caption)) << "only the text and its style repaint";
  spaced.colour = Qt::yellow;
  EXPECT_TRUE(spaced.shouldRepaint(caption));
}

TEST(RegionSelectionVeilPainterTest, DarkensOutsideOutlinesAndDividesInThirds) {
  const QColor accent(0x3F, 0xE3, 0xB4);
  const QColor grey(128, 128, 128);
  const QImage image =
      draw(RegionSelectionVeilPainter{.region = QRectF(60, 40, 180, 120), .accent = accent}, {300, 200}, grey);
  save(image, "region_veil");
  EXPECT_NEAR(qRed(image.pixel(10, 10)), qRound(128 * 0.62), 2) << "black at 0.38";
  EXPECT_EQ(qRed(image.pixel(100, 60)), 128) << "inside stays clear";
  EXPECT_LT(qRed(image.pixel(60, 100)), 100) << "the accent outline";
  EXPECT_GT(qGreen(image.pixel(60, 100)), 180);
  EXPECT_GT(qRed(image.pixel(120, 60)), 128) << "the first vertical third line";
  // A region as large as the canvas darkens nothing but keeps its lines.
  const QImage whole =
      draw(RegionSelectionVeilPainter{.region = QRectF(0, 0, 300, 200), .accent = accent}, {300, 200}, grey);
  EXPECT_EQ(qRed(whole.pixel(50, 50)), 128);
  EXPECT_GT(qRed(whole.pixel(100, 50)), 128);
  EXPECT_GT(qGreen(whole.pixel(0, 100)), 180);
}

TEST(ApertureIrisPainterTest, ShadeGrowsWithTheClosingAndTheOpeningShrinks) {
  EXPECT_TRUE(isBlank(draw(ApertureIrisPainter{.closing = 0}, {120, 80})));
  EXPECT_TRUE(isBlank(draw(ApertureIrisPainter{.closing = -0.2}, {120, 80})));
  const QImage fifth = draw(ApertureIrisPainter{.closing = 0.2}, {120, 80});
  const QImage half = draw(ApertureIrisPainter{.closing = 0.6}, {120, 80});
  const QImage shut = draw(ApertureIrisPainter{.closing = 1}, {120, 80});
  save(draw(ApertureIrisPainter{.closing = 0.6}, {240, 160}, Qt::white), "aperture_iris");
  // At 0.2 the opening reaches past the canvas: nothing to shade inside it.
  EXPECT_EQ(alphaAt(fifth, 60, 40), 0);
  // At 0.6 (shade 1) the corners are fully black, the centre open.
  EXPECT_EQ(alphaAt(half, 1, 1), 255);
  EXPECT_EQ(alphaAt(half, 60, 40), 0);
  // Closed: the whole canvas is black.
  EXPECT_GE(alphaAt(shut, 60, 40), 250);
  EXPECT_EQ(alphaAt(shut, 5, 70), 255);
  EXPECT_TRUE(ApertureIrisPainter{.closing = 0.5}.shouldRepaint(ApertureIrisPainter{.closing = 0.4}));
}

TEST(LevelGlyphCellPainterTest, HandsTheCentreColourLevelAndShorterSideToTheGlyph) {
  const std::optional<PaintersWeatherPort> previous = paintersWeatherPort.exchange(std::nullopt);
  EXPECT_TRUE(isBlank(draw(LevelGlyphCellPainter{.colour = Qt::red, .level = 2}, {40, 30}))) << "no glyph installed";
  QPointF centre;
  double size = 0;
  int level = 0;
  paintersWeatherPort.fill({.paintLevelGlyph = [&](QPainter&, QPointF c, const QColor&, int l, double s) {
    centre = c;
    level = l;
    size = s;
  }});
  draw(LevelGlyphCellPainter{.colour = Qt::red, .level = 2}, {40, 30});
  EXPECT_EQ(centre, QPointF(20, 15));
  EXPECT_EQ(size, 30);
  EXPECT_EQ(level, 2);
  paintersWeatherPort.exchange(previous);
  EXPECT_TRUE(LevelGlyphCellPainter{.level = 3}.shouldRepaint(LevelGlyphCellPainter{.level = 2}));
  EXPECT_FALSE(LevelGlyphCellPainter{.level = 3}.shouldRepaint(LevelGlyphCellPainter{.level = 3}));
}

// --- Intro logo ---------------------------------------------------------------

// A stand-in outline: a square of side 400 design units from (300, 300).
QPainterPath squareLogo() {
  QPainterPath path(QPointF(300, 300));
  path.lineTo(700, 300);
  path.lineTo(700, 700);
  path.lineTo(300, 700);
  path.closeSubpath();
  return path;
}

TEST(IntroLogoPaintersTest, TheTraceGrowsAlongTheOutlineFromItsFirstCorner) {
  // 512 wide: half the design size, strokes 3.5 px.
  const LogoTracePainter half{.outlineProgress = 0.5, .designPath = squareLogo};
  const QImage image = draw(half, {512, 512});
  save(image, "logo_trace_half");
  EXPECT_EQ(scaledLogoPath(squareLogo, QSizeF(512, 512)).elementAt(1).x, 350);
  // Half of the perimeter: the top and the right side, not the bottom or the left.
  EXPECT_GT(alphaAt(image, 250, 150), 200) << "top edge";
  EXPECT_GT(alphaAt(image, 350, 250), 200) << "right edge";
  EXPECT_EQ(alphaAt(image, 250, 350), 0) << "bottom edge not yet";
  EXPECT_EQ(alphaAt(image, 150, 250), 0) << "left edge not yet";
  // Stroke 3.5 px wide about the line y = 150.
  EXPECT_GT(alphaAt(image, 250, 149), 200);
  EXPECT_EQ(alphaAt(image, 250, 153), 0);
  EXPECT_TRUE(isBlank(draw(LogoTracePainter{.designPath = squareLogo}, {512, 512})));

  // The full circle of radius 124·s about the logo circle's centre.
  const QImage circle = draw(LogoTracePainter{.outlineProgress = 1, .circleProgress = 1, .designPath = squareLogo},
                             {512, 512}, QColor(0x35, 0x3A, 0x50));
  save(circle, "logo_trace_full");
  const double s = 0.5;
  for (const double angle : {0.0, 1.0, 2.5, 4.0}) {
    const int x = static_cast<int>(std::floor(kLogoCircleX * s + 124 * s * std::cos(angle)));
    const int y = static_cast<int>(std::floor(kLogoCircleY * s + 124 * s * std::sin(angle)));
    EXPECT_GT(qRed(circle.pixel(x, y)), 150) << angle;
  }
  EXPECT_TRUE(half.shouldRepaint(LogoTracePainter{.outlineProgress = 0.4}));
  EXPECT_FALSE(half.shouldRepaint(LogoTracePainter{.outlineProgress = 0.5}));
}

TEST(IntroLogoPaintersTest, TheGlowPeaksOnTheCircleOrAtItsEdge) {
  EXPECT_NEAR(LogoGlowPainter::peakStop(1), 1 / 1.26, 1e-12);
  // Below 124 / (1.26 · 124 · 0.98) the peak is held at the glow's edge.
  const double limit = 1 / (1.26 * 0.98);
  EXPECT_NEAR(LogoGlowPainter::peakStop(limit * 1.01), 1 / (1.26 * limit * 1.01), 1e-12);
  EXPECT_EQ(LogoGlowPainter::peakStop(limit * 0.9), 0.98);
  EXPECT_TRUE(isBlank(draw(LogoGlowPainter{.intensity = 1, .scale = 0}, {256, 256})));
  const QImage glow = draw(LogoGlowPainter{.intensity = 1, .scale = 1}, {512, 512}, Qt::black);
  save(glow, "logo_glow");
  // Brightest on the logo circle (radius 62 at s = 0.5), dark at the centre and the glow's edge.
  const int cx = qRound(kLogoCircleX / 2);
  const int cy = qRound(kLogoCircleY / 2);
  const int onCircle = qBlue(glow.pixel(cx + 62, cy));
  EXPECT_NEAR(onCircle, qRound(255 * 0.22), 4);
  EXPECT_LT(qBlue(glow.pixel(cx, cy)), 4);
  EXPECT_LT(qBlue(glow.pixel(cx + 77, cy)), 8);
  EXPECT_TRUE(LogoGlowPainter{.intensity = 1}.shouldRepaint(LogoGlowPainter{.intensity = 0.5}));
}

}  // namespace
}  // namespace orvane::common
