/*
 * Paints the weather card charts into images in memory and compares chosen pixels with positions
 * and colours worked out from the input values. Each picture goes through render(), which fills a
 * dark canvas, runs the painter, saves an enlarged PNG and returns the unscaled image; at() and
 * barsAlongRow() then read it. What a painter leaves alone keeps the background colour, which is
 * how gaps, absent values and empty charts are recognised. Several tests also check that
 * shouldRepaint() notices changed inputs and ignores equal ones.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <functional>
#include <iterator>

#include "common/widgets/view_test_support.h"
#include "platform/ui/theme.h"
#include "support/scoped_time_zone.h"
#include "weather/cards/core/kp_colour.h"
#include "weather/cards/ui/ap_bar_chart_painter.h"
#include "weather/cards/ui/forecast_underline_painter.h"
#include "weather/cards/ui/kp_bar_chart_painter.h"
#include "weather/cards/ui/night_altitude_strip_painter.h"
#include "weather/cards/ui/weather_calendar_chart_painter.h"

namespace orvane::weather {
namespace {

// Fully opaque, so it equals what at() returns for an untouched pixel.
constexpr QRgb kBackground = 0xFF101010u;

// A canvas of `size` filled dark, painted by `paint` and saved as a PNG.
template <typename Paint>
QImage render(QSize size, const char* name, Paint paint) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(kBackground);
  QWidget context;
  {
    // The inner block ends the painter before the image is scaled, saved and returned.
    QPainter painter(&image);
    paint(painter, QSizeF(size), &context);
  }
  const QString path = common::testing::snapshotDir() + "/card_chart_" + name + ".png";
  // Only the saved copy is three times larger; the tests' coordinates refer to the unscaled image.
  // A failed save fails the test too.
  EXPECT_TRUE(image.scaled(size * 3).save(path)) << path.toStdString();
  return image;
}

// Fractions are cut off, so 46.6 reads pixel 46, and the alpha is forced to opaque so that only
// the colour is compared. The point must lie inside the image.
QRgb at(const QImage& image, double x, double y) {
  return image.pixel(static_cast<int>(x), static_cast<int>(y)) | 0xFF000000u;
}

// The number of runs of bar-coloured pixels along a row.
int barsAlongRow(const QImage& image, int y) {
  // A bar is counted where the row changes from background to another colour, so one cut off by
  // the right edge still counts. Bars with no background pixel between them count as one.
  int bars = 0;
  bool inBar = false;
  for (int x = 0; x < image.width(); ++x) {
    const bool lit = at(image, x, y) != kBackground;
    if (lit && !inBar) ++bars;
    inBar = lit;
  }
  return bars;
}

TEST(KpBarChartPainter, DrawsOneBarPerSlotInItsKpColour) {
  // The values sit close to the colour limits: 4.33 is still green and 4.34 yellow, 8.67 still red
  // and 8.68 dark red.
  const KpBarChartPainter eight{.values = {1, 2, 4.33, 4.34, 6, 7.5, 8.67, 8.68}};
  // Half a pixel to the right, the 1 px gaps between bars fall on whole pixels.
  const QImage image = render(QSize(160, 90), "kp_eight", [&](QPainter& p, QSizeF s, const QWidget* c) {
    p.translate(0.5, 0);
    eight.paint(p, s, c);
  });
  // Row 88 is just above the bottom edge of 90, so even the Kp 1 bar, 10 px high, crosses it.
  EXPECT_EQ(barsAlongRow(image, 88), 8);
  const QRgb expected[] = {0xFF92D050u, 0xFF92D050u, 0xFF92D050u, 0xFFF6EB14u,
                           0xFFFFC800u, 0xFFFF0000u, 0xFFFF0000u, 0xFFC80000u};
  for (int j = 0; j < 8; ++j) {
    SCOPED_TRACE(j);
    // Eight slots share 160 px, 20 px each, so j * 20 + 10 is the middle of slot j.
    EXPECT_EQ(at(image, j * 20 + 10, 88), expected[j]);
  }
  // A bar is v / 9 of the height: Kp 4.34 reaches 90 − 43.4 px.
  EXPECT_EQ(at(image, 70, 90 - 42), 0xFFF6EB14u);
  // The bar's top edge is at 46.6, so row 48 is inside it and row 45 lies above.
  EXPECT_EQ(at(image, 70, 90 - 45), kBackground);

  const KpBarChartPainter single{.values = {5}};
  const QImage one = render(QSize(160, 90), "kp_single", [&](QPainter& p, QSizeF s, const QWidget* c) {
    single.paint(p, s, c);
  });
  EXPECT_EQ(barsAlongRow(one, 88), 1);
  EXPECT_EQ(at(one, 3, 88), 0xFFF6EB14u) << "a single value fills the width";
  EXPECT_EQ(at(one, 156, 88), 0xFFF6EB14u);
}

TEST(KpBarChartPainter, SkipsAbsentAndNegativeValuesAndLabelsZero) {
  const KpBarChartPainter chart{.values = {std::nullopt, -1, 0, 12, 3},
                                .showGrid = true,
                                .labelSize = 12,
                                .labelColour = QColor(Qt::white)};
  const QImage image = render(QSize(160, 108), "kp_labels", [&](QPainter& p, QSizeF s, const QWidget* c) {
    chart.paint(p, s, c);
  });
  // The labels take 18 px at the bottom, 1.5 times their size of 12, which leaves 90 px for the
  // bars.
  const double chartHeight = 108 - 18;
  // The five values are looked up in slots of 20 px, an eighth of the width, so value i has its
  // middle at i * 20 + 10. They do not spread over the whole width as the single value does above.
  EXPECT_EQ(at(image, 10, chartHeight - 3), kBackground) << "absent";
  EXPECT_EQ(at(image, 30, chartHeight - 3), kBackground) << "negative";
  EXPECT_EQ(at(image, 50, chartHeight - 3), kBackground) << "0 draws no bar";
  EXPECT_EQ(at(image, 70, 3), 0xFFC80000u) << "12 is clamped to 9, full height";
  EXPECT_EQ(at(image, 90, chartHeight - 3), 0xFF92D050u);
  // Labels: slot 2 ("0") and slots 3, 4 have white text in the strip; the skipped slots none.
  const auto stripHasText = [&](int slot) {
    // Scans one slot below the chart, starting a pixel lower so that the bars' bottom edge is not
    // read. Red and green must both be bright: white text passes, the dark background does not.
    for (int x = slot * 20; x < slot * 20 + 20; ++x) {
      for (int y = static_cast<int>(chartHeight) + 1; y < 108; ++y) {
        if (qRed(at(image, x, y)) > 0x80 && qGreen(at(image, x, y)) > 0x80) return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(stripHasText(0));
  EXPECT_FALSE(stripHasText(1));
  EXPECT_TRUE(stripHasText(2));
  EXPECT_TRUE(stripHasText(3));
  // Labels are rounded to one decimal and a trailing zero is dropped, so 4.96 becomes 5.0 and is
  // shown as "5".
  EXPECT_EQ(kpBarLabel(3.0), "3");
  EXPECT_EQ(kpBarLabel(2.67), "2.7");
  EXPECT_EQ(kpBarLabel(4.96), "5");
}

TEST(KpBarChartPainter, SoftForecastBarsAreTranslucentWithAFullOutline) {
  const KpBarChartPainter soft{.values = {6, 6}, .forecast = true, .softForecast = true};
  const QImage image = render(QSize(80, 90), "kp_soft", [&](QPainter& p, QSizeF s, const QWidget* c) {
    soft.paint(p, s, c);
  });
  const QRgb inside = at(image, 5, 80);
  EXPECT_NE(inside, 0xFFFFC800u);
  // The bar is blended at 45 percent over the background: 16 + 0.45 * 239 is about 123.6 for red.
  // The tolerance of 3 leaves room for rounding.
  EXPECT_NEAR(qRed(inside), 0x10 + 0.45 * (0xFF - 0x10), 3);
  const KpBarChartPainter solid{.values = {6, 6}, .forecast = true};
  const QImage plain = render(QSize(80, 90), "kp_forecast_solid", [&](QPainter& p, QSizeF s, const QWidget* c) {
    solid.paint(p, s, c);
  });
  EXPECT_EQ(at(plain, 5, 80), 0xFFFFC800u) << "without softForecast a forecast is solid";
}

TEST(KpBarChartPainter, RepaintsWhenAnInputDiffers) {
  const KpBarChartPainter base{.values = {1, 2}, .labelSize = 12};
  EXPECT_FALSE(base.shouldRepaint(base));
  const std::function<void(KpBarChartPainter&)> changes[] = {
      [](auto& p) { p.values = {1, 3}; },   [](auto& p) { p.forecast = true; },
      [](auto& p) { p.showGrid = true; },   [](auto& p) { p.labelSize = 11; },
      [](auto& p) { p.labelColour = Qt::red; }, [](auto& p) { p.softForecast = true; }};
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    // Each round starts from a fresh copy, so exactly one field differs and a field missing from
    // the comparison shows up by its index.
    KpBarChartPainter changed = base;
    changes[i](changed);
    EXPECT_TRUE(changed.shouldRepaint(base)) << i;
  }
}

TEST(ApBarChartPainter, ScalesToFortyEightOrTheLargestValue) {
  const ApBarChartPainter small{.values = {0, 3, 7, 15, 30, 15, 7, 3}, .labelSize = 10, .labelColour = Qt::white};
  const QImage image = render(QSize(160, 125), "ap_small", [&](QPainter& p, QSizeF s, const QWidget* c) {
    p.translate(0.5, 0);
    small.paint(p, s, c);
  });
  const double chart = 125 - 15;
  // 48 lies at 1 / 1.1 of the chart height: ap 30 is 30 / 52.8 of it.
  const double top30 = chart - 30 * chart / (48 * 1.1);
  // The top comes out at 110 - 62.5 = 47.5, so row 49 is inside the bar and row 45 above it. The
  // colour is that of the ap value converted to Kp.
  EXPECT_EQ(at(image, 90, top30 + 2), QColor::fromRgba(kpColour(apToKp(30))).rgb());
  EXPECT_EQ(at(image, 90, top30 - 2), kBackground);
  // Three pixels above the base is low enough for the smallest bar: ap 3 is 6.25 px high.
  EXPECT_EQ(barsAlongRow(image, static_cast<int>(chart) - 3), 7) << "0 has no bar";

  const ApBarChartPainter storm{.values = {100, 50, 20, 10, 5, 2, 1, 0}, .labelSize = 10, .labelColour = Qt::white};
  const QImage big = render(QSize(160, 125), "ap_storm", [&](QPainter& p, QSizeF s, const QWidget* c) {
    storm.paint(p, s, c);
  });
  // With 100 the scale's top is 110: the bar ends 100 / 110 up.
  const double top100 = chart - 100 * chart / 110;
  // Here the top is at 110 - 100 = 10, so rows 12 and 8 lie on either side of it.
  EXPECT_EQ(at(big, 10, top100 + 2), QColor::fromRgba(kpColour(apToKp(100))).rgb());
  EXPECT_EQ(at(big, 10, top100 - 2), kBackground);
  EXPECT_EQ(QColor::fromRgba(kpColour(apToKp(100))).rgb(), 0xFFFF9600u) << "ap 100 is Kp 6.58";

  const ApBarChartPainter gap{.values = {5, std::nullopt, 5}, .labelSize = 10, .labelColour = Qt::white};
  EXPECT_TRUE(gap.shouldRepaint(small));
  EXPECT_FALSE(small.shouldRepaint(small));
}

TEST(ForecastUnderlinePainter, DashesEveryFourPixels) {
  const ForecastUnderlinePainter painter{QColor(Qt::white)};
  // Eight times larger, the 0.4 px gaps between the round caps cover whole pixels.
  const QImage image = render(QSize(192, 24), "forecast_underline", [&](QPainter& p, QSizeF, const QWidget*) {
    p.scale(8, 8);
    painter.paint(p, QSizeF(24, 3));
  });
  // A 24 px line with a dash every 4 px has 6 dashes. Row 12 is the middle of the 3 px height
  // after scaling by 8.
  EXPECT_EQ(barsAlongRow(image, 12), 6);
  EXPECT_TRUE(painter.shouldRepaint({QColor(Qt::red)}));
  EXPECT_FALSE(painter.shouldRepaint({QColor(Qt::white)}));
}

WeatherCalendarHour hourAt(int hour, std::optional<double> total, std::optional<double> low,
                           std::optional<double> mid, std::optional<double> high, std::optional<double> rain) {
  WeatherCalendarHour h;
  // The conversion uses the time zone in force at the call, so a test that needs a fixed local
  // hour must set the zone first.
  h.localTime = base::DateTime::utc(2026, 6, 1, hour).toLocal();
  h.time = base::DateTime::utc(2026, 6, 1, hour);
  h.cloudCover = total;
  h.cloudCoverLow = low;
  h.cloudCoverMid = mid;
  h.cloudCoverHigh = high;
  h.precipitation = rain;
  return h;
}

TEST(WeatherCalendarChartPainter, DrawsAColumnPerHourWithRainMarks) {
  // Set before hourAt() is called: in UTC the local hour equals h, so the 24 entries run from 0 to
  // 23 on any machine.
  const orvane::testing::ScopedTimeZone zone("UTC");
  std::vector<WeatherCalendarHour> hours;
  // Hours 0 to 11 are fully covered, half low and half mid cloud. Later hours have only a total of
  // 50 and no layers, and hour 6 alone has rain.
  for (int h = 0; h < 24; ++h) {
    hours.push_back(hourAt(h, h < 12 ? 100 : 50, h < 12 ? std::optional<double>(50) : std::nullopt,
                           h < 12 ? std::optional<double>(50) : std::nullopt, std::nullopt,
                           h == 6 ? std::optional<double>(1.2) : std::nullopt));
  }
  const WeatherCalendarChartPainter chart{.hours = hours, .latitude = 47, .longitude = 8};
  const QImage image = render(QSize(240, 110), "weather_calendar", [&](QPainter& p, QSizeF s, const QWidget* c) {
    chart.paint(p, s, c);
  });
  // The clouds get 76 px of the height. A column is 240 / 24 = 10 px wide, so x = 65 is the middle
  // of hour 6 and x = 185 that of hour 18.
  const double area = 110 - 34;
  // Hour 6: rain mark at the top; low cloud at the bottom half of the cover, mid above it.
  EXPECT_EQ(at(image, 65, 1), 0xFF4F9DFFu);
  // Low and mid cloud each fill 38 px, so row 73 shows the low layer and row 19 the mid layer.
  EXPECT_EQ(at(image, 65, area - 3), 0xFFDDE6EAu);
  const QRgb mid = at(image, 65, area * 0.25);
  EXPECT_NE(mid, 0xFFDDE6EAu);
  EXPECT_GT(qGreen(mid), qRed(mid)) << "mid cloud is green-grey";
  // Hour 18: no layers, half the height in the grey band; the top half is the background.
  const QRgb band = at(image, 185, area - 3);
  // The band is grey 0xB4 at 78 percent over the theme's surface colour. A cover of 50 makes it 38
  // px high, so row 73 is in it and row 19 is not.
  EXPECT_NEAR(qRed(band), 0.78 * 0xB4 + 0.22 * qRed(platform::ui::Theme::application().colors().surfaceAlt.rgb()), 3);
  EXPECT_EQ(at(image, 185, area * 0.25), platform::ui::Theme::application().colors().surfaceAlt.rgb());

  // Without hours even the chart's own surface colour must not be painted, so the canvas stays as
  // it was.
  WeatherCalendarChartPainter empty;
  const QImage none = render(QSize(240, 110), "weather_calendar_empty", [&](QPainter& p, QSizeF s, const QWidget* c) {
    empty.paint(p, s, c);
  });
  EXPECT_EQ(at(none, 120, 55), kBackground) << "nothing without hours";
}

TEST(PaintCloudColumn, StacksTheLayersInProportion) {
  QImage image(10, 100, QImage::Format_ARGB32);
  image.fill(kBackground);
  {
    QPainter painter(&image);
    paintCloudColumn(painter, QRectF(0, 0, 10, 100), hourAt(0, 80, 20, std::nullopt, 60, std::nullopt));
  }
  // Total 80: 20 px of low (20 / 80 of 80), then 60 px of high, 20 px free.
  EXPECT_EQ(at(image, 5, 95), 0xFFDDE6EAu);
  // Row 70 belongs to the high layer, which spans rows 20 to 80. Its exact colour is left open: it
  // must differ from the low cloud and from the background.
  EXPECT_NE(at(image, 5, 70), 0xFFDDE6EAu);
  EXPECT_NE(at(image, 5, 70), kBackground);
  EXPECT_EQ(at(image, 5, 10), kBackground);
  QImage clear(10, 100, QImage::Format_ARGB32);
  clear.fill(kBackground);
  {
    QPainter painter(&clear);
    // Layers of 50 each would reach row 95 if they were drawn by themselves; the total decides the
    // height of the column.
    paintCloudColumn(painter, QRectF(0, 0, 10, 100), hourAt(0, 0, 50, 50, 50, std::nullopt));
  }
  EXPECT_EQ(at(clear, 5, 95), kBackground) << "a total of 0 draws nothing";
}

TEST(NightAltitudeStripPainter, DrawsTheMoonAndCoreLanes) {
  // 2026-06-14/15 near La Palma: new moon on the 15th, the core high at midnight.
  const std::int64_t sunset = base::DateTime::utc(2026, 6, 14, 21, 0).millisecondsSinceEpoch();
  const std::int64_t sunrise = base::DateTime::utc(2026, 6, 15, 7, 10).millisecondsSinceEpoch();
  const NightAltitudeStripPainter strip{.latitude = 28.76, .longitude = -17.88, .sunsetMs = sunset, .sunriseMs = sunrise};
  const auto lanes = strip.lanes();
  // Asserted, not just expected, because front() is undefined on an empty list.
  ASSERT_EQ(lanes.coreVisible.size(), 1u);
  EXPECT_GT(lanes.coreVisible.front().startMs, sunset);
  EXPECT_LT(lanes.coreVisible.front().endMs, sunrise);
  const QImage image = render(QSize(180, 44), "night_strip", [&](QPainter& p, QSizeF s, const QWidget* c) {
    strip.paint(p, s, c);
  });
  // Time runs evenly across the 180 px width. This night lasts 610 minutes, so a pixel stands for
  // a little over 3 minutes, and the middle of a segment is sampled to stay clear of its ends.
  const double span = static_cast<double>(sunrise - sunset);
  const double coreMiddle =
      (static_cast<double>(lanes.coreVisible.front().startMs + lanes.coreVisible.front().endMs) / 2 - sunset) / span *
      180;
  // Row 37 lies in the core's lane near the bottom of the 44 px strip; the moon's lane is read at
  // row 7 and the part between them at row 22.
  EXPECT_EQ(at(image, coreMiddle, 37), 0xFF4ED47Au);
  for (const NightStripSegment& moon : lanes.moonUp) {
    const double x = (static_cast<double>(moon.startMs + moon.endMs) / 2 - sunset) / span * 180;
    EXPECT_EQ(at(image, x, 7), 0xFF4F9DFFu);
  }
  EXPECT_NE(at(image, 90, 22), kBackground) << "the daylight strip";

  // Sunset and sunrise are swapped, so the night has a negative length. That must give no moon
  // segments and leave the canvas untouched.
  const NightAltitudeStripPainter empty{.sunsetMs = sunrise, .sunriseMs = sunset};
  EXPECT_TRUE(empty.lanes().moonUp.empty());
  const QImage none = render(QSize(180, 44), "night_strip_empty", [&](QPainter& p, QSizeF s, const QWidget* c) {
    empty.paint(p, s, c);
  });
  EXPECT_EQ(at(none, 90, 7), kBackground);
  EXPECT_TRUE(empty.shouldRepaint(strip));
  EXPECT_FALSE(strip.shouldRepaint(strip));
}

}  // namespace
}  // namespace orvane::weather
