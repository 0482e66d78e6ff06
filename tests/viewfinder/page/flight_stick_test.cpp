#include "viewfinder/page/ui/flight_stick.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPointingDevice>
#include <QTest>
#include <vector>

#include "platform/ui/manual_animation_clock.h"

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

TEST(FlightStickTest, TwoFingersSteerTheTwoSticksAtOnceAndEachStickFollowsItsFirstFinger) {
  std::vector<StickVector> left, right;
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* leftStick = new FlightStick({.onOutput = [&](StickVector v) { left.push_back(v); }});
  auto* rightStick = new FlightStick({.onOutput = [&](StickVector v) { right.push_back(v); }});
  row->addWidget(leftStick);
  row->addWidget(rightStick);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // One device for the run: it stays registered with the window system.
  static QPointingDevice* screen = QTest::createTouchDevice();

  QTest::touchEvent(&window, screen).press(0, QPoint(84, 84), leftStick).press(1, QPoint(84, 84), rightStick);
  QTest::touchEvent(&window, screen).move(0, QPoint(167, 84), leftStick).move(1, QPoint(84, 1), rightStick);
  ASSERT_EQ(left.size(), 2u);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_NEAR(left.back().x, 1, 1e-12);
  EXPECT_EQ(left.back().y, 0);
  EXPECT_EQ(right.back().x, 0);
  EXPECT_NEAR(right.back().y, 1, 1e-12);

  // A third finger on the left pad does not take it over.
  QTest::touchEvent(&window, screen).stationary(0).stationary(1).press(2, QPoint(84, 150), leftStick);
  QTest::touchEvent(&window, screen).stationary(0).stationary(1).move(2, QPoint(84, 167), leftStick);
  EXPECT_EQ(left.size(), 2u);

  // Lifting the right finger lets the right stick go, once; the left one steers on.
  QTest::touchEvent(&window, screen).stationary(0).stationary(2).release(1, QPoint(84, 1), rightStick);
  ASSERT_EQ(right.size(), 3u);
  EXPECT_EQ(right.back(), (StickVector{0, 0}));
  EXPECT_FALSE(rightStick->isPressed());
  EXPECT_TRUE(leftStick->isPressed());
  QTest::touchEvent(&window, screen).release(0, QPoint(167, 84), leftStick).release(2, QPoint(84, 167), leftStick);
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left.back(), (StickVector{0, 0}));
  EXPECT_EQ(right.size(), 3u);
}

TEST(FlightGearSwitchTest, TheKnobGlidesToTheDraggedGearIn140MsEasingOut) {
  platform::ui::ManualAnimationClock clock;
  FlightGearSwitch gears(AerialFlightGear::normal, {});
  gears.show();
  EXPECT_EQ(gears.knobPosition(), 47);  // the middle letter's centre
  QTest::mousePress(&gears, Qt::LeftButton, {}, QPoint(80, 20));
  // Eased out: past the halfway point at half the time, not there before 140 ms.
  clock.advance(std::chrono::milliseconds(70));
  EXPECT_GT(gears.knobPosition(), 47 + 31 / 2.0);
  EXPECT_LT(gears.knobPosition(), 78);
  clock.advance(std::chrono::milliseconds(58));
  EXPECT_LT(gears.knobPosition(), 78);
  clock.advance(std::chrono::milliseconds(12));
  EXPECT_EQ(gears.knobPosition(), 78);
  EXPECT_FALSE(clock.hasTickers());
  // Let go on the current gear's side of the drag: it glides back.
  QTest::mouseMove(&gears, QPoint(40, 20));
  QTest::mouseRelease(&gears, Qt::LeftButton, {}, QPoint(40, 20));
  clock.settle();
  EXPECT_EQ(gears.knobPosition(), 47);
  // A gear set by the owner is glided to as well.
  gears.setGear(AerialFlightGear::cine);
  EXPECT_EQ(gears.knobPosition(), 47);
  clock.settle();
  EXPECT_EQ(gears.knobPosition(), 16);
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
