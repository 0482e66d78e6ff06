#include "map/selection/ui/camera/clearance_chart.h"

#include <QTest>

#include "map/regions/map_view_fixture.h"

namespace orvane::map {
namespace {

ClearanceProfile rampProfile() {
  ClearanceProfile p;
  p.distance = 1000;
  for (int j = 0; j <= 10; ++j) p.samples.push_back({100.0 * j, 500.0 + 10 * j, {46, 7 + 0.001 * j}});
  p.eyeElevation = 502;
  p.sceneTopElevation = 620;
  return p;
}

TEST(ClearanceChartPainter, RepaintsOnlyForANewProfileLabelOrSelection) {
  const ClearanceChartPainter base(rampProfile(), "Camera Height", "Scene height", std::nullopt);
  EXPECT_FALSE(ClearanceChartPainter(rampProfile(), "Camera Height", "Scene height", std::nullopt).shouldRepaint(base));
  EXPECT_TRUE(ClearanceChartPainter(rampProfile(), "Camera Height", "Scene height", 3).shouldRepaint(base));
  EXPECT_TRUE(ClearanceChartPainter(rampProfile(), "Kamerahöhe", "Scene height", std::nullopt).shouldRepaint(base));
  ClearanceProfile other = rampProfile();
  other.sceneTopElevation = 700;
  EXPECT_TRUE(ClearanceChartPainter(other, "Camera Height", "Scene height", std::nullopt).shouldRepaint(base));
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
  EXPECT_EQ(picked, (std::vector<std::size_t>{0, 5, 10}));
  chart->repaint();
  settle();
  const int paints = chart->paintCount();
  chart->setContent(rampProfile(), std::nullopt);
  settle();
  EXPECT_EQ(chart->paintCount(), paints);  // nothing differs
  chart->setContent(rampProfile(), 4);
  settle();
  EXPECT_GT(chart->paintCount(), paints);
}

}  // namespace
}  // namespace orvane::map
