/*
 * Paints a chart into an off-screen image and checks single pixels against positions worked out by
 * hand from the plot rectangle. Most tests follow one path: daySeries or a local loop builds the
 * samples, chartOf wraps them in a chart with fixed range and colours, the test alters a few
 * fields, and render paints the result and saves a picture for people to look at. The checks then
 * read the image through at and isSeries, which rely on the chosen colours differing clearly by
 * channel. The repaint test draws nothing and only compares chart values.
 */
#include "weather/space_weather/ui/time_series_chart_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "common/widgets/view_test_support.h"
#include "support/scoped_time_zone.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

constexpr QRgb kBackground = 0xFF101010u;
// Low red and full blue, so that isSeries can tell it from the grey grid, the white cursor, the
// green labels and the orange dashes.
constexpr QRgb kSeries = 0xFF2080FFu;
constexpr QRgb kCursor = 0xFFFFFFFFu;
// A canvas 284 x 188: the plot from x 34 to 274 (240 wide), y 16 to 172.
constexpr int kWidth = 284;
constexpr int kHeight = 188;
// One day over 240 pixels gives 10 pixels an hour, so 06:00 stands at x 34 + 60 = 94 and noon at x
// 154.
const DateTime kStart = DateTime::utc(2026, 3, 10, 0);
const DateTime kEnd = DateTime::utc(2026, 3, 11, 0);

using Series = TimeSeriesChartPainter::Series;

// Samples every 10 minutes over the day, value = f(minutes).
Series daySeries(double (*f)(int)) {
  auto samples = std::make_shared<std::vector<TimedValue>>();
  // Both ends are included: 145 samples, the last exactly on kEnd.
  for (int m = 0; m <= 24 * 60; m += 10) samples->push_back({(kStart + Duration::minutes(m)).toUtc(), f(m)});
  return samples;
}

TimeSeriesChartPainter chartOf(Series samples) {
  TimeSeriesChartPainter chart;
  chart.samples = std::move(samples);
  chart.start = kStart;
  chart.end = kEnd;
  // Now stands on the right edge of the plot; tests that need that edge or the whole plot free of
  // a cursor override now or planningTime.
  chart.now = kEnd;
  chart.decimals = 1;
  chart.seriesColour = QColor::fromRgba(kSeries);
  chart.gridColour = QColor::fromRgba(0xFF404040u);
  chart.labelColour = QColor::fromRgba(0xFF00FF00u);
  chart.cursorColour = QColor::fromRgba(kCursor);
  chart.dashedColour = QColor::fromRgba(0xFFFF8000u);
  chart.timeLabel = [](const DateTime& local) { return QString::number(local.hour()); };
  return chart;
}

QImage render(const TimeSeriesChartPainter& chart, const char* name) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(kBackground);
  QWidget context;
  {
    // The inner scope ends the painter before the image is saved and returned.
    QPainter painter(&image);
    paintTimeSeriesChart(chart, painter, QSizeF(kWidth, kHeight), &context);
  }
  const QString path = common::testing::snapshotDir() + "/time_series_chart_" + name + ".png";
  // Only the saved copy is enlarged; the returned image keeps its size, so plot coordinates equal
  // pixel coordinates. The name must differ between renders or one picture overwrites another.
  EXPECT_TRUE(image.scaled(image.size() * 3).save(path)) << path.toStdString();
  return image;
}

// Forces full alpha so that a pixel compares equal to the opaque constants.
QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }
// The thresholds leave room for antialiasing: over the plain background a pixel passes once the
// line covers about 60% of it, as blue must rise from 0x10 past 0xA0.
bool isSeries(QRgb p) { return qBlue(p) > 0xA0 && qRed(p) < 0x60; }

TEST(TimeSeriesChartPainter, FewerThanTwoSamplesPaintNothing) {
  auto one = std::make_shared<std::vector<TimedValue>>(std::vector<TimedValue>{{kStart, 3}});
  const QImage image = render(chartOf(one), "empty");
  for (int y = 0; y < kHeight; ++y) {
    // ASSERT ends the test at the first painted pixel instead of reporting thousands.
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(at(image, x, y), kBackground) << x << "," << y;
  }
}

TEST(TimeSeriesChartPainter, LineScaleAndZeroShading) {
  // -8 to 6 with includeZero: raw 3.5, step 5, -10 to 10; y(v) = 16 + (10 - v) / 20 x 156.
  TimeSeriesChartPainter chart = chartOf(daySeries([](int m) { return m < 720 ? -8.0 : 6.0; }));
  chart.includeZero = true;
  chart.planningTime = (kStart - Duration::hours(1)).toUtc();  // no cursor over the newest dot
  const QImage image = render(chart, "bz");
  EXPECT_TRUE(isSeries(at(image, 100, 156))) << "-8 at y 156.4";
  EXPECT_TRUE(isSeries(at(image, 200, 47))) << "6 at y 47.2";
  // Row 120 is about -3.3, between the grid lines at 0 (y 94) and -5 (y 133). The background is
  // grey, so surplus red can only come from the shading.
  const QRgb shaded = at(image, 80, 120);
  EXPECT_GT(qRed(shaded), qGreen(shaded) + 8) << "red below 0 (y 94)";
  EXPECT_EQ(at(image, 80, 70), kBackground) << "nothing above 0 between grid lines";
  EXPECT_TRUE(isSeries(at(image, 273, 47))) << "the newest sample's dot";
  bool label = false;
  // Where the glyph strokes fall depends on the font, so one bright green pixel anywhere in the
  // row is enough.
  for (int x = 0; x < 30; ++x) label |= qGreen(at(image, x, 94)) > 0x80;
  EXPECT_TRUE(label) << "the 0 label left of the plot";
}

TEST(TimeSeriesChartPainter, GapsBreakTheLine) {
  auto samples = std::make_shared<std::vector<TimedValue>>();
  for (int m = 0; m <= 24 * 60; m += 10) {
    // The samples at 600 and 840 stay, so the gap runs from x 134 to x 174 with noon in its
    // middle.
    if (m > 600 && m < 840) continue;  // four hours missing
    samples->push_back({(kStart + Duration::minutes(m)).toUtc(), 5});
  }
  samples->front().value = 0;  // the scale spans 0 to 5
  const QImage image = render(chartOf(samples), "gap");
  // The row of value 5 is searched for in column 60, well before the gap, so the test needs no
  // knowledge of the scale's rounding. It stays -1 if no line is found, and the ASSERT then stops
  // before it is used as a coordinate.
  int y5 = -1;
  for (int y = 16; y < 172; ++y) {
    if (isSeries(at(image, 60, y))) y5 = y;
  }
  ASSERT_GT(y5, 0);
  EXPECT_FALSE(isSeries(at(image, 34 + 120, y5))) << "no line across the gap at noon";
  EXPECT_TRUE(isSeries(at(image, 34 + 80, y5)));
}

TEST(TimeSeriesChartPainter, DenseSeriesKeepTheirSpikes) {
  // A minute every sample, 6 per plot pixel: one spike to 10 and one dip to -10 amid zeros.
  auto samples = std::make_shared<std::vector<TimedValue>>();
  for (int m = 0; m <= 24 * 60; ++m) {
    const double v = m == 300 ? 10 : m == 1000 ? -10 : 0;
    samples->push_back({(kStart + Duration::minutes(m)).toUtc(), v});
  }
  TimeSeriesChartPainter chart = chartOf(samples);
  chart.now = DateTime::utc(2030, 1, 1);  // no cursor
  const QImage image = render(chart, "dense_spikes");
  // -10 to 10, step 5: 10 at y 16, -10 at y 172; spike at x 34 + 300/1440 x 240 = 84, dip at 200.7.
  bool spike = false, dip = false;
  // A few columns around the computed x allow for rounding, and row 18 lies just inside the peak
  // at y 16.
  for (int x = 82; x <= 86; ++x) spike |= isSeries(at(image, x, 18));
  for (int x = 198; x <= 203; ++x) dip |= isSeries(at(image, x, 170));
  EXPECT_TRUE(spike);
  EXPECT_TRUE(dip);
  EXPECT_TRUE(isSeries(at(image, 150, 94))) << "the zero line between";
}

TEST(TimeSeriesChartPainter, CursorAtThePlanningTimeAndFaintNow) {
  TimeSeriesChartPainter chart = chartOf(daySeries([](int m) { return m / 60.0; }));
  chart.now = (kStart + Duration::hours(18)).toUtc();
  chart.planningTime = (kStart + Duration::hours(6)).toUtc();
  auto readout = std::make_shared<std::vector<TimedValue>>(*daySeries([](int) { return 7.0; }));
  chart.readoutSeries = readout;
  chart.showPair = true;
  const QImage image = render(chart, "cursor");
  // An antialiased vertical line may be shared between neighbouring columns, so the brightest of
  // three counts.
  EXPECT_GT(std::max({qRed(at(image, 93, 100)), qRed(at(image, 94, 100)), qRed(at(image, 95, 100))}), 0xA0)
      << "the cursor at 06:00 (x 94)";
  const int faint = std::max(qRed(at(image, 214, 100)), qRed(at(image, 213, 100)));
  // 0x18 is just above the background's 0x10, so the line must be visible yet stay well below the
  // cursor's brightness.
  EXPECT_GT(faint, 0x18);
  EXPECT_LT(faint, 0x80) << "now's line is faint";
  // The label box at the top, around the cursor.
  EXPECT_NE(at(image, 94, 1), kBackground);

  chart.planningTime = (kStart - Duration::hours(1)).toUtc();
  const QImage outside = render(chart, "cursor_outside");
  EXPECT_EQ(at(outside, 94, 100), kBackground);
}

TEST(TimeSeriesChartPainter, TicksEverySixHoursOnADay) {
  // Ticks depend on the local time zone; UTC puts 06:00, 12:00 and 18:00 at x 94, 154 and 214.
  const testing::ScopedTimeZone zone("UTC");
  const QImage image = render(chartOf(daySeries([](int) { return 1.0; })), "ticks");
  for (const int x : {94, 154, 214}) EXPECT_NE(at(image, x, 173), kBackground) << x;
  EXPECT_EQ(at(image, 124, 173), kBackground);
  EXPECT_EQ(at(image, 34, 174), kBackground) << "no tick at the window start";
}

TEST(TimeSeriesChartPainter, DashedCompanionAndDayNightBand) {
  TimeSeriesChartPainter chart = chartOf(daySeries([](int) { return 0.0; }));
  // With values 0 and 10 the dashed line runs along the plot's top edge, y 16, and may spill into
  // row 15.
  chart.dashedSeries = daySeries([](int) { return 10.0; });
  chart.latitude = 64.8;
  chart.longitude = -147.7;
  const QImage image = render(chart, "dashed_band");
  int orange = 0;
  for (int x = 40; x < 270; ++x) {
    // Both pixels have full alpha, so the larger number is the one with more red, which picks the
    // row holding the dash.
    const QRgb p = qMax(at(image, x, 15), at(image, x, 16));
    orange += qRed(p) > 0x60 && qBlue(p) < 0x40;
  }
  EXPECT_GT(orange, 80) << "dashes along the top";
  // A solid line would count nearly all 230 columns, so the upper bound proves the gaps.
  EXPECT_LT(orange, 200) << "with gaps";
  EXPECT_NE(at(image, 100, 170), kBackground) << "the band at the plot's bottom";
}

TEST(TimeSeriesChartPainter, RepaintRule) {
  const TimeSeriesChartPainter base = chartOf(daySeries([](int) { return 1.0; }));
  EXPECT_FALSE(base.needsRepaint(base));
  // Each change is applied alone to a fresh copy of base, so a failing index names the one field
  // the rule missed. Sample lists count as changed when the pointer differs, even if their values
  // are equal.
  std::vector<std::function<void(TimeSeriesChartPainter&)>> changes = {
      [](auto& c) { c.fontSize = 15; },
      [](auto& c) { c.samples = std::make_shared<std::vector<TimedValue>>(*c.samples); },  // same values, new list
      [](auto& c) { c.planningTime = kStart; },
      [](auto& c) { c.now = kStart; },
      [](auto& c) { c.dashedSeries = c.samples; },
      [](auto& c) { c.readoutSeries = c.samples; },
      [](auto& c) { c.showPair = true; },
      [](auto& c) { c.readoutDecimals = 3; },
      [](auto& c) { c.readoutUnit = QStringLiteral(" nT"); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    TimeSeriesChartPainter changed = base;
    changes[i](changed);
    EXPECT_TRUE(changed.needsRepaint(base)) << i;
  }
  TimeSeriesChartPainter colour = base;
  colour.seriesColour = Qt::red;
  EXPECT_FALSE(colour.needsRepaint(base)) << "not in the rule";
}

}  // namespace
}  // namespace orvane::weather
