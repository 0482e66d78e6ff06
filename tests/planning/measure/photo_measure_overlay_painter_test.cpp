/*
 * Paints the measuring overlay into an off-screen black image and checks single pixels of the
 * result. On black, a translucent colour comes out as its channels scaled by the opacity, which
 * lets overBlack() compute what expectPixel() should find. Label boxes depend on font metrics, so
 * their positions are worked out from the painter's own labelBoxSize().
 */
#include "planning/measure/ui/photo_measure_overlay_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "planning/measure/core/photo_overlay_geometry.h"

namespace orvane::planning {
namespace {

constexpr int kW = 400;
constexpr int kH = 300;
constexpr QRgb kGreen = 0xFF00E676;

QImage paintOverBlack(const PhotoMeasureOverlayPainter& painter) {
  QImage image(kW, kH, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  painter.paint(p, QSizeF(kW, kH));
  return image;
}

// `colour` at `opacity` over black.
QColor overBlack(QRgb colour, double opacity) {
  const QColor c = QColor::fromRgba(colour);
  return QColor(qRound(c.red() * opacity), qRound(c.green() * opacity), qRound(c.blue() * opacity));
}

// Each channel may differ by up to 3 levels, which leaves room for rounding in the blending.
void expectPixel(const QImage& image, int x, int y, const QColor& expected, const char* what) {
  const QColor got = image.pixelColor(x, y);
  EXPECT_NEAR(got.red(), expected.red(), 3) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.green(), expected.green(), 3) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.blue(), expected.blue(), 3) << what << " at " << x << "," << y;
}

PhotoMeasureOverlayPainter painterWith(std::vector<PhotoGuideOverlay> guides, std::vector<PhotoLineOverlay> lines) {
  QFont font;
  // A size in pixels, not points, keeps the label boxes independent of the screen's resolution.
  font.setPixelSize(12);
  font.setBold(true);
  return {std::move(guides), std::move(lines), font, QColor(Qt::black), Qt::LeftToRight};
}

TEST(PhotoMeasureOverlayPainter, GuidesRunAcrossInAmberWithAMarkerAndALabel) {
  // The guide's own colour is not used.
  const auto painter = painterWith({{"g", "Base", 0.5, 0xFF0000FF}}, {});
  const QImage image = paintOverBlack(painter);
  const QColor amber = overBlack(PhotoMeasureOverlayPainter::kGuideAmber, 1);
  expectPixel(image, 300, 150, amber, "the guide line");
  // The line is centred on 0.5 × 300 = 150, so a stroke of full strength on row 149 shows that it
  // extends above the centre.
  expectPixel(image, 390, 149, amber, "the guide line's upper half");
  expectPixel(image, 20, 140, amber, "the marker's upper arm");
  // Colour 0 over black is black again, so this expects that nothing was painted here.
  expectPixel(image, 20, 148, overBlack(0, 1), "the marker's open centre above the line");
  const QSizeF box = painter.labelBoxSize("Base");
  expectPixel(image, 38, qRound(130 + box.height() / 2), overBlack(PhotoMeasureOverlayPainter::kGuideAmber, 0.85),
              "the label box left of its text");
  expectPixel(image, 30, 128, overBlack(0, 1), "left of the label box");
}

TEST(PhotoMeasureOverlayPainter, LinesAreDimmedUnlessSelectedAndLabelledBesideTheirMiddle) {
  struct Case {
    const char* what;
    bool selected;
    double opacity;
    int armTip;  // the vertical arm reaches this far above the end
  };
  // The probes sit 2 px inside the arm's tip and 4 px beyond it. Selected, y 46 is painted and y
  // 40 is black; not selected, y 49 and y 43.
  const Case cases[] = {{"selected", true, 1, 16}, {"not selected", false, 0.75, 13}};
  for (const auto& c : cases) {
    // A rightward line at y 60: its label goes below, 26 px under the middle.
    const auto painter = painterWith({}, {{"a", "12.4 m", {0.1, 0.2}, {0.9, 0.2}, kGreen, c.selected}});
    const QImage image = paintOverBlack(painter);
    const QColor drawn = overBlack(kGreen, c.opacity);
    expectPixel(image, 120, 60, drawn, c.what);
    expectPixel(image, 40, 60 - (c.armTip - 2), drawn, c.what);
    expectPixel(image, 40, 60 - (c.armTip + 4), overBlack(0, 1), c.what);
    expectPixel(image, 40, 57, overBlack(0, 1), c.what);  // the open centre above the line
    const QSizeF box = painter.labelBoxSize("12.4 m");
    // The line runs from x 40 to x 360, so its middle is 200, and 60 + 26 gives the label's centre
    // at y 86.
    const PixelPoint corner = clampedLabelCorner({200, 86}, {box.width(), box.height()}, kW, kH);
    // The label keeps the line's full colour.
    expectPixel(image, qRound(corner.x + 2), qRound(corner.y + box.height() / 2), overBlack(kGreen, 0.85), c.what);
    expectPixel(image, 200, 60 - 26, overBlack(0, 1), c.what);  // nothing on the other side
  }
}

TEST(PhotoMeasureOverlayPainter, ALabelWiderThanTheAreaStartsTwoPixelsIn) {
  const QString wide = QString(80, QLatin1Char('W'));
  const auto painter = painterWith({}, {{"a", wide.toStdString(), {0.5, 0.5}, {0.5, 0.5}, kGreen, true}});
  // Guards the premise: with a narrower label the checks below would prove nothing about clamping.
  ASSERT_GT(painter.labelBoxSize(wide).width(), kW);
  const QImage image = paintOverBlack(painter);
  // The zero-length line's label is centred 26 px above it.
  expectPixel(image, 3, 124, overBlack(kGreen, 0.85), "the box's left end");
  expectPixel(image, 0, 124, overBlack(0, 1), "left of the box");
}

TEST(PhotoMeasureOverlayPainter, TheCrosshairLeavesItsCentreOpen) {
  QImage image(34, 34, QImage::Format_ARGB32);
  image.fill(Qt::black);
  {
    QPainter p(&image);
    CrosshairIconPainter{QColor(Qt::white)}.paint(p, QSizeF(34, 34));
  }
  const QColor black(Qt::black);
  const auto lit = [&](int x, int y) { return image.pixelColor(x, y) != black; };
  // With an even width of 34 the centre falls between pixels 16 and 17, so either may carry the
  // arm.
  EXPECT_TRUE(lit(3, 16) || lit(3, 17));
  EXPECT_TRUE(lit(30, 16) || lit(30, 17));
  EXPECT_TRUE(lit(16, 3) || lit(17, 3));
  EXPECT_TRUE(lit(16, 30) || lit(17, 30));
  for (int d = -3; d <= 3; ++d) {
    EXPECT_FALSE(lit(17 + d, 17)) << d;
    EXPECT_FALSE(lit(17, 17 + d)) << d;
  }
}

}  // namespace
}  // namespace orvane::planning
