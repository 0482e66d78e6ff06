// The cloud-sea hourly strip read back from its pixels: bars by time, score
// and verdict colour, the clamped last bar, the daylight strip, the axis and
// its labels at the edges, the empty chart and the repaint test.
#include "planning/summits/ui/cloud_sea_hourly_chart_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/view_test_support.h"

namespace orvane::planning {
namespace {

const base::CalendarDate kDate{2026, 10, 3};

CloudSeaHour entry(int hour, int minute, double score) {
  CloudSeaHour h;
  h.localTime = {2026, 10, 3, hour, minute};
  h.zonedTime = base::ZonedDateTime::utc(2026, 10, 3, hour, minute);
  h.score = score;
  return h;
}

CloudSeaHourlyChartPainter chart(std::vector<CloudSeaHour> hours) {
  return {.baseFontSize = 14,
          .hours = std::make_shared<const std::vector<CloudSeaHour>>(std::move(hours)),
          .date = kDate,
          .latitude = 23.5,
          .longitude = 120.9};
}

QImage paint(const CloudSeaHourlyChartPainter& painter, int width = 480) {
  QImage image(width, 78, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  painter.paint(p, QSizeF(width, 78), common::currentPalette());
  p.end();
  return image;
}

// A palette colour at alpha 0.92 over black.
QColor onBlack(common::ArgbColor colour) {
  const QColor c = common::toQColor(colour);
  return QColor::fromRgbF(c.redF() * 0.92f, c.greenF() * 0.92f, c.blueF() * 0.92f);
}

bool near(QRgb pixel, const QColor& expected, int tolerance = 3) {
  return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
         std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

bool lit(const QImage& image, int left, int right, int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (qGray(image.pixel(x, y)) > 40) return true;
    }
  }
  return false;
}

TEST(CloudSeaHourlyChartPainter, BarsStandOnTheBaseLineAsTallAsTheScoreInTheVerdictColour) {
  const common::ThemePalette& palette = common::currentPalette();
  const QImage image = paint(chart({entry(0, 0, 0), entry(12, 0, 0.45), entry(15, 0, 0.4499), entry(18, 0, 0.88),
                                    entry(23, 45, 1)}));
  // 00:00 at score 0: x 1..18, 5 px tall (y 23..28), poor.
  EXPECT_TRUE(near(image.pixel(9, 26), onBlack(palette.statusBad)));
  EXPECT_TRUE(near(image.pixel(9, 20), Qt::black, 0));
  // 12:00 at 0.45: possible, x 231.5..248.5, 15.35 px tall.
  EXPECT_TRUE(near(image.pixel(240, 16), onBlack(palette.statusCaution)));
  EXPECT_TRUE(near(image.pixel(240, 11), Qt::black, 0));
  // 15:00 at 0.4499: poor.
  EXPECT_TRUE(near(image.pixel(300, 20), onBlack(palette.statusBad)));
  // 18:00 at 0.88: excellent, statusGood.
  EXPECT_TRUE(near(image.pixel(360, 20), onBlack(palette.statusGood)));
  // 23:45 is moved left to 462 (x 462..479), 28 px tall from the top.
  EXPECT_TRUE(near(image.pixel(470, 2), onBlack(palette.statusGood)));
  EXPECT_TRUE(near(image.pixel(463, 14), onBlack(palette.statusGood)));
  EXPECT_TRUE(near(image.pixel(479, 14), Qt::black, 0)) << "one pixel kept free at the right edge";
  EXPECT_TRUE(near(image.pixel(470, 31), Qt::black, 0)) << "nothing under the base line";
}

TEST(CloudSeaHourlyChartPainter, TheDaylightStripAndTheAxisShowWithoutEntries) {
  const QImage empty = paint(chart({}));
  EXPECT_FALSE(lit(empty, 0, 480, 0, 28)) << "no bars";
  EXPECT_TRUE(lit(empty, 200, 280, 38, 42)) << "midday sky in the strip";
  EXPECT_FALSE(lit(empty, 0, 480, 45, 47)) << "nothing between the strip and the ticks";
  // The ticks at 0, 6, 12, 18 and 24 hours (x 0, 120, 240, 360, 480).
  for (const int x : {120, 240, 360}) EXPECT_GT(qGray(empty.pixel(x, 50)), 10) << x;
  EXPECT_EQ(qGray(empty.pixel(130, 50)), 0);
  // "00" begins at the left edge and "24" ends at the right one.
  EXPECT_TRUE(lit(empty, 0, 3, 57, 75));
  EXPECT_TRUE(lit(empty, 476, 480, 57, 75));
  EXPECT_FALSE(lit(empty, 20, 100, 57, 75)) << "no label between 00 and 06";
}

TEST(CloudSeaHourlyChartPainter, TheDaylightStripRunsFromTheSummitsMidnightNotFromTheFirstHour) {
  // A summit at UTC+8 whose forecast starts at 05:00 local time (21:00 UTC the day before).
  CloudSeaHour first = entry(5, 0, 0.5);
  first.zonedTime = base::ZonedDateTime::utc(2026, 10, 2, 21, 0);
  first.dayStart = base::ZonedDateTime::utc(2026, 10, 2, 16, 0);
  const QImage image = paint(chart({first}));
  EXPECT_FALSE(lit(image, 30, 50, 38, 42)) << "about 02:00 at the summit: night";
  EXPECT_TRUE(lit(image, 200, 280, 38, 42)) << "midday at the summit";
}

TEST(CloudSeaHourlyChartPainter, ANarrowChartSkipsWhatDoesNotFit) {
  // 4 px: no bar fits (3 wide needs 5) and the labels are wider than the chart; nothing breaks.
  const QImage image = paint(chart({entry(12, 0, 1)}), 4);
  EXPECT_FALSE(lit(image, 0, 4, 0, 28));
}

TEST(CloudSeaHourlyChartPainter, RepaintsForItsInputs) {
  const CloudSeaHourlyChartPainter before = chart({entry(6, 0, 0.5)});
  struct Case {
    const char* change;
    std::function<void(CloudSeaHourlyChartPainter&)> apply;
    bool repaint;
  };
  const Case cases[] = {
      {"nothing", [](auto&) {}, false},
      {"font size", [](auto& p) { p.baseFontSize = 15; }, true},
      {"date", [](auto& p) { p.date = {2026, 10, 4}; }, true},
      {"latitude", [](auto& p) { p.latitude = 0; }, true},
      {"longitude", [](auto& p) { p.longitude = 0; }, true},
      {"an equal list in another object",
       [](auto& p) { p.hours = std::make_shared<const std::vector<CloudSeaHour>>(*p.hours); }, true},
  };
  for (const Case& c : cases) {
    CloudSeaHourlyChartPainter after = before;
    c.apply(after);
    EXPECT_EQ(after.shouldRepaint(before), c.repaint) << c.change;
  }
}

TEST(CloudSeaHourlyChartPainter, Shots) {
  std::vector<CloudSeaHour> day;
  for (int h = 0; h < 24; ++h) day.push_back(entry(h, 0, 0.5 + 0.5 * std::sin((h - 4) / 24.0 * 6.283)));
  const QString dir = common::testing::snapshotDir();
  QWidget host;
  host.resize(480, 78);
  auto* view = new CloudSeaHourlyChart(std::make_shared<const std::vector<CloudSeaHour>>(day), kDate, 23.5, 120.9,
                                       &host);
  view->resize(480, 78);
  EXPECT_TRUE(view->grab().save(dir + "/cloud_sea_hourly_chart_normal.png"));
  auto* empty = new CloudSeaHourlyChart(std::make_shared<const std::vector<CloudSeaHour>>(), kDate, 23.5, 120.9, &host);
  empty->resize(480, 78);
  EXPECT_TRUE(empty->grab().save(dir + "/cloud_sea_hourly_chart_empty.png"));
}

}  // namespace
}  // namespace orvane::planning
