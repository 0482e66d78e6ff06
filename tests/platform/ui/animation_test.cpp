#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/ui/animation.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"

namespace orvane::platform::ui {
namespace {

using namespace std::chrono_literals;

// Published values of the CSS keyword curves (browser engines agree on them to
// well within the tolerance).
TEST(CubicCurve, MatchesKnownPoints) {
  struct Case {
    const char* name;
    CubicCurve curve;
    double t;
    double expected;
  };
  const Case cases[] = {
      {"ease at 0.5", curves::ease, 0.5, 0.8024033877399112},
      {"ease at 0.25", curves::ease, 0.25, 0.4085},
      {"easeInOut is symmetric at 0.5", curves::easeInOut, 0.5, 0.5},
      {"linear", curves::linear, 0.37, 0.37},
      {"easeIn at 0.5", curves::easeIn, 0.5, 0.3153},
      {"easeOut at 0.5", curves::easeOut, 0.5, 0.6847},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.curve.transform(c.t), c.expected, 1e-4) << c.name;
  }
  EXPECT_NEAR(curves::ease(0.5), 0.8024033877399112, 1e-6);
}

// For every named curve, going through the Bezier by its own parameter gives
// points (x(s), y(s)); transform(x(s)) must find y(s) back to 1e-6, also near
// the flat ends where Newton's method alone stalls.
TEST(CubicCurve, InvertsTheBezierExactlyForEveryNamedCurve) {
  const CubicCurve all[] = {
      curves::linear,        curves::ease,           curves::easeIn,          curves::easeOut,
      curves::easeInOut,     curves::fastOutSlowIn,  curves::decelerate,      curves::fastOutLinearIn,
      curves::linearToEaseOut, curves::easeInToLinear, curves::fastLinearToSlowEaseIn, curves::easeInSine,
      curves::easeOutSine,   curves::easeInOutSine,  curves::easeInQuad,      curves::easeOutQuad,
      curves::easeInOutQuad, curves::easeInCubic,    curves::easeOutCubic,    curves::easeInOutCubic,
      curves::easeInQuart,   curves::easeOutQuart,   curves::easeInOutQuart,  curves::easeInQuint,
      curves::easeOutQuint,  curves::easeInOutQuint, curves::easeInExpo,      curves::easeOutExpo,
      curves::easeInOutExpo, curves::easeInCirc,     curves::easeOutCirc,     curves::easeInOutCirc,
      curves::easeInBack,    curves::easeOutBack,    curves::easeInOutBack,
  };
  auto bezier = [](double p1, double p2, double s) {
    return 3 * (1 - s) * (1 - s) * s * p1 + 3 * (1 - s) * s * s * p2 + s * s * s;
  };
  for (std::size_t i = 0; i < std::size(all); ++i) {
    const CubicCurve& c = all[i];
    EXPECT_EQ(c.transform(0.0), 0.0) << i;
    EXPECT_EQ(c.transform(1.0), 1.0) << i;
    EXPECT_EQ(c.transform(-0.5), 0.0) << i;
    EXPECT_EQ(c.transform(1.5), 1.0) << i;
    for (int k = 1; k < 1000; ++k) {
      const double s = k / 1000.0;
      const double x = bezier(c.x1(), c.x2(), s);
      const double y = bezier(c.y1(), c.y2(), s);
      ASSERT_NEAR(c.transform(x), y, 1e-6) << "curve " << i << " at s=" << s;
    }
  }
}

TEST(CubicCurve, FlippedPlaysTheMotionBackwards) {
  const CubicCurve c = curves::easeOutCubic;
  for (double t : {0.1, 0.3, 0.5, 0.8}) EXPECT_NEAR(c.flipped()(t), 1.0 - c(1.0 - t), 1e-9);
}

TEST(CubicCurve, RejectsControlPointsThatBreakMonotonicX) {
  EXPECT_THROW(CubicCurve(-0.1, 0, 0.5, 1), std::invalid_argument);
  EXPECT_THROW(CubicCurve(0.1, 0, 1.5, 1), std::invalid_argument);
  EXPECT_NO_THROW(CubicCurve(0.1, -2, 0.5, 3));
}

class AnimationTest : public ::testing::Test {
 protected:
  ManualAnimationClock clock;
  std::vector<AnimationStatus> statuses;
};

TEST_F(AnimationTest, RunsForwardAlongItsCurveAndCompletes) {
  Animation a({.duration = 200ms, .curve = curves::ease});
  auto s = a.addStatusListener([&](AnimationStatus st) { statuses.push_back(st); });
  a.forward();
  EXPECT_TRUE(a.isAnimating());
  clock.advance(100ms);
  EXPECT_NEAR(a.value(), curves::ease(0.5), 1e-9);
  clock.advance(100ms);
  EXPECT_EQ(a.value(), 1.0);
  EXPECT_FALSE(a.isAnimating());
  EXPECT_FALSE(clock.hasTickers());
  EXPECT_EQ(statuses, (std::vector{AnimationStatus::forward, AnimationStatus::completed}));
}

TEST_F(AnimationTest, ReverseUsesItsOwnMotion) {
  Animation a({.duration = 260ms, .curve = curves::easeOutCubic}, {.duration = 200ms, .curve = curves::easeInCubic});
  a.forward();
  EXPECT_EQ(clock.settle(), 17);  // 260 ms in 16 ms frames
  a.reverse();
  clock.advance(50ms);
  EXPECT_NEAR(a.value(), 1.0 - curves::easeInCubic(0.25), 1e-9);
  clock.advance(150ms);
  EXPECT_EQ(a.value(), 0.0);
  EXPECT_EQ(a.status(), AnimationStatus::dismissed);
}

// A reversal half-way eases from where the value stands, over the matching part
// of the duration: no jump, and it ends in half the time.
TEST_F(AnimationTest, AReversalPartWayStartsFromTheCurrentValue) {
  Animation a({.duration = 200ms, .curve = curves::linear});
  a.forward();
  clock.advance(96ms);
  const double reached = a.value();
  EXPECT_NEAR(reached, 0.48, 1e-9);
  int changes = 0;
  double first = -1;
  auto l = a.addListener([&] {
    if (changes++ == 0) first = a.value();
  });
  a.reverse();
  clock.advance(16ms);
  EXPECT_NEAR(first, reached - 0.08, 1e-9);
  clock.advance(80ms);
  EXPECT_EQ(a.value(), 0.0);
  EXPECT_EQ(a.status(), AnimationStatus::dismissed);
}

TEST_F(AnimationTest, SetValueJumpsAndStops) {
  struct Case {
    double value;
    AnimationStatus status;
  };
  const Case cases[] = {{0.0, AnimationStatus::dismissed}, {1.0, AnimationStatus::completed},
                        {0.4, AnimationStatus::forward}, {7.0, AnimationStatus::completed}};
  for (const auto& c : cases) {
    Animation a({.duration = 100ms});
    a.setValue(0.5);
    a.forward();
    a.setValue(c.value);
    EXPECT_FALSE(a.isAnimating()) << c.value;
    EXPECT_EQ(a.status(), c.status) << c.value;
    clock.advance(100ms);
    EXPECT_EQ(a.value(), std::clamp(c.value, 0.0, 1.0)) << c.value;
  }
}

TEST_F(AnimationTest, ZeroDurationFinishesAtOnce) {
  Animation a({.duration = 0ms});
  auto s = a.addStatusListener([&](AnimationStatus st) { statuses.push_back(st); });
  a.forward();
  EXPECT_EQ(a.value(), 1.0);
  EXPECT_FALSE(clock.hasTickers());
  EXPECT_EQ(statuses, (std::vector{AnimationStatus::completed}));
}

TEST_F(AnimationTest, DestroyingARunningAnimationStopsItsTicker) {
  {
    Animation a({.duration = 100ms});
    a.forward();
    EXPECT_TRUE(clock.hasTickers());
  }
  EXPECT_FALSE(clock.hasTickers());
  clock.advance(100ms);
}

// The real clock ticks in the loop's frames: an animation on it ends by
// itself while the loop runs, and its delayed calls arrive.
TEST(FrameClock, DrivesAnimationsAndDelayedCallsThroughTheLoop) {
  ASSERT_EQ(&AnimationClock::current(), &FrameClock::instance());
  Animation a({.duration = 60ms, .curve = curves::easeOut});
  int frames = 0;
  auto l = a.addListener([&] { ++frames; });
  bool called = false;
  auto h = FrameClock::instance().callAfter(30ms, [&] { called = true; });
  a.forward();
  ASSERT_TRUE(testing::runLoopUntil([&] { return a.status() == AnimationStatus::completed && called; }));
  EXPECT_EQ(a.value(), 1.0);
  EXPECT_GE(frames, 2);
}

TEST(ManualAnimationClock, RunsDelayedCallsAtTheirTimeAndInstallsItself) {
  AnimationClock* before = &AnimationClock::current();
  {
    ManualAnimationClock clock;
    EXPECT_EQ(&AnimationClock::current(), &clock);
    std::vector<int> order;
    auto a = clock.callAfter(500ms, [&] { order.push_back(500); });
    auto b = clock.callAfter(300ms, [&] { order.push_back(300); });
    auto c = clock.callAfter(400ms, [&] { order.push_back(400); });
    c.remove();
    clock.advance(499ms);
    EXPECT_EQ(order, std::vector<int>{300});
    clock.advance(1ms);
    EXPECT_EQ(order, (std::vector<int>{300, 500}));
  }
  EXPECT_EQ(&AnimationClock::current(), before);
}

}  // namespace
}  // namespace orvane::platform::ui
