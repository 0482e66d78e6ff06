#include "planning/exposure/painters/light_meter_history_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace orvane::planning {
namespace {

LightMeterReading at(double ev, double sun, double moon) {
  LightMeterReading reading;
  reading.ev100 = ev;
  reading.sunAltitude = sun;
  reading.moonAltitude = moon;
  return reading;
}

// The columns of the image where any pixel differs from the first one's colour.
std::vector<int> paintedColumns(const QImage& image, QRgb background) {
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) != background) {
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

TEST(LightMeterHistoryScales, NarrowEvRangesWidenAndTheHorizonStaysInside) {
  // One reading: EV ± 0.25.
  HistoryScales scales = historyScales({at(10, 20, 30)});
  EXPECT_DOUBLE_EQ(scales.evLo, 9.75);
  EXPECT_DOUBLE_EQ(scales.evHi, 10.25);
  // All altitudes above the horizon: the scale starts 5° below it.
  EXPECT_DOUBLE_EQ(scales.altitudeLo, -5);
  EXPECT_DOUBLE_EQ(scales.altitudeHi, 35);
  // A wide span pads by a tenth of it.
  scales = historyScales({at(4, -60, 10), at(12, 30, 40)});
  EXPECT_DOUBLE_EQ(scales.evLo, 4);
  EXPECT_DOUBLE_EQ(scales.evHi, 12);
  EXPECT_DOUBLE_EQ(scales.altitudeLo, -70);
  EXPECT_DOUBLE_EQ(scales.altitudeHi, 50);
}

TEST(LightMeterHistoryTrace, PointsSpreadOverTheCapacityOrStayAtTheLeft) {
  const QRectF plot(8, 8, 184, 84);
  const auto draw = [&](int capacity) {
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    drawHistoryTrace(painter, plot, {1, 2, 3, 4}, capacity, Qt::white, 1, 4, 1.5);
    painter.end();
    return paintedColumns(image, QColor(Qt::black).rgb());
  };
  // Four of eleven slots: the trace ends at 3/10 of the width.
  const std::vector<int> spread = draw(11);
  ASSERT_FALSE(spread.empty());
  EXPECT_NEAR(spread.front(), 8, 2);
  EXPECT_NEAR(spread.back(), 8 + 184 * 0.3, 2);
  // A capacity of 1 puts every point at the left edge.
  const std::vector<int> left = draw(1);
  ASSERT_FALSE(left.empty());
  EXPECT_LE(left.back(), 10);
}

TEST(LightMeterHistoryPainter, AnEmptyLogDrawsTheFrameOnlyAndRepaintsOnNewReadings) {
  const std::vector<LightMeterReading> none;
  QImage image(300, 120, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  LightMeterHistoryPainter(none, 50, 0).paint(painter, image.size());
  painter.end();
  EXPECT_NE(image.pixel(150, 60), 0u);  // the background
  const std::vector<LightMeterReading> one = {at(10, 5, 5)};
  const LightMeterHistoryPainter before(none, 50, 0);
  EXPECT_FALSE(LightMeterHistoryPainter(one, 50, 0).shouldRepaint(before));  // the list is not compared
  EXPECT_TRUE(LightMeterHistoryPainter(one, 50, 1).shouldRepaint(before));
  EXPECT_TRUE(LightMeterHistoryPainter(one, 100, 0).shouldRepaint(before));
}

}  // namespace
}  // namespace orvane::planning
