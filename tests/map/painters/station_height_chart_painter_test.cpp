/*
 * Draws a chart of height over time onto a black 400 × 300 canvas and looks for its lines by
 * colour. One helper builds a complete painter around given samples, a second makes a wave of
 * samples, and a third turns a time into the x position where a line is expected. Trace, now line
 * and selected line are pure blue, green and red, so the pixel helpers can tell them from each
 * other and from the grey grid and labels. Tests change fields of the painter and paint again.
 */
#include "map/painters/station_height_chart_painter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "map/painters/painter_canvas.h"

namespace orvane::map {
namespace {

using base::DateTime;
using base::Duration;

// A 400 × 300 chart: plot from x 58 to 388 and y 12 to 258.
const DateTime kStart = DateTime::utc(2026, 3, 1, 0);
const DateTime kEnd = DateTime::utc(2026, 3, 1, 6);
const QColor kLine(0, 0, 255), kNow(0, 200, 0), kAccent(255, 0, 0);

// Maps the window linearly onto the 330 px between 58 and 388, always with the full six hours: one
// hour gives 58 + 55 = 113 and four hours give 278. It does not follow a painter whose windowEnd
// was changed.
double xOf(const DateTime& t) {
  return 58 + 330.0 * static_cast<double>(t.difference(kStart).inMicroseconds()) /
                  static_cast<double>(kEnd.difference(kStart).inMicroseconds());
}

StationHeightChartPainter chart(std::vector<HeightChartSample> samples) {
  StationHeightChartPainter painter;
  // The samples are shared and constant, so copies of the painter point to the same list.
  painter.samples = std::make_shared<const std::vector<HeightChartSample>>(std::move(samples));
  painter.windowStart = kStart;
  painter.windowEnd = kEnd;
  painter.now = kStart.add(Duration::hours(1));
  painter.grid = QColor(90, 90, 90);
  painter.line = kLine;
  painter.labels = QColor(160, 160, 160);
  painter.accent = kAccent;
  painter.background = Qt::black;
  painter.nowLine = kNow;
  painter.axisTitle = "Height (km)";
  painter.tickLabel = [](const DateTime& t) { return std::to_string(t.hour()) + ":00"; };
  return painter;
}

// Every 10 minutes from the start, a gentle wave between 410 and 420 km.
std::vector<HeightChartSample> wave(double amplitude = 5) {
  std::vector<HeightChartSample> samples;
  for (int m = 0; m <= 360; m += 10) {
    // The sine takes the hours as radians, so the peak comes at π / 2 = 1.57 h. There are 37
    // samples, and sample i lies 10 * i minutes after the start. An amplitude of 0 gives a flat
    // line at 415.
    samples.push_back({kStart.add(Duration::minutes(m)), 415 + amplitude * std::sin(m / 60.0)});
  }
  return samples;
}

// Compares channel by channel; the tolerance lets a line pass although antialiasing has mixed it
// with the background.
bool near(const QImage& image, double x, double y, QColor colour, int tolerance = 70) {
  const QColor c = image.pixelColor(static_cast<int>(x), static_cast<int>(y));
  return std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
         std::abs(c.blue() - colour.blue()) <= tolerance;
}

// Rows of [top, bottom) where the two columns around `x` hold a pixel of the
// pure hue of `colour` (an antialiased 1.2-wide line may fall across both).
int inkedInColumn(const QImage& image, double x, QColor colour, int top, int bottom) {
  const auto hued = [&](int px, int y) {
    const QColor c = image.pixelColor(px, y);
    // A channel the colour has must exceed 60, and one it lacks must stay below 40. Grey grid
    // lines at 90 fail the second half for blue, green and red alike, while a dimmed edge of a
    // coloured line still passes.
    const auto strong = [](int want, int have) { return want > 0 ? have > 60 : have < 40; };
    return strong(colour.red(), c.red()) && strong(colour.green(), c.green()) && strong(colour.blue(), c.blue());
  };
  int count = 0;
  const int column = static_cast<int>(std::floor(x));
  // The || counts a row once even if both columns match, so the result is a number of rows.
  for (int y = top; y < bottom; ++y) count += hued(column - 1, y) || hued(column, y);
  return count;
}

TEST(StationHeightChartPainter, NothingWithFewerThanTwoVectorsInTheWindow) {
  auto samples = wave();
  const QImage one = testing::paintCanvas(chart({samples[3]}), 400, 300, Qt::black);
  EXPECT_EQ(one.pixelColor(200, 150), QColor(Qt::black));
  // Two vectors, only one of them inside the window.
  const QImage outside = testing::paintCanvas(
      chart({{kStart.subtract(Duration::hours(1)), 415}, {kStart.add(Duration::hours(2)), 415}}), 400, 300,
      Qt::black);
  // y = 258 is the bottom edge of the plot. Black along it shows that the frame of the chart is
  // left out too, not just the trace.
  for (int x = 0; x < 400; x += 7) EXPECT_EQ(outside.pixelColor(x, 258), QColor(Qt::black)) << x;
}

TEST(StationHeightChartPainter, NowAndSelectedLinesOnlyInsideTheWindow) {
  StationHeightChartPainter painter = chart(wave());
  // 24 * 10 minutes = 4 h.
  painter.selected = 24;  // 4 h after the start
  QImage image = testing::paintCanvas(painter, 400, 300, Qt::black);
  const double nowX = xOf(painter.now), selectedX = xOf((*painter.samples)[24].time);
  // The plot is 246 rows high, so more than 150 matching rows can only be a line along most of its
  // height.
  EXPECT_GT(inkedInColumn(image, nowX, kNow, 12, 258), 150) << "the now line in the status-good colour";
  EXPECT_GT(inkedInColumn(image, selectedX, kAccent, 12, 258), 150) << "the selected line in accent";
  EXPECT_EQ(inkedInColumn(image, nowX, kAccent, 12, 258), 0);
  testing::saveSnapshot(image, "station_height_chart");

  painter.now = kEnd.add(Duration::minutes(1));
  // Shortening the window to 3 h puts the vector at 4 h outside, though it is still selected. The
  // now time lies beyond the end as well.
  painter.windowEnd = kStart.add(Duration::hours(3));  // the selected vector now lies outside
  image = testing::paintCanvas(painter, 400, 300, Qt::black);
  for (double x = 58; x < 388; x += 1) ASSERT_EQ(inkedInColumn(image, x, kNow, 20, 250), 0) << x;
  // Fewer than 3 rows per column rules out a vertical line but tolerates a stray mark.
  for (double x = 58; x < 388; x += 1) ASSERT_LT(inkedInColumn(image, x, kAccent, 20, 250), 3) << x;
}

// Lowest and highest height are equal here, so scaling by their difference alone would divide by
// zero. The trace has to land at y = 135, and the probes 7 px above and below show that it is a
// thin line.
TEST(StationHeightChartPainter, FlatTraceLiesInTheMiddleOfItsBand) {
  StationHeightChartPainter painter = chart(wave(0));
  painter.now = kEnd.add(Duration::hours(1));
  const QImage image = testing::paintCanvas(painter, 400, 300, Qt::black);
  EXPECT_TRUE(near(image, 200, 135, kLine)) << "415 km at y = 12 + 246 / 2";
  EXPECT_FALSE(near(image, 200, 128, kLine));
  EXPECT_FALSE(near(image, 200, 142, kLine));
}

// If 650 and 150 counted, the scale would span 500 km and the 10 km wave would shrink to about 5
// px near the middle. The limit of 50 for its top then could not be met.
TEST(StationHeightChartPainter, VectorsOutsideTheWindowDoNotScale) {
  auto samples = wave();
  samples.insert(samples.begin(), {kStart.subtract(Duration::hours(2)), 650});
  samples.push_back({kEnd.add(Duration::hours(2)), 150});
  StationHeightChartPainter painter = chart(samples);
  painter.now = kEnd.add(Duration::hours(1));
  const QImage image = testing::paintCanvas(painter, 400, 300, Qt::black);
  // The wave peaks at 420 km 1.57 h in: near the top of the plot, not squeezed.
  const double peakX = xOf(kStart.add(Duration::minutes(94)));
  // Starts at the image height, so finding no trace at all also fails the check below.
  int highest = 300;
  for (int y = 12; y < 258; ++y) {
    if (near(image, peakX, y, kLine)) {
      highest = y;
      break;
    }
  }
  EXPECT_LT(highest, 50);
}

TEST(StationHeightChartPainter, RepaintsForTheNowColour) {
  const StationHeightChartPainter a = chart(wave());
  StationHeightChartPainter b = a;
  EXPECT_FALSE(b.shouldRepaint(a));
  b.nowLine = Qt::yellow;
  EXPECT_TRUE(b.shouldRepaint(a));
  // Back to an exact copy, so that the formatter is the one difference left.
  b = a;
  // A lambda has no equality to compare. Code that swaps the formatter must change another
  // compared field if the chart is to be redrawn.
  b.tickLabel = [](const DateTime&) { return std::string("x"); };
  EXPECT_FALSE(b.shouldRepaint(a)) << "a new tick formatter alone does not repaint";
}

}  // namespace
}  // namespace orvane::map
