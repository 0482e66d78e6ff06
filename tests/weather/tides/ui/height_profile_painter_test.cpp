/*
 * Checks HeightProfilePainter by painting it into a transparent off-screen image and reading
 * pixels back. chartOver builds a chart whose colours can be told apart by channel, painted
 * renders it, and blank and rowHasDim question the picture. A test that needs the position of a
 * height builds a TideChartScale with the same size, time range and series as the chart, so
 * painter and scale must agree on the layout for the probes to hit. Repainting is tested without
 * an image, by comparing altered copies of one chart.
 */
#include "weather/tides/ui/height_profile_painter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>

#include "weather/tides/core/tide_chart_scale.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

const DateTime kStart = DateTime::utc(2025, 6, 10);

// An empty series collapses the time range to kStart instead of calling front() or back() on
// nothing, which would be undefined.
HeightProfilePainter chartOver(std::vector<TidePoint> series) {
  HeightProfilePainter chart;
  chart.start = series.empty() ? kStart : series.front().time;
  chart.end = series.empty() ? kStart : series.back().time;
  // Moves the series away, so it has to come after start and end have been read from it.
  chart.samples = std::make_shared<const std::vector<TidePoint>>(std::move(series));
  // Now and the cursor sit a day before the range, so a test that wants either inside the chart
  // has to set it.
  chart.now = chart.start.subtract(Duration::days(1));
  chart.cursor = chart.now;
  chart.borderColour = QColor(60, 60, 60);
  chart.accentColour = QColor(0, 255, 0);
  chart.dimColour = QColor(255, 0, 255);
  chart.textColour = QColor(255, 255, 255);
  return chart;
}

QImage painted(const HeightProfilePainter& chart, QSize size = {238, 126}) {
  QImage image(size, QImage::Format_ARGB32);
  // A new QImage holds uninitialised memory; without the fill, blank() would read garbage as
  // drawing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  chart.paintHeightProfile(painter, QSizeF(size));
  // Ends painting before the image is returned, as a QPainter must not be active on it while it is
  // handed over.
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

// Whether a row of the plot holds the datum colour (magenta) anywhere.
bool rowHasDim(const QImage& image, int y) {
  // Skips 30 columns on the left and 8 on the right: at the default width of 238 that searches x =
  // 30 to 229, the 200 columns of the plot.
  for (int x = 30; x < image.width() - 8; ++x) {
    // The thresholds leave room for blended edges yet exclude the other colours of chartOver: grey
    // 60 fails red > 60, and the green accent and white text both fail green < 40.
    const QColor c = image.pixelColor(x, y);
    if (c.alpha() > 0 && c.red() > 60 && c.blue() > 60 && c.green() < 40) return true;
  }
  return false;
}

// A width of 38 or a height of 26 leaves no room for a plot, even with two samples. One pixel more
// each way, 39 by 27, is enough for something to appear.
TEST(HeightProfilePainter, NothingIsDrawnWithoutTwoSamplesOrWithoutAPlot) {
  EXPECT_TRUE(blank(painted(chartOver({{kStart, 1.0}}))));
  const std::vector<TidePoint> two{{kStart, 1.0}, {kStart.add(Duration::hours(2)), 2.0}};
  EXPECT_TRUE(blank(painted(chartOver(two), {38, 126})));
  EXPECT_TRUE(blank(painted(chartOver(two), {238, 26})));
  EXPECT_FALSE(blank(painted(chartOver(two), {39, 27})));
}

TEST(HeightProfilePainter, TheCurveRunsThroughItsSamplesAboveItsFill) {
  const std::vector<TidePoint> series{{kStart, 1.0}, {kStart.add(Duration::hours(1)), 1.0}, {kStart.add(Duration::hours(2)), 1.0}};
  const HeightProfilePainter chart = chartOver(series);
  const QImage image = painted(chart);
  const TideChartScale scale(238, 126, {chart.start, chart.end}, series);
  // Column 130 is the middle of the plot, 30 + 200 / 2. The series is flat, so the height there is
  // 1.0 and rounding is the only offset between scale and pixel.
  const QColor onCurve = image.pixelColor(130, static_cast<int>(std::lround(scale.y(1.0))));
  EXPECT_GT(onCurve.green(), 200);
  EXPECT_LT(onCurve.red(), 80);
  const int above = static_cast<int>((scale.top() + scale.y(1.0)) / 2);
  // Guards the next check: if the probe were within two pixels of the top, it could hit what is
  // drawn there instead of the empty space above the curve.
  ASSERT_GT(above, scale.top() + 2);
  EXPECT_EQ(qAlpha(image.pixel(130, above)), 0);
  EXPECT_GT(qAlpha(image.pixel(130, static_cast<int>(scale.y(0.5)))), 0);
}

TEST(HeightProfilePainter, ADatumIsDrawnOnlyStrictlyInsideTheRange) {
  // Samples 0..1: lo = -0.17, hi = 1.17 after the padding.
  const std::vector<TidePoint> series{{kStart, 0.0}, {kStart.add(Duration::hours(2)), 1.0}};
  const TideChartScale scale(238, 126, {kStart, kStart.add(Duration::hours(2))}, series);
  struct Case {
    double value;
    bool drawn;
  };
  // The two ends of the padded range count as outside. The inner cases lie 0.3 m from them, at
  // about 0.13 and 0.87, far enough in for the line to be clear of the edges.
  for (const Case c : {Case{scale.low(), false}, Case{scale.high(), false}, Case{scale.low() + 0.3, true},
                       Case{scale.high() - 0.3, true}}) {
    HeightProfilePainter chart = chartOver(series);
    chart.datums = {{"MSL", c.value}};
    const QImage image = painted(chart);
    // The line may fall on either side of the rounded row, so its two neighbours are searched as
    // well.
    const int y = static_cast<int>(std::lround(scale.y(c.value)));
    // The datum line is the only magenta a chart without events draws.
    EXPECT_EQ(rowHasDim(image, y) || rowHasDim(image, y - 1) || rowHasDim(image, y + 1), c.drawn) << c.value;
  }
}

TEST(HeightProfilePainter, UsUnitsChangeTheScaleButNotTheCurve) {
  // 1.5 m is 4.92 ft, shown with one decimal as 4.9.
  EXPECT_EQ(heightProfileScaleText(1.5, true), "4.9");
  EXPECT_EQ(heightProfileScaleText(1.5, false), "1.5");
  // -0.25 is an exact tie and goes away from zero; rounding half to even would give -0.2.
  EXPECT_EQ(heightProfileScaleText(-0.25, false), "-0.3");
  const std::vector<TidePoint> series{{kStart, 0.2}, {kStart.add(Duration::hours(2)), 1.5}};
  HeightProfilePainter metric = chartOver(series);
  HeightProfilePainter us = metric;
  us.usUnits = true;
  const QImage a = painted(metric);
  const QImage b = painted(us);
  // The 200 columns from x = 30 must match pixel for pixel, while the 30 columns to their left,
  // which hold the scale texts, must differ.
  EXPECT_EQ(a.copy(30, 0, 200, 126), b.copy(30, 0, 200, 126));
  EXPECT_NE(a.copy(0, 0, 30, 126), b.copy(0, 0, 30, 126));
}

TEST(HeightProfilePainter, ALookAtAStationDay) {
  std::vector<TidePoint> series;
  for (int i = 0; i <= 48; ++i) {
    // 49 samples half an hour apart cover 24 hours. The heights swing 1.3 m around 0.9 m, so from
    // -0.4 to 2.2.
    series.push_back({kStart.add(Duration::minutes(30 * i)), 1.1 + 1.3 * std::sin(i * 0.26) - 0.2});
  }
  HeightProfilePainter chart = chartOver(series);
  chart.events = {{kStart.add(Duration::hours(3)), 2.2, true}, {kStart.add(Duration::hours(15)), -0.4, false}};
  chart.now = kStart.add(Duration::hours(9));
  chart.cursor = kStart.add(Duration::hours(12));
  chart.datums = {{"MSL", 1.0}, {"MHHW", 2.0}};
  chart.latitude = 47.6;
  chart.longitude = -122.3;
  chart.timeFormatter = [](const DateTime& t) { return std::to_string(t.hour()) + ":00"; };
  const QImage image = painted(chart, {360, 120});
  EXPECT_FALSE(blank(image));
  // Written to the working directory for a person to look at; the test itself asserts only that
  // something was drawn.
  image.save(QDir::current().filePath("height_profile_station_day.png"));
}

// Fixes which fields shouldRepaint compares. Samples count by list identity, so a new list with
// equal contents repaints, and the cursor repaints even when just its zone kind changes and the
// instant stays. Events, now, colours, time formatter and datums are not compared: a change to one
// of them alone brings no repaint.
TEST(HeightProfilePainter, RepaintsForTheComparedFieldsOnly) {
  const std::vector<TidePoint> series{{kStart, 0.0}, {kStart.add(Duration::hours(2)), 1.0}};
  const HeightProfilePainter before = chartOver(series);
  const struct {
    const char* change;
    std::function<void(HeightProfilePainter&)> apply;
    bool repaints;
  } cases[] = {
      {"nothing", [](HeightProfilePainter&) {}, false},
      {"font base", [](HeightProfilePainter& p) { p.fontBase = 16; }, true},
      {"equal samples, new list",
       [](HeightProfilePainter& p) { p.samples = std::make_shared<const std::vector<TidePoint>>(*p.samples); }, true},
      {"cursor", [](HeightProfilePainter& p) { p.cursor = p.cursor.add(Duration::minutes(1)); }, true},
      {"cursor in another zone kind", [](HeightProfilePainter& p) { p.cursor = p.cursor.toLocal(); }, true},
      {"start", [](HeightProfilePainter& p) { p.start = p.start.subtract(Duration::hours(1)); }, true},
      {"end", [](HeightProfilePainter& p) { p.end = p.end.add(Duration::hours(1)); }, true},
      {"latitude", [](HeightProfilePainter& p) { p.latitude = 10; }, true},
      {"longitude", [](HeightProfilePainter& p) { p.longitude = 10; }, true},
      {"US units", [](HeightProfilePainter& p) { p.usUnits = true; }, true},
      {"events", [](HeightProfilePainter& p) { p.events = {{kStart, 1.0, true}}; }, false},
      {"now", [](HeightProfilePainter& p) { p.now = p.now.add(Duration::hours(1)); }, false},
      {"colours",
       [](HeightProfilePainter& p) {
         // Changes the four colours together, each to a value it did not have, so comparing even
         // one of them would fail the case.
         p.accentColour = Qt::red;
         p.borderColour = Qt::red;
         p.dimColour = Qt::red;
         p.textColour = Qt::red;
       },
       false},
      {"time formatter", [](HeightProfilePainter& p) { p.timeFormatter = [](const DateTime&) { return "x"; }; }, false},
      {"datums", [](HeightProfilePainter& p) { p.datums = {{"MSL", 0.5}}; }, false},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so changes do not add up. The copy shares the sample
    // list, which is why the "nothing" case needs no repaint.
    HeightProfilePainter next = before;
    c.apply(next);
    EXPECT_EQ(next.shouldRepaint(before), c.repaints) << c.change;
  }
}

}  // namespace
}  // namespace orvane::weather
