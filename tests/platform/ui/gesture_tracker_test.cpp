#include <gtest/gtest.h>

#include <QApplication>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/gesture_tracker.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/uncaught_error_capture.h"

namespace orvane::platform::ui {
namespace {

using namespace std::chrono_literals;

struct Step {
  enum Kind { press, move, release, wait } kind;
  QPoint at{};
  std::chrono::milliseconds time{0};
};
Step press(int x, int y) { return {Step::press, {x, y}}; }
Step moveTo(int x, int y) { return {Step::move, {x, y}}; }
Step release(int x, int y) { return {Step::release, {x, y}}; }
Step wait(std::chrono::milliseconds t) { return {Step::wait, {}, t}; }

enum class Pointer { mouse, touch };

// Qt keeps registered input devices for the life of the process; one will do.
QPointingDevice* sharedTouchscreen() {
  static QPointingDevice* device = QTest::createTouchDevice();
  return device;
}

// A shown widget with a tracker that writes every recognised gesture into a
// log; steps drive it with QTest input while the manual clock stands in for
// time.
class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target.resize(400, 400);
    target.show();
  }

  void track(bool withDoubleTap, DragAxis axis = DragAxis::free) {
    tracker = new GestureTracker(&target);
    tracker->setDragAxis(axis);
    tracker->onTap([this](QPointF) { log.push_back("tap"); });
    if (withDoubleTap) tracker->onDoubleTap([this](QPointF) { log.push_back("double"); });
    tracker->onLongPress([this](QPointF) { log.push_back("long"); });
    tracker->onDragStart([this](const DragDetails&) { log.push_back("start"); });
    tracker->onDragUpdate([this](const DragDetails& d) { lastUpdate = d; });
    tracker->onDragEnd([this](const DragDetails& d) {
      log.push_back("end");
      ended = d;
    });
  }

  void run(Pointer pointer, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      switch (step.kind) {
        case Step::press:
          if (pointer == Pointer::mouse) {
            QTest::mousePress(&target, Qt::LeftButton, {}, step.at);
          } else {
            QTest::touchEvent(&target, touchscreen).press(0, step.at);
          }
          break;
        case Step::move:
          if (pointer == Pointer::mouse) {
            QTest::mouseMove(&target, step.at);
          } else {
            QTest::touchEvent(&target, touchscreen).move(0, step.at);
          }
          clock.advance(16ms);
          break;
        case Step::release:
          if (pointer == Pointer::mouse) {
            QTest::mouseRelease(&target, Qt::LeftButton, {}, step.at);
          } else {
            QTest::touchEvent(&target, touchscreen).release(0, step.at);
          }
          break;
        case Step::wait:
          clock.advance(step.time);
          break;
      }
    }
  }

  ManualAnimationClock clock;
  QWidget target;
  QPointingDevice* touchscreen = sharedTouchscreen();
  GestureTracker* tracker = nullptr;
  std::vector<std::string> log;
  DragDetails lastUpdate;
  DragDetails ended;
};

TEST_F(GestureTest, TellsTapsLongPressesAndDragsApartByTheirThresholds) {
  struct Case {
    const char* name;
    Pointer pointer;
    DragAxis axis;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"still click", Pointer::mouse, DragAxis::free, {press(50, 50), release(50, 50)}, {"tap"}},
      {"mouse within its slop", Pointer::mouse, DragAxis::free,
       {press(50, 50), moveTo(53, 50), release(53, 50)}, {"tap"}},
      {"mouse past its slop drags", Pointer::mouse, DragAxis::free,
       {press(50, 50), moveTo(56, 50), release(56, 50)}, {"start", "end"}},
      {"touch within the touch slop", Pointer::touch, DragAxis::free,
       {press(50, 50), moveTo(60, 58), release(60, 58)}, {"tap"}},
      {"touch past the touch slop drags", Pointer::touch, DragAxis::free,
       {press(50, 50), moveTo(50, 70), release(50, 70)}, {"start", "end"}},
      {"held just under the long-press time", Pointer::mouse, DragAxis::free,
       {press(50, 50), wait(499ms), release(50, 50)}, {"tap"}},
      {"held for the long-press time", Pointer::mouse, DragAxis::free,
       {press(50, 50), wait(500ms), release(50, 50)}, {"long"}},
      {"a drag is never a long press", Pointer::mouse, DragAxis::free,
       {press(50, 50), moveTo(80, 50), wait(600ms), release(80, 50)}, {"start", "end"}},
      {"movement across a vertical axis is neither tap nor drag", Pointer::mouse, DragAxis::vertical,
       {press(50, 50), moveTo(80, 52), wait(600ms), release(80, 52)}, {}},
      {"movement along a vertical axis drags", Pointer::mouse, DragAxis::vertical,
       {press(50, 50), moveTo(52, 80), release(52, 80)}, {"start", "end"}},
  };
  for (const auto& c : cases) {
    delete tracker;
    log.clear();
    track(false, c.axis);
    run(c.pointer, c.steps);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST_F(GestureTest, DragReportsOffsetsAlongItsAxis) {
  track(false, DragAxis::vertical);
  run(Pointer::mouse, {press(50, 50), moveTo(60, 70), moveTo(65, 95)});
  EXPECT_EQ(lastUpdate.offset, QPointF(0, 45));
  EXPECT_EQ(lastUpdate.delta, QPointF(0, 25));
  EXPECT_EQ(lastUpdate.position, QPointF(65, 95));
  EXPECT_TRUE(tracker->isDragging());
  run(Pointer::mouse, {release(65, 95)});
  EXPECT_FALSE(tracker->isDragging());
}

TEST_F(GestureTest, ADragEndsCancelledWhenItsWidgetHidesAndNotWhenReleased) {
  track(false, DragAxis::horizontal);
  run(Pointer::mouse, {press(50, 50), moveTo(90, 50), release(90, 50)});
  ASSERT_EQ(log.back(), "end");
  EXPECT_FALSE(ended.cancelled);

  run(Pointer::mouse, {press(50, 50), moveTo(90, 50)});
  ASSERT_TRUE(tracker->isDragging());
  target.hide();
  ASSERT_EQ(log.back(), "end");
  EXPECT_TRUE(ended.cancelled);
  EXPECT_EQ(ended.velocity, QPointF(0, 0));
}

TEST_F(GestureTest, DoubleTapNeedsTheSecondPressInTimeAndNearby) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"quick second tap", {press(50, 50), release(50, 50), wait(200ms), press(52, 50), release(52, 50)},
       {"double"}},
      {"just in time", {press(50, 50), release(50, 50), wait(299ms), press(50, 50), release(50, 50)},
       {"double"}},
      {"too late: two taps", {press(50, 50), release(50, 50), wait(300ms), press(50, 50), release(50, 50),
       wait(300ms)}, {"tap", "tap"}},
      {"too far: two taps", {press(50, 50), release(50, 50), wait(100ms), press(200, 50), release(200, 50),
       wait(300ms)}, {"tap", "tap"}},
      {"a single tap waits for the double-tap time", {press(50, 50), release(50, 50), wait(299ms)}, {}},
      {"a drag after a tap", {press(50, 50), release(50, 50), wait(100ms), press(50, 50), moveTo(50, 90),
       release(50, 90)}, {"tap", "start", "end"}},
  };
  for (const auto& c : cases) {
    delete tracker;
    log.clear();
    track(true);
    run(Pointer::mouse, c.steps);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST_F(GestureTest, ReleaseVelocityComesFromTheLastMovesWithinLimits) {
  struct Case {
    const char* name;
    int stepPixels;                      // per move
    std::chrono::milliseconds extraWait;  // after each move's 16 ms
    std::chrono::milliseconds restBeforeRelease;
    double expectedSpeed;  // px/s along y
  };
  const Case cases[] = {
      {"steady fling", 10, 0ms, 0ms, 625.0},
      {"just over the fling minimum", 1, 0ms, 0ms, 62.5},
      {"under the fling minimum", 1, 16ms, 0ms, 0.0},  // 31 px/s
      {"rested before release", 10, 0ms, 50ms, 0.0},
      {"clamped to the maximum", 200, 0ms, 0ms, kMaxFlingVelocity},
  };
  for (const auto& c : cases) {
    delete tracker;
    log.clear();
    track(false, DragAxis::vertical);
    std::vector<Step> steps{press(50, 10)};
    int y = 10;
    // Past the slop first, then steady moves.
    steps.push_back(moveTo(50, y += 6));
    for (int i = 0; i < 8; ++i) {
      steps.push_back(moveTo(50, y += c.stepPixels));
      steps.push_back(wait(c.extraWait));
    }
    steps.push_back(wait(c.restBeforeRelease));
    steps.push_back(release(50, y));
    run(Pointer::mouse, steps);
    ASSERT_EQ(log.back(), "end") << c.name;
    EXPECT_NEAR(ended.velocity.y(), c.expectedSpeed, 1.0) << c.name;
    EXPECT_EQ(ended.velocity.x(), 0.0) << c.name;
  }
}

// A throwing callback must not unwind through Qt's event dispatch, which would
// end the application: it is reported, and the next gesture counts as usual.
TEST_F(GestureTest, ACallbackThatThrowsIsReportedAndTheNextGestureStillCounts) {
  auto failing = [](const char* what) { return [what](const auto&) { throw std::runtime_error(what); }; };
  auto ignore = [](const auto&) {};
  struct Case {
    const char* name;
    std::function<void(GestureTracker&)> install;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"tap", [&](GestureTracker& t) { t.onTap(failing("tap")); }, {press(50, 50), release(50, 50)}},
      {"double tap",
       [&](GestureTracker& t) {
         t.onTap(ignore);
         t.onDoubleTap(failing("double tap"));
       },
       {press(50, 50), release(50, 50), wait(100ms), press(50, 50), release(50, 50), wait(300ms)}},
      {"drag start", [&](GestureTracker& t) { t.onDragStart(failing("drag start")); },
       {press(50, 50), moveTo(50, 80), release(50, 80)}},
      {"drag end", [&](GestureTracker& t) { t.onDragEnd(failing("drag end")); },
       {press(50, 50), moveTo(50, 80), release(50, 80)}},
  };
  for (const auto& c : cases) {
    orvane::testing::UncaughtErrorCapture errors;
    delete tracker;
    tracker = new GestureTracker(&target);
    c.install(*tracker);
    run(Pointer::mouse, c.steps);
    run(Pointer::mouse, c.steps);
    EXPECT_EQ(errors.messages(), (std::vector<std::string>{c.name, c.name})) << c.name;
  }
  orvane::testing::UncaughtErrorCapture errors;
  tracker->onWheel(failing("wheel"));
  QWheelEvent notch({10, 10}, target.mapToGlobal(QPointF(10, 10)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&target, &notch);
  EXPECT_EQ(errors.messages(), std::vector<std::string>{"wheel"});
}

TEST_F(GestureTest, TwoTouchesPinch) {
  std::vector<double> scales;
  tracker = new GestureTracker(&target);
  tracker->onTap([this](QPointF) { log.push_back("tap"); });
  tracker->onPinchStart([&](const PinchDetails& d) { scales.push_back(d.scale); });
  tracker->onPinchUpdate([&](const PinchDetails& d) { scales.push_back(d.scale); });
  tracker->onPinchEnd([&](const PinchDetails&) { log.push_back("pinch end"); });
  QTest::touchEvent(&target, touchscreen).press(0, {100, 100}).press(1, {200, 100});
  QTest::touchEvent(&target, touchscreen).move(0, {50, 100}).move(1, {250, 100});
  QTest::touchEvent(&target, touchscreen).release(0, {50, 100}).stationary(1);
  QTest::touchEvent(&target, touchscreen).release(1, {250, 100});
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_DOUBLE_EQ(scales[0], 1.0);
  EXPECT_DOUBLE_EQ(scales[1], 2.0);
  EXPECT_EQ(log, std::vector<std::string>{"pinch end"});  // lifting the fingers is no tap
}

TEST_F(GestureTest, FingersLiftingTogetherAfterAPinchLeaveTheNextPressFree) {
  tracker = new GestureTracker(&target);
  tracker->onTap([this](QPointF) { log.push_back("tap"); });
  tracker->onPinchEnd([&](const PinchDetails&) { log.push_back("pinch end"); });
  QTest::touchEvent(&target, touchscreen).press(0, {100, 100}).press(1, {200, 100});
  QTest::touchEvent(&target, touchscreen).move(0, {50, 100}).move(1, {250, 100});
  QTest::touchEvent(&target, touchscreen).release(0, {50, 100}).release(1, {250, 100});
  QTest::mouseClick(&target, Qt::LeftButton, {}, {120, 120});
  EXPECT_EQ(log, (std::vector<std::string>{"pinch end", "tap"}));
}

TEST_F(GestureTest, WheelNotchesBecomePixels) {
  std::vector<QPointF> deltas;
  tracker = new GestureTracker(&target);
  tracker->onWheel([&](const WheelDetails& d) { deltas.push_back(d.delta); });
  QWheelEvent notch({10, 10}, target.mapToGlobal(QPointF(10, 10)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&target, &notch);
  ASSERT_EQ(deltas.size(), 1u);
  EXPECT_EQ(deltas[0], QPointF(0, kWheelNotchPixels));
}

}  // namespace
}  // namespace orvane::platform::ui
