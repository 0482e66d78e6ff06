/*
 * Drags the altitude slider with mouse events and checks the heights it reports. Height grows by a
 * factor of e for every 86 px upward, counted from the press, then sticks to nearby round stops
 * and is kept below an upper limit. Moves report through onChanged and the release through
 * onChangeEnd.
 */
#include "viewfinder/page/ui/altitude_slider.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <vector>

namespace orvane::viewfinder {
namespace {

struct Reports {
  std::vector<double> changes;
  std::vector<double> ends;
};

// The callbacks refer to the caller's Reports, which therefore has to be declared before the
// slider and outlive it.
AltitudeSlider::Params paramsFor(Reports& reports, double heightM, bool usUnits = false) {
  return {.heightM = heightM,
          .usUnits = usUnits,
          .onChanged = [&reports](double h) { reports.changes.push_back(h); },
          .onChangeEnd = [&reports](double h) { reports.ends.push_back(h); }};
}

TEST(AltitudeSliderTest, DraggingUpRaisesTheHeightOnItsLogarithmicScale) {
  Reports reports;
  AltitudeSlider slider(paramsFor(reports, 120));
  slider.show();
  EXPECT_EQ(slider.size(), QSize(42, 206));
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(21, 150));
  QTest::mouseMove(&slider, QPoint(21, 107));  // 43 px up: about 198 m
  ASSERT_EQ(reports.changes.size(), 1u);
  // 43 / 86 = 0.5, so 120 m becomes 120 × e^0.5, about 197.8 m.
  EXPECT_NEAR(reports.changes[0], 120 * std::exp(0.5), 1e-9);
  QTest::mouseMove(&slider, QPoint(21, 64));  // 86 px up: about 326 m, 7 px from the 300 m stop
  ASSERT_EQ(reports.changes.size(), 2u);
  EXPECT_NEAR(reports.changes[1], 120 * std::exp(1.0), 1e-9);
  slider.grab().save("altitude_slider_326m.png");
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(21, 64));
  EXPECT_EQ(reports.ends, std::vector<double>{reports.changes[1]});
  EXPECT_NEAR(slider.heightM(), 326.19, 0.01);
}

TEST(AltitudeSliderTest, AStopCatchesTheDragAndMovesInsideItReportNothingNew) {
  Reports reports;
  AltitudeSlider slider(paramsFor(reports, 300));
  slider.show();
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(21, 100));
  QTest::mouseMove(&slider, QPoint(21, 98));   // 2 px from 300 m: held there
  QTest::mouseMove(&slider, QPoint(21, 103));  // 3 px the other way: still 300 m
  EXPECT_TRUE(reports.changes.empty());
  // Counted from the press at y = 100 and not from where the stop let go: 300 × e^(8/86) is about
  // 329 m.
  QTest::mouseMove(&slider, QPoint(21, 92));  // 8 px: free
  ASSERT_EQ(reports.changes.size(), 1u);
  EXPECT_NEAR(reports.changes[0], 300 * std::exp(8.0 / 86), 1e-9);
  QTest::mouseMove(&slider, QPoint(21, 100 - 86 * 2));  // far up, outside the strip: still followed
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(21, 100 - 86 * 2));
  EXPECT_EQ(reports.ends.size(), 1u);
  EXPECT_NEAR(reports.ends[0], 300 * std::exp(2.0), 1e-9);  // 8.8 px from the 2000 m stop
}

// The first drag would multiply 11000 m by e^(160/86), to about 70,700 m, and ends at the 12000 m
// limit.
TEST(AltitudeSliderTest, TheHeightStaysWithinOneToTwelveThousandMetresAndUsUnitsSnapToFeet) {
  Reports reports;
  AltitudeSlider slider(paramsFor(reports, 11000));
  slider.show();
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(21, 180));
  QTest::mouseMove(&slider, QPoint(21, 20));
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(21, 20));
  EXPECT_EQ(reports.ends, std::vector<double>{12000});

  Reports feet;
  AltitudeSlider us(paramsFor(feet, 120, true));
  us.show();
  QTest::mousePress(&us, Qt::LeftButton, {}, QPoint(21, 100));
  QTest::mouseMove(&us, QPoint(21, 98));  // 122.8 m: the 400 ft stop
  ASSERT_EQ(feet.changes.size(), 1u);
  // 400 ft × 0.3048 is 121.92 m, under 1 px away from the dragged height, so the stop takes it.
  EXPECT_NEAR(feet.changes[0], 121.92, 1e-9);
  us.grab().save("altitude_slider_400ft.png");
  QTest::mouseRelease(&us, Qt::LeftButton, {}, QPoint(21, 98));
}

}  // namespace
}  // namespace orvane::viewfinder
