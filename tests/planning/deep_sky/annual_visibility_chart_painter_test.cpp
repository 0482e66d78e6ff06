#include "planning/deep_sky/ui/annual_visibility_chart_painter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "base/date_time.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/core/night_target_year_tables.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kDay = 86400000;

// A year of `nights` nights, each with the given moonless and moonlit minutes.
NightTargetYear flatYear(int nights, int moonless, int moonlit, int year = 2026) {
  NightTargetYear data;
  data.year = year;
  for (int i = 0; i < nights; ++i) {
    NightTargetDay night;
    night.moonlessMinutes = moonless;
    night.moonlitMinutes = moonlit;
    data.nights.push_back(night);
  }
  return data;
}

struct Chart {
  const NightTargetYear& year;
  double left = 40;
  double right = 405;
  double height = 120;
  std::optional<int> planning;
  std::optional<int> tonight;
  std::optional<int> selected;
  bool hourLabel = true;

  AnnualVisibilityChartPainter painter() const {
    QFont font = QApplication::font();
    font.setPixelSize(9);
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    return {.year = year,
            .axis = {.left = left, .right = right, .nightCount = static_cast<int>(year.nights.size())},
            .chartHeight = height,
            .monthLabels = months,
            .planningNight = planning,
            .tonight = tonight,
            .selectedNight = selected,
            .labelFont = font,
            .showHourLabel = hourLabel,
            .hourSuffix = "h"};
  }
  QImage image() const {
    QImage image(420, 150, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    painter().paint(canvas, QSizeF(420, 150));
    return image;
  }
};

QColor palette(common::ArgbColor colour) { return common::toQColor(colour); }

bool near(const QColor& a, const QColor& b, int tolerance = 12) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(AnnualVisibilityChartPainter, TheScaleIsWholeHoursAndAtLeastTwo) {
  const struct {
    int moonless, moonlit, hours;
  } cases[] = {{0, 0, 2}, {60, 35, 2}, {100, 21, 3}, {120, 0, 2}, {300, 61, 7}};
  for (const auto& c : cases) {
    const NightTargetYear year = flatYear(10, c.moonless, c.moonlit);
    EXPECT_EQ(Chart{.year = year}.painter().scaleHours(), c.hours) << c.moonless + c.moonlit << " minutes";
  }
}

TEST(AnnualVisibilityChartPainter, StackedColumnsReadBackAtTheirHeights) {
  // 60 moonless and 30 moonlit minutes a night on a 2-hour scale 120 px high:
  // blue up to 60 px above the base, the Moon's colour from there to 90 px.
  const NightTargetYear year = flatYear(365, 60, 30);
  const QImage image = Chart{.year = year}.image();
  const common::ThemePalette& colours = common::currentPalette();
  const int x = 220;
  EXPECT_TRUE(near(image.pixelColor(x, 120 - 30), QColor(0x1C, 0x5C, 0xAB))) << "moonless blue";
  EXPECT_TRUE(near(image.pixelColor(x, 120 - 75), palette(colours.moon))) << "moonlit above it";
  EXPECT_FALSE(near(image.pixelColor(x, 120 - 100), palette(colours.moon))) << "nothing above the total";
  // The 1 px moonless edge at y = 60 covers half of pixel row 60, over the blue.
  const QColor surface = palette(colours.surface);
  const QColor halfEdge((surface.red() + 0x1C) / 2, (surface.green() + 0x5C) / 2, (surface.blue() + 0xAB) / 2);
  EXPECT_TRUE(near(image.pixelColor(x, 60), halfEdge, 8)) << "the moonless edge in the surface colour";
  // The hour label stands in the gutter, its right edge 4 px left of the chart.
  bool gutterInk = false;
  for (int gx = 20; gx < 36; ++gx) {
    for (int gy = 0; gy < 12; ++gy) gutterInk = gutterInk || image.pixelColor(gx, gy) != QColor(Qt::black);
  }
  EXPECT_TRUE(gutterInk);
  for (int gy = 0; gy < 12; ++gy) EXPECT_EQ(image.pixelColor(37, gy), QColor(Qt::black)) << "4 px clear of the chart";

  // The compact form has no hour label.
  const QImage compact = Chart{.year = year, .hourLabel = false}.image();
  for (int gx = 0; gx < 40; ++gx) {
    for (int gy = 0; gy < 12; ++gy) ASSERT_EQ(compact.pixelColor(gx, gy), QColor(Qt::black)) << gx << "," << gy;
  }
}

TEST(AnnualVisibilityChartPainter, NightLinesAndNewMoonDots) {
  NightTargetYear year = flatYear(365, 0, 0);
  year.newMoonNights = {100};
  const common::ThemePalette& colours = common::currentPalette();
  // Night k's centre: 40 + (k + 0.5) × 1.
  const QImage same = Chart{.year = year, .planning = 200, .tonight = 200, .selected = 50}.image();
  EXPECT_TRUE(near(same.pixelColor(240, 60), palette(colours.dateToday), 40)) << "tonight's line";
  EXPECT_TRUE(near(same.pixelColor(90, 60), palette(colours.text), 40)) << "the selected night's line";
  const QImage apart = Chart{.year = year, .planning = 150, .tonight = 200}.image();
  EXPECT_TRUE(near(apart.pixelColor(190, 60), palette(colours.dimText), 60)) << "the planning night's line";
  EXPECT_EQ(apart.pixelColor(90, 60).rgb(), apart.pixelColor(300, 60).rgb()) << "no selected line without a selection";
  EXPECT_NE(apart.pixelColor(140, 124), QColor(Qt::black)) << "the new-moon dot under night 100";

  // A chart narrower than a pixel is laid out as one pixel wide: nothing breaks.
  const QImage narrow = Chart{.year = year, .left = 40, .right = 40.2, .planning = 10}.image();
  EXPECT_FALSE(narrow.isNull());
}

TEST(AnnualVisibilityChartPainter, AYearFromTheEngineIsDrawnAtItsNightsMinutes) {
  // Andromeda from Paris through 2026, computed by the astronomy engine.
  NightTargetYearInput input;
  input.raDegrees = 10.6847;
  input.decDegrees = 41.2687;
  input.latitude = 48.85;
  input.longitude = 2.35;
  input.year = 2026;
  input.rules = {20, -18, false};
  const std::int64_t first = base::DateTime::utc(2026, 1, 1, 11).millisecondsSinceEpoch();
  for (int j = 0; j <= 365; ++j) input.nightStartsMs.push_back(first + j * kDay);
  const NightTargetYear year = computeNightTargetYearTables(input);
  ASSERT_EQ(year.nights.size(), 365u);

  const Chart chart{.year = year, .left = 40, .right = 405, .height = 120};
  const QImage image = chart.image();
  const double perMinute = 120.0 / (chart.painter().scaleHours() * 60);
  const QColor blue(0x1C, 0x5C, 0xAB);
  // Nights whose neighbours stand within 10 minutes of them, so that the
  // column's edge runs flat through the night's pixel column.
  std::vector<int> flat;
  for (int n = 1; n + 1 < 365 && flat.size() < 6; n += 7) {
    const int m = year.nights[n].moonlessMinutes;
    if (m >= 60 && std::abs(year.nights[n - 1].moonlessMinutes - m) <= 10 &&
        std::abs(year.nights[n + 1].moonlessMinutes - m) <= 10) {
      flat.push_back(n);
    }
  }
  ASSERT_GE(flat.size(), 3u);
  for (const int night : flat) {
    SCOPED_TRACE(night);
    const NightTargetDay& day = year.nights[night];
    // Each night's minutes are the engine's five-minute slots that are dark
    // with the target above 20°, split by the Moon's altitude.
    int moonless = 0;
    int moonlit = 0;
    for (int slot = 0; slot < kYearVisibilitySlots; ++slot) {
      const std::size_t cell = static_cast<std::size_t>(night) * kYearVisibilitySlots + slot;
      if (year.sunGrid[cell] <= 0 || year.targetGrid[cell] <= 0) continue;
      (year.moonGrid[cell] > 0 ? moonlit : moonless) += 5;
    }
    EXPECT_NEAR(day.moonlessMinutes, moonless, 10);
    EXPECT_NEAR(day.moonlitMinutes, moonlit, 10);
    // The column at the night's centre: blue from the base up to its moonless height.
    const int x = 40 + night;
    const double moonlessTop = 120 - day.moonlessMinutes * perMinute;
    EXPECT_TRUE(near(image.pixelColor(x, static_cast<int>(moonlessTop) + 4), blue));
    const double totalTop = 120 - (day.moonlessMinutes + day.moonlitMinutes) * perMinute;
    EXPECT_FALSE(near(image.pixelColor(x, static_cast<int>(totalTop) - 4), blue)) << "above the column";
  }
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/annual_visibility_chart.png"));
}

}  // namespace
}  // namespace orvane::planning
