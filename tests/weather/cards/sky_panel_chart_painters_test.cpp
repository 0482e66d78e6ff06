#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/context/planning_dates.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/core/sky_chart_geometry.h"
#include "common/widgets/painters/day_chart_painter.h"
#include "common/widgets/painters/milky_way_chart_layout.h"
#include "common/widgets/painters/milky_way_chart_painter.h"
#include "common/widgets/painters/sky_chart_painting.h"
#include "common/widgets/painters/sky_path_painter.h"
#include "weather/cards/sky_cards_test_support.h"

namespace orvane::weather {
namespace {

using base::DateTime;

constexpr double kMunichLatitude = 48.137;
constexpr double kMunichLongitude = 11.575;
constexpr int kWidth = 400;

class SkyPanelChartPaintersTest : public testing::SkyCardTest {
 protected:
  template <typename Painter>
  QImage paint(const Painter& painter, int height) {
    QImage image(kWidth, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(kWidth, height), &window);
    return image;
  }
};

bool blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y).alpha() != 0) return false;
    }
  }
  return true;
}

bool inkNear(const QImage& image, double x, double y, const QColor& colour, int tolerance = 40) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QColor p = image.pixelColor(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
      if (p.alpha() > 100 && std::abs(p.red() - colour.red()) <= tolerance &&
          std::abs(p.green() - colour.green()) <= tolerance && std::abs(p.blue() - colour.blue()) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(SkyPanelChartPaintersTest, TheDayChartDrawsTheSunAndSunriseWhereTheyStand) {
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 6, 21, 12));
  window.show();
  const QImage image = paint(common::DayChartPainter{*timeline}, 210);
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/day_chart_painter.png"));

  // Munich's sunrise on the solstice is at 05:12 CEST (the almanacs' figure).
  const common::DayEvent& sunrise = timeline->sunrise();
  ASSERT_FALSE(sunrise.isEmpty());
  const double fraction = common::dayFractionOf(sunrise.time);
  EXPECT_NEAR(fraction * 24 * 60, 5 * 60 + 12, 3);
  // Its leader starts straight down from the band at its time's x (50 px down, from 134).
  const double x = fraction / common::kDayChartEndFraction * kWidth;
  EXPECT_TRUE(inkNear(image, x, 50 + 136, common::kChartEventGrey)) << "the sunrise leader at x " << x;
  EXPECT_EQ(image.pixelColor(static_cast<int>(x) + 12, 50 + 136).alpha(), 0) << "nothing beside it";

  // The Sun's dot of 13:20 (sample 80), near its culmination of
  // 90 − 48.14 + 23.44 = 65.3° at 13:14 CEST, at its altitude.
  const double noonAltitude = timeline->daySamples()[80 * 4];
  EXPECT_NEAR(noonAltitude, 65.3, 0.3);
  const QColor sun = common::toQColor(common::currentPalette().sun);
  EXPECT_TRUE(inkNear(image, 800.0 / 1440 / common::kDayChartEndFraction * kWidth, 50 + 120 - noonAltitude / 90 * 120, sun, 60));
  // The band runs from y = 170 to 185 across the width; nothing above 50 px.
  EXPECT_GT(image.pixelColor(kWidth / 2, 50 + 127).alpha(), 200);
  for (int y = 0; y < 45; ++y) EXPECT_EQ(image.pixelColor(kWidth / 2, y).alpha(), 0);
}

TEST_F(SkyPanelChartPaintersTest, TheDayChartNeedsItsSamples) {
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 6, 21, 12),
             [](const common::SunEventDayRequest&) {
               common::SunEventDay day = common::testing::dayWith(common::testing::ordinarySunList());
               day.daySamples = {10, 20, 30};
               return day;
             });
  EXPECT_TRUE(blank(paint(common::DayChartPainter{*timeline}, 210))) << "three values draw no chart";
}

TEST_F(SkyPanelChartPaintersTest, TheTimeMarkerStandsAtThePlanningTimeAndNotAfterTheDaysEnd) {
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 6, 21, 12));
  window.show();
  const QImage noon = paint(common::SkyPathPainter{*positions, *timeline}, 180);
  EXPECT_TRUE(noon.save(common::testing::snapshotDir() + "/day_chart_time_marker.png"));
  const double x = 0.5 / common::kDayChartEndFraction * kWidth;
  // The line through the band (y 170 … 185) and the Sun's dot of radius 5 at its altitude.
  EXPECT_GT(noon.pixelColor(static_cast<int>(x), 50 + 128).alpha(), 100);
  EXPECT_EQ(noon.pixelColor(static_cast<int>(x) + 8, 50 + 128).alpha(), 0);
  const double sunY = 50 + 120 - positions->numbers().sunAltitude / 90 * 120;
  EXPECT_TRUE(inkNear(noon, x, sunY, common::toQColor(common::currentPalette().sun), 60));

  // Half a second before midnight lies beyond 23:59:59: no marker at all.
  movePositions(DateTime::local(2024, 6, 21, 23, 59, 59, 500));
  EXPECT_TRUE(blank(paint(common::SkyPathPainter{*positions, *timeline}, 180)));
}

TEST_F(SkyPanelChartPaintersTest, TheNightChartLeavesTheDaytimeGapBetweenItsBands) {
  provideDay(kMunichLatitude, kMunichLongitude, DateTime::local(2024, 8, 5, 23));
  window.show();
  const double height = common::MilkyWayChartLayout::chartHeight(*timeline, 1);
  const QImage image = paint(common::MilkyWayChartPainter{*timeline, *positions}, static_cast<int>(height));
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/night_chart_painter.png"));
  const common::MilkyWayChartLayout layout(*timeline, kWidth, &window);
  ASSERT_TRUE(layout.hasDaytime);
  EXPECT_LE(layout.gap, 100);
  const double bandY = 36 + 127.5;
  const double morningEnd = layout.stretches.morningEnd;
  const double eveningStart = layout.stretches.eveningStart;
  EXPECT_NEAR(eveningStart - morningEnd, layout.gap, 1e-9);
  EXPECT_GT(image.pixelColor(static_cast<int>(morningEnd / 2), static_cast<int>(bandY)).alpha(), 200);
  EXPECT_GT(image.pixelColor(static_cast<int>((eveningStart + kWidth) / 2), static_cast<int>(bandY)).alpha(), 200);
  // The gap holds the "Daytime" label, not the band: its edges stay clear on the band's rows.
  const int gapLeft = static_cast<int>(morningEnd + 8) + 1;
  EXPECT_EQ(image.pixelColor(gapLeft, 36 + 121).alpha(), 0);
  bool label = false;
  for (int y = 36 + 115; y < 36 + 135; ++y) {
    for (int x = static_cast<int>(morningEnd) + 10; x < static_cast<int>(eveningStart) - 10; ++x) {
      label = label || image.pixelColor(x, y).alpha() > 100;
    }
  }
  EXPECT_TRUE(label) << "the daytime label in the gap";

  // The Milky Way at the marker only once the Sun is 18° down: at 23:00 it
  // stands at −17.6°, at 23:40 below −18°.
  const auto coreShown = [&] {
    const QImage chart = paint(common::MilkyWayChartPainter{*timeline, *positions}, static_cast<int>(height));
    const std::optional<double> x =
        common::nightChartXAnywhere(layout.stretches, common::dayFractionOf(positions->time()));
    const double y = 36 + 120 - positions->numbers().coreAltitude / 90 * 120;
    int green = 0;
    for (int dy = -8; dy <= 8; ++dy) {
      for (int dx = -8; dx <= 8; ++dx) {
        const QColor p = chart.pixelColor(static_cast<int>(*x) + dx, static_cast<int>(y) + dy);
        green += p.alpha() > 60 && p.green() > p.red() + 40 && p.green() > p.blue() + 40;
      }
    }
    return green > 40;  // the shape's middle dot is 6 px across; the altitude dots beside it 1 px
  };
  EXPECT_GT(positions->numbers().sunAltitude, -18);
  EXPECT_FALSE(coreShown());
  movePositions(DateTime::local(2024, 8, 5, 23, 40));
  ASSERT_LT(positions->numbers().sunAltitude, -18);
  ASSERT_GT(positions->numbers().coreAltitude, 0);
  EXPECT_TRUE(coreShown());
}

}  // namespace
}  // namespace orvane::weather
