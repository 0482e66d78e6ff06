/*
 * Checks paintTideChart by rendering an input into a transparent image and probing single pixels.
 * inputOver turns a series into a complete input, painted draws it, and blank tells whether
 * anything was drawn. The curve test finds its rows through a TideChartScale built from the same
 * size, window and series, so the scale has to match the painter's layout.
 */
#include "weather/tides/ui/tide_chart_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "weather/tides/core/tide_chart_scale.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

TideChartPaintInput inputOver(std::vector<TidePoint> series) {
  // Both ends are taken before the series is moved into the input below; an empty series gives a
  // window of no length.
  const DateTime start = series.empty() ? DateTime::utc(2025, 6, 10) : series.front().time;
  const DateTime end = series.empty() ? start : series.back().time;
  return {.series = std::move(series),
          .window = {start, end},
          .referenceTime = start.subtract(Duration::days(1)),
          .now = start.subtract(Duration::days(1)),
          .border = QColor(60, 60, 60),
          .accent = QColor(0, 255, 0),
          .dimText = QColor(128, 128, 128),
          .text = QColor(255, 255, 255)};
}

QImage painted(const TideChartPaintInput& input, QSize size = {238, 126}) {
  QImage image(size, QImage::Format_ARGB32);
  // Clears the uninitialised pixels, so that a non-zero alpha later means the painter drew there.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paintTideChart(painter, QSizeF(size), input);
  painter.end();
  return image;
}

bool blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

TEST(TideChartPainter, NothingIsDrawnWithoutTwoPointsOrWithoutAPlot) {
  const DateTime t = DateTime::utc(2025, 6, 10);
  EXPECT_TRUE(blank(painted(inputOver({{t, 1.0}}))));
  // Two points would be enough for a curve; the 38 pixel width is what leaves no plot.
  EXPECT_TRUE(blank(painted(inputOver({{t, 1.0}, {t.add(Duration::hours(2)), 2.0}}), {38, 126})));
}

TEST(TideChartPainter, TheCurveRunsThroughItsPointsInTheAccentColour) {
  const DateTime t = DateTime::utc(2025, 6, 10);
  const std::vector<TidePoint> series{{t, 1.0}, {t.add(Duration::hours(1)), 1.0}, {t.add(Duration::hours(2)), 1.0}};
  const TideChartPaintInput input = inputOver(series);
  const QImage image = painted(input);
  const TideChartScale scale(238, 126, input.window, series);
  // The flat curve at 1 m, halfway along.
  const QColor onCurve = image.pixelColor(130, static_cast<int>(std::lround(scale.y(1.0))));
  EXPECT_GT(onCurve.green(), 200);
  EXPECT_LT(onCurve.red(), 80);
  // Between the top line and the curve nothing is drawn; below the curve the
  // area is filled.
  const int above = static_cast<int>((scale.top() + scale.y(1.0)) / 2);
  // Keeps the probe clear of the top line, so a transparent pixel there really means nothing is
  // drawn above the curve.
  ASSERT_GT(above, scale.top() + 2);
  EXPECT_EQ(qAlpha(image.pixel(130, above)), 0);
  EXPECT_GT(qAlpha(image.pixel(130, static_cast<int>(scale.y(0.5)))), 0);
}

}  // namespace
}  // namespace orvane::weather
