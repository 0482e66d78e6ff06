/*
 * Checks the clearance chart in both directions: pointer positions turned into sample indices, and
 * a profile turned into what the painter draws. Both tests use the same small ramp, whose samples
 * are easy to work out by hand, on a chart of 300 by 190.
 */
#include "map/selection/ui/camera/clearance_chart.h"

#include <QTest>

#include "map/regions/map_view_fixture.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::map {
namespace {

// Eleven samples 100 m apart rise from 500 to 600 m, so sample j lies at 100 * j metres and 500 +
// 10 * j; sample 4 is at 400 m and 540 m high.
ClearanceProfile rampProfile() {
  ClearanceProfile p;
  p.distance = 1000;
  for (int j = 0; j <= 10; ++j) p.samples.push_back({100.0 * j, 500.0 + 10 * j, {46, 7 + 0.001 * j}});
  p.eyeElevation = 502;
  p.sceneTopElevation = 620;
  return p;
}

class ClearanceChartTest : public testing::MapViewTest {};

TEST_F(ClearanceChartTest, DragSelectsTheSampleUnderThePointer) {
  std::vector<std::size_t> picked;
  auto* chart = new ClearanceChart(rampProfile(), [&](std::size_t i) { picked.push_back(i); }, std::nullopt, home);
  chart->resize(300, 190);
  chart->show();
  settle();
  // The plot runs from x = 12 to 288: its left edge is the first sample, its right the last.
  QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(12, 80));
  QTest::mouseMove(chart, QPoint(150, 80));
  QTest::mouseMove(chart, QPoint(295, 80));
  QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(295, 80));
  // The plot is 276 px wide, or 27.6 px a sample: x = 150 is 138 px in, which is sample 5, and 295
  // lies past the right edge and is held at 10. The release adds no further pick.
  EXPECT_EQ(picked, (std::vector<std::size_t>{0, 5, 10}));
  chart->repaint();
  settle();
  // Taken after a forced repaint has settled, so a later rise can only come from setContent().
  const int paints = chart->paintCount();
  chart->setContent(rampProfile(), std::nullopt);
  settle();
  EXPECT_EQ(chart->paintCount(), paints);  // nothing differs
  chart->setContent(rampProfile(), 4);
  settle();
  // The profile is the same; the new highlight alone has to cause a repaint.
  EXPECT_GT(chart->paintCount(), paints);
}

TEST_F(ClearanceChartTest, DrawsWithTheSightLinePainterFedFromTheProfile) {
  auto* chart = new ClearanceChart(rampProfile(), {}, 4, home);
  chart->resize(300, 190);
  chart->show();
  settle();
  const SightLineProfilePainter painter = chart->painter();
  ASSERT_EQ(painter.profile.points.size(), 11u);
  EXPECT_EQ(painter.profile.points[3], (SightLineSample{300, 530}));
  EXPECT_DOUBLE_EQ(painter.profile.totalDistance, 1000);
  // The painter's two end heights come from the eye elevation and the scene's top, not from the
  // ground samples of 500 and 600 at the ends.
  EXPECT_DOUBLE_EQ(painter.profile.cameraElevation, 502);
  EXPECT_DOUBLE_EQ(painter.profile.sceneElevation, 620);
  EXPECT_EQ(painter.leftLabel, "Camera Height");
  EXPECT_EQ(painter.rightLabel, "Scene height");
  EXPECT_EQ(painter.highlightIndex, 4u);
  // The highlight is drawn: the accent dot at the fourth sample's place.
  const QImage image = chart->grab().toImage();
  // Uses the chart's own size, so the plot matches the grabbed image once scaled by the pixel
  // ratio. The height of 540 is that of index 4.
  const SightLinePlot plot = sightLinePlot(painter.profile, 300, 190);
  const QPoint dot(qRound(sightLineSampleX(painter.profile, plot, 4)), qRound(plot.y(540)));
  EXPECT_EQ(image.pixelColor(dot * chart->devicePixelRatio()).rgb(), common::toQColor(common::currentPalette().accent).rgb());
}

}  // namespace
}  // namespace orvane::map
