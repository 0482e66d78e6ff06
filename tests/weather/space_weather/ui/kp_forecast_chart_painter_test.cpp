/*
 * Paints Kp charts into an image in memory and checks single pixels, so the expected places follow
 * from the canvas geometry below. chartOf gives a chart with plain colours and no time lines, a
 * test changes the inputs it is about, and render paints it on a flat background; the small
 * helpers then turn the image into colours, text columns and counts of labels. Each render also
 * saves an enlarged picture under the name it is given, so two renders with one name would
 * overwrite each other. The last test paints nothing and compares chart inputs only.
 */
#include "weather/space_weather/ui/kp_forecast_chart_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>

#include "common/widgets/view_test_support.h"
#include "support/scoped_time_zone.h"

namespace orvane::weather {
namespace {

using base::DateTime;

constexpr QRgb kBackground = 0xFF101010u;
constexpr QRgb kLabel = 0xFF00FF00u;   // pure green: text pixels stand out
constexpr QRgb kCursor = 0xFFFFFFFFu;
// A canvas 268 x 124: plot 240 wide from x 22, 90 high from y 16, bottom 106.
constexpr int kWidth = 268;
// The margins take 28 of the width and 34 of the height; with eight points the 240 px plot gives
// slots of exactly 30 px, which keeps the sampled columns on whole numbers.
constexpr int kHeight = 124;
constexpr int kBottom = 106;
const DateTime kStart = DateTime::utc(2024, 1, 16);

// Point j lies 3j hours after kStart, and the first `observedCount` points count as observed: with
// 6, indexes 0 to 5. The default of 0 makes the whole series a prediction.
std::vector<KpPoint> threeHourly(const std::vector<double>& values, int observedCount = 0) {
  std::vector<KpPoint> points;
  for (std::size_t j = 0; j < values.size(); ++j) {
    points.push_back({DateTime::fromMillisecondsSinceEpoch(
                          kStart.millisecondsSinceEpoch() + static_cast<std::int64_t>(j) * 3 * 3'600'000, true),
                      values[j], static_cast<int>(j) < observedCount});
  }
  return points;
}

// Planning time, section labels, time labels and place are left out, so a test that needs one has
// to set it.
KpForecastChartPainter chartOf(std::vector<KpPoint> points) {
  return {.fontSize = 14,
          .points = std::move(points),
          .now = DateTime::utc(2030, 1, 1),  // out of range: no lines
          .gridColour = QColor::fromRgba(0xFF404040u),
          .labelColour = QColor::fromRgba(kLabel),
          .cursorColour = QColor::fromRgba(kCursor)};
}

QImage render(const KpForecastChartPainter& chart, const char* name, QSize size = QSize(kWidth, kHeight)) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(kBackground);
  QWidget context;
  {
    // The inner block ends the painter before the image is scaled, saved and returned.
    QPainter painter(&image);
    chart.paint(painter, QSizeF(size), &context);
  }
  const QString path = common::testing::snapshotDir() + "/kp_forecast_chart_" + name + ".png";
  EXPECT_TRUE(image.scaled(size * 3).save(path)) << path.toStdString();
  return image;
}

// The alpha bits are forced on, so a pixel can be compared with the opaque constants above.
QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }
// Leaves room for the blended edges of letters, yet rejects the background and grid, whose green
// is too low, and the white cursor, whose red and blue are too high.
bool isText(QRgb pixel) { return qGreen(pixel) > 0x60 && qRed(pixel) < 0x40 && qBlue(pixel) < 0x40; }

// The x of every column holding a text pixel in rows [top, bottom).
std::vector<int> textColumns(const QImage& image, int top, int bottom, int fromX = 20) {
  std::vector<int> columns;
  // The default start at 20 skips the scale numbers, which end at x 18 or before; a test of the
  // scale passes 0.
  for (int x = fromX; x < image.width(); ++x) {
    for (int y = top; y < bottom; ++y) {
      if (isText(at(image, x, y))) {
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

// Runs of columns with gaps under `gap` pixels between them.
int clusters(const std::vector<int>& columns, int gap = 5) {
  // Needs ascending columns, as textColumns returns them. With gap 5, columns 30, 31, 40 give two
  // runs, since 40 - 31 = 9; an empty list gives 0.
  int count = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i == 0 || columns[i] - columns[i - 1] >= gap) ++count;
  }
  return count;
}

TEST(KpForecastChartPainter, BarsTakeTheirStormColourSolidWhenObservedTranslucentWhenPredicted) {
  // Slots 30 wide; bar j spans x 26.5 + 30j to 47.5 + 30j.
  const std::vector<KpPoint> points = threeHourly({2, 4.5, 5.5, 6.5, 7.5, 12, 8.5, -1}, 6);
  const QImage image = render(chartOf(points), "bars");
  const QRgb colours[] = {0xFF66BB6Au, 0xFF9CCC65u, 0xFFFDD835u, 0xFFFB8C00u, 0xFFE53935u, 0xFFB71C1Cu};
  // x 37 + 30j is the middle of slot j, and 3 px above the bottom lies inside the lowest of these
  // bars too: Kp 2 is 2/9 x 90 = 20 px high.
  for (int j = 0; j < 6; ++j) EXPECT_EQ(at(image, 37 + 30 * j, kBottom - 3), colours[j]) << j;
  // On a scale that ends at 9, 12 would rise 120 px and leave the canvas. The bar is held to the
  // plot's top at y 16, so y 19 is filled and y 14 is not.
  EXPECT_EQ(at(image, 37 + 30 * 5, 19), 0xFFB71C1Cu) << "12 reaches the top of the plot";
  EXPECT_EQ(at(image, 37 + 30 * 5, 14), kBackground);
  // Kp 2 ends at y 86.
  EXPECT_EQ(at(image, 37, 88), 0xFF66BB6Au);
  EXPECT_EQ(at(image, 37, 84), kBackground);
  // The predicted 8.5: 45 % of #B71C1C over the background inside, the full colour at its edge.
  const QRgb inside = at(image, 37 + 30 * 6, kBottom - 10);
  // For red this is 0.45 x 183 + 0.55 x 16, about 91; the tolerance of 3 absorbs rounding in the
  // blend.
  EXPECT_NEAR(qRed(inside), 0.45 * 0xB7 + 0.55 * 0x10, 3);
  EXPECT_NEAR(qGreen(inside), 0.45 * 0x1C + 0.55 * 0x10, 3);
  // Bar 6 starts at x 206.5, between whole columns, so the red of columns 206 and 207 is added up
  // instead of relying on one of them.
  const int edgeRed = qRed(at(image, 26 + 30 * 6, kBottom - 10)) + qRed(at(image, 27 + 30 * 6, kBottom - 10));
  EXPECT_GT(edgeRed, qRed(inside) + 40) << "outlined in the full colour";
  EXPECT_EQ(at(image, 37 + 30 * 7, kBottom - 3), kBackground) << "a negative value has no bar";
}

TEST(KpForecastChartPainter, TheScaleAndTheDashedStormThreshold) {
  const QImage image = render(chartOf(threeHourly({1, 1, 1, 1, 1, 1, 1, 1})), "scale");
  // Kp 5 lies at y 16 + 4/9 x 90 = 56: dashes over [22, 26], [30, 34], ...
  const auto yellowish = [](const QImage& canvas, int x) {
    // A line centred on y 56 touches rows 55 and 56, so the stronger one is taken. With equal
    // alpha, the larger packed value is the one with more red.
    const QRgb p = qMax(at(canvas, x, 55), at(canvas, x, 56));
    // Grid grey stays at or below 0x40 in red and green, so a grid line cannot pass for a dash.
    return qRed(p) > 0x50 && qGreen(p) > 0x50 && qBlue(p) < 0x40;
  };
  // Dashes repeat every 8 px with 4 px drawn: 24 lies in the first, 28 in the gap, 32 in the
  // second. The dash from 254 is number 29, as 22 + 29 x 8 = 254.
  EXPECT_TRUE(yellowish(image, 24));
  EXPECT_FALSE(yellowish(image, 28));
  EXPECT_TRUE(yellowish(image, 32));
  EXPECT_TRUE(yellowish(image, 256)) << "the dash from 254";
  EXPECT_FALSE(yellowish(image, 260));
  // A plot 242 wide ends at 264: the dash from 262 is cut there.
  const QImage wider = render(chartOf(threeHourly({1, 1})), "scale_cut", QSize(270, kHeight));
  EXPECT_TRUE(yellowish(wider, 263));
  EXPECT_FALSE(yellowish(wider, 265));
  // Grid lines at Kp 3 (y 76) and 9 (y 16), the labels left of the plot.
  EXPECT_NE(at(image, 100, 76), kBackground);
  EXPECT_NE(at(image, 100, 16), kBackground);
  // Row 66 is Kp 4, which has no grid line. The bars of Kp 1 end at y 96, so they do not reach the
  // rows checked here.
  EXPECT_EQ(at(image, 100, 66), kBackground);
  EXPECT_FALSE(textColumns(image, 70, 82, 0).empty());
  EXPECT_LE(textColumns(image, 70, 82, 0).back(), 18) << "right-aligned 4 px left of the plot";
}

TEST(KpForecastChartPainter, TheCursorLineAndTheFaintLineAtNow) {
  // Eight points 3 hours apart: x(t) = 37 + (t - start) / 21 h x 210.
  KpForecastChartPainter chart = chartOf(threeHourly({1, 1, 1, 1, 1, 1, 1, 1}));
  // Three hours after the start gives 37 + 3/21 x 210 = 67 for now, and twelve hours give 157 for
  // the planning time.
  chart.now = DateTime::fromMillisecondsSinceEpoch(kStart.millisecondsSinceEpoch() + 3 * 3'600'000, true);
  chart.planningTime = DateTime::fromMillisecondsSinceEpoch(kStart.millisecondsSinceEpoch() + 12 * 3'600'000, true);
  const QImage planned = render(chart, "cursor_planned");
  EXPECT_GT(qRed(at(planned, 157, 30)), 0xC0) << "the planning time's line";
  // The line at x 67 may fall on either side of that coordinate, so the brighter of columns 66 and
  // 67 counts.
  const int faint = std::max(qRed(at(planned, 66, 30)), qRed(at(planned, 67, 30)));
  EXPECT_GT(faint, 0x18);
  EXPECT_LT(faint, 0x80) << "now's line is faint";

  chart.planningTime.reset();
  const QImage live = render(chart, "cursor_now");
  EXPECT_GT(std::max(qRed(at(live, 66, 30)), qRed(at(live, 67, 30))), 0x80) << "without a planning time now is the cursor";
  EXPECT_EQ(at(live, 157, 30), kBackground);

  // A planning time set with now out of range: the cursor only.
  chart.now = DateTime::utc(2030, 1, 1);
  chart.planningTime = DateTime::fromMillisecondsSinceEpoch(kStart.millisecondsSinceEpoch() + 12 * 3'600'000, true);
  const QImage late = render(chart, "cursor_late");
  EXPECT_EQ(at(late, 67, 30), kBackground);
  EXPECT_GT(qRed(at(late, 157, 30)), 0xC0);
  // Out of range: more than one slot after the last point.
  chart.planningTime = DateTime::fromMillisecondsSinceEpoch(kStart.millisecondsSinceEpoch() + 25 * 3'600'000, true);
  // The last point is at 21 h and a slot is 3 h long, so the range ends at 24 h and a planning
  // time at 25 h is outside it.
  const QImage none = render(chart, "cursor_out_of_range");
  for (int x = 22; x < 262; ++x) EXPECT_EQ(at(none, x, 30), kBackground) << x;
}

TEST(KpForecastChartPainter, SectionLabelsSplitAtNow) {
  KpForecastChartPainter chart = chartOf(threeHourly({1, 1, 1, 1, 1, 1, 1, 1}));
  chart.leftLabel = QStringLiteral("Measured");
  chart.rightLabel = QStringLiteral("Forecast");
  chart.now = DateTime::fromMillisecondsSinceEpoch(kStart.millisecondsSinceEpoch() + 12 * 3'600'000, true);
  const QImage split = render(chart, "sections");
  // Rows 0 to 13 lie above the plot, whose top is y 16, so only section labels are found there.
  const std::vector<int> columns = textColumns(split, 0, 14);
  ASSERT_FALSE(columns.empty());
  EXPECT_GE(columns.front(), 22);
  EXPECT_LT(columns.front(), 157);
  EXPECT_GT(columns.back(), 157);
  // The wider gap of 8 keeps the letters of one word in a single run.
  EXPECT_EQ(clusters(columns, 8), 2);

  chart.now = DateTime::utc(2030, 1, 1);
  const QImage old = render(chart, "sections_now_out_of_range");
  const std::vector<int> whole = textColumns(old, 0, 14);
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(clusters(whole, 8), 1) << "only the left label, over the whole plot";
  // Without a split the label is centred on the whole plot: 22 + 240 / 2 = 142.
  EXPECT_NEAR((whole.front() + whole.back()) / 2.0, 142, 3);

  // Both section labels are still set here, so it is this flag alone that removes them.
  chart.everyNthLabels = true;
  EXPECT_TRUE(textColumns(render(chart, "sections_every_nth"), 0, 14).empty());
  chart.everyNthLabels = false;
  chart.rightLabel.reset();
  EXPECT_TRUE(textColumns(render(chart, "sections_one_label"), 0, 14).empty()) << "both labels are needed";
}

TEST(KpForecastChartPainter, OneDateLabelPerDayAndTheDayNightBand) {
  // Days are split in local time, so the zone is fixed. The last point is 69 h after the start;
  // three hours east of UTC it would fall on a fourth day and add a label.
  const testing::ScopedTimeZone zone("UTC");
  std::vector<double> values(24, 3);
  KpForecastChartPainter chart = chartOf(threeHourly(values));
  chart.timeLabel = [](const DateTime& local) { return QString::number(local.day()); };
  const QImage days = render(chart, "day_labels");
  const std::vector<int> columns = textColumns(days, kBottom + 3, kHeight);
  EXPECT_EQ(clusters(columns), 3);
  ASSERT_FALSE(columns.empty());
  // 24 points make slots of 10 px, so the first slot runs from x 22 to 32.
  EXPECT_LT(columns.front(), 32) << "the first day's label at its first bar";
  for (int x = 22; x < 262; ++x) EXPECT_EQ(at(days, x, kBottom + 2), kBackground) << "no band without a place";

  chart.latitude = 64.8;
  chart.longitude = -147.7;
  const QImage band = render(chart, "day_night_band");
  EXPECT_NE(at(band, 30, kBottom + 2), kBackground);
  EXPECT_NE(at(band, 250, kBottom + 2), kBackground);
  // x 12 is left of the plot: the band must not run into the margin.
  EXPECT_EQ(at(band, 12, kBottom + 2), kBackground);

  // The place is still set, so the missing band comes from the single point, which spans no time.
  chart.points = threeHourly({3});
  const QImage single = render(chart, "single_point");
  EXPECT_EQ(at(single, 142, kBottom + 2), kBackground) << "one point draws no band";
}

TEST(KpForecastChartPainter, OnePointFillsTheMiddleOfThePlotAndNoPointsDrawNothing) {
  const QImage one = render(chartOf(threeHourly({4}, 1)), "one_point");
  // The slot is the plot: the bar spans 22 + 36 to 22 + 204.
  EXPECT_EQ(at(one, 142, kBottom - 3), 0xFF9CCC65u);
  // 60 and 56 lie on either side of the left edge at 58, and 228 lies just past the right edge at
  // 226. Kp 4 takes the same colour as 4.5 in the bar test.
  EXPECT_EQ(at(one, 60, kBottom - 3), 0xFF9CCC65u);
  EXPECT_EQ(at(one, 56, kBottom - 3), kBackground);
  EXPECT_EQ(at(one, 228, kBottom - 3), kBackground);

  const QImage empty = render(chartOf({}), "no_points");
  for (int y = 0; y < kHeight; y += 4) {
    for (int x = 0; x < kWidth; x += 4) ASSERT_EQ(at(empty, x, y), kBackground) << x << "," << y;
  }
}

TEST(KpForecastChartPainter, TwentySevenDaysWithEveryThirdLabel) {
  const testing::ScopedTimeZone zone("UTC");
  std::vector<KpPoint> days;
  // Day numbers run up to 15 + 26 = 41 and are meant to carry over into February.
  for (int d = 0; d < 27; ++d) days.push_back({DateTime::utc(2024, 1, 15 + d, 12), 2.0 + (d % 6), d < 5});
  KpForecastChartPainter chart = chartOf(days);
  chart.everyNthLabels = true;
  chart.timeLabel = [](const DateTime&) { return QStringLiteral("1"); };
  // The margins of 28 plus 27 slots of 12 px; labels on every third bar are then 36 px apart, and
  // the one-digit text keeps them from running together.
  const QImage image = render(chart, "outlook", QSize(28 + 27 * 12, kHeight));
  EXPECT_EQ(clusters(textColumns(image, kBottom + 3, kHeight)), 9) << "every 3rd of 27 bars";
}

TEST(KpForecastChartPainter, ARepaintFollowsFontPointsPlanningTimeAndLabelColourButNotNow) {
  const KpForecastChartPainter base = chartOf(threeHourly({1, 2, 3}));
  EXPECT_FALSE(kpChartNeedsRepaint(base, base));
  const std::pair<const char*, std::function<void(KpForecastChartPainter&)>> changes[] = {
      {"font size", [](KpForecastChartPainter& c) { c.fontSize = 16; }},
      {"points", [](KpForecastChartPainter& c) { c.points[1].kp = 5; }},
      {"observed", [](KpForecastChartPainter& c) { c.points[1].observed = true; }},
      {"planning time", [](KpForecastChartPainter& c) { c.planningTime = kStart; }},
      {"label colour", [](KpForecastChartPainter& c) { c.labelColour = Qt::red; }},
  };
  for (const auto& [what, change] : changes) {
    // Starts from a fresh copy each time, so one change alone has to trigger the repaint.
    KpForecastChartPainter changed = base;
    change(changed);
    EXPECT_TRUE(kpChartNeedsRepaint(changed, base)) << what;
  }
  KpForecastChartPainter later = base;
  // A moved clock does not count as a change by itself; the new time is drawn with the next
  // repaint that something else causes.
  later.now = DateTime::utc(2031, 1, 1);
  EXPECT_FALSE(kpChartNeedsRepaint(later, base)) << "now alone";
}

}  // namespace
}  // namespace orvane::weather
