#include "viewfinder/page/ui/flight_stick.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(FlightStickTest, DragsReportTheOutputAndOnlyAMovedStickReportsItsRelease) {
  std::vector<StickVector> outputs;
  FlightStick stick({.onOutput = [&](StickVector v) { outputs.push_back(v); },
                     .labelText = [](StickVector v) { return QString::number(v.x, 'f', 2); }});
  stick.show();
  EXPECT_EQ(stick.speedText(), std::nullopt);
  stick.releaseStick();  // never moved: nothing
  EXPECT_TRUE(outputs.empty());

  QTest::mousePress(&stick, Qt::LeftButton, {}, QPoint(84, 84));
  QTest::mouseMove(&stick, QPoint(167, 84));
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0], (StickVector{0, 0}));
  EXPECT_NEAR(outputs[1].x, 1, 1e-12);  // 83 px out: the knob stopped at its travel
  EXPECT_TRUE(stick.isPressed());
  EXPECT_EQ(stick.speedText(), QString("1.00"));
  stick.grab().save("flight_stick.png");
  QTest::mouseRelease(&stick, Qt::LeftButton, {}, QPoint(167, 84));
  ASSERT_EQ(outputs.size(), 3u);
  EXPECT_EQ(outputs[2], (StickVector{0, 0}));
  EXPECT_EQ(stick.knobOffset(), (StickVector{0, 0}));
  stick.releaseStick();  // once only
  EXPECT_EQ(outputs.size(), 3u);
}

TEST(FlightStickTest, ALayoutTurnedOnceTurnsThePushUpToTheLeft) {
  std::vector<StickVector> outputs;
  FlightStick stick({.onOutput = [&](StickVector v) { outputs.push_back(v); }, .quarterTurns = 1});
  stick.dragStick(QPointF(84, 0));
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0], (StickVector{-1, 0}));
}

TEST(FlightGearSwitchTest, TheEndOfADragReportsANewGearOnly) {
  std::vector<AerialFlightGear> changes;
  FlightGearSwitch gears(AerialFlightGear::normal, [&](AerialFlightGear g) { changes.push_back(g); });
  gears.show();
  QTest::mousePress(&gears, Qt::LeftButton, {}, QPoint(47, 20));
  QTest::mouseMove(&gears, QPoint(80, 20));
  EXPECT_EQ(gears.dragIndex(), 2);
  QTest::mouseRelease(&gears, Qt::LeftButton, {}, QPoint(80, 20));
  EXPECT_EQ(changes, std::vector<AerialFlightGear>{AerialFlightGear::sport});
  EXPECT_EQ(gears.dragIndex(), std::nullopt);
  QTest::mousePress(&gears, Qt::LeftButton, {}, QPoint(40, 20));
  QTest::mouseRelease(&gears, Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(changes.size(), 1u);  // normal again: the current gear
  gears.grab().save("flight_gear_switch.png");
  FlightGearSwitch upright(AerialFlightGear::cine, {}, 1);
  EXPECT_EQ(upright.sizeHint(), QSize(40, 94));
}

}  // namespace
}  // namespace orvane::viewfinder
