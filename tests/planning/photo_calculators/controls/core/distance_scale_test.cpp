#include "planning/photo_calculators/controls/core/distance_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(LogFraction, PlacesValuesOnALogScaleAndSendsInfinityToTheEnd) {
  const struct {
    double v, fraction;
  } cases[] = {{1, 0}, {10, 0.5}, {100, 1}, {0.5, 0}, {1000, 1}, {kInf, 1}, {std::nan(""), 1}, {3.1622776601683795, 0.25}};
  for (const auto& c : cases) EXPECT_NEAR(logFraction(1, 100, c.v), c.fraction, 1e-12) << c.v;
}

TEST(SliderBounds, FocusAndNearFarBoundsFollowTheirRules) {
  const struct {
    double near, far, hyperfocal, lo, hi;
  } focus[] = {
      {2, 8, 5, 1.1, 12.5},       // min(1.6 × 8, 2.5 × 5)
      {2, kInf, 20, 1.1, 50},     // 2.5 × 20
      {2, 3, 100, 1.1, 4.8},      // 1.6 × 3
      {0, kInf, 0, 0.055, 75},    // near and hyperfocal unknown: 0.1 and 30
      {0.05, 0.06, 1, 0.05, 0.2}, // lo at its floor; e = max(0.096, 0.2) and at least 0.2
      {1e6, kInf, 1e6, 550000, 200000},  // hi at its ceiling even below 4 × lo
  };
  for (const auto& c : focus) {
    const DistanceBounds b = focusSliderBounds(c.near, c.far, c.hyperfocal);
    EXPECT_NEAR(b.lo, c.lo, 1e-9) << c.near << " " << c.far;
    EXPECT_NEAR(b.hi, c.hi, 1e-9) << c.near << " " << c.far;
  }
  const struct {
    double near, far, lo, hi;
  } nearFar[] = {
      {0.3, kInf, 0.18, 3.12},  // 1.3 × 8 × 0.3
      {1, 10, 0.6, 13},
      {1, 1.2, 0.6, 2.4},       // 4 × lo wins
      {-1, kInf, 0.06, 1.04},   // near unknown: 0.1
      {0.3, 0.5, 0.18, 0.72},   // 1.3 × far = 0.65 is below 4 × lo
      {1.0, kInf, 0.6, 10.4},   // an open far counts as 8 × near, then 1.3 × that
      {0.0, 1.0, 0.06, 1.3},    // no near distance: 0.1, so lo 0.06
      {0.01, 0.02, 0.05, 0.2},  // both clamped up
      {1e6, 1e6, 6e5, 200000.0},  // hi clamped down
  };
  for (const auto& c : nearFar) {
    const DistanceBounds b = nearFarSliderBounds(c.near, c.far);
    EXPECT_NEAR(b.lo, c.lo, 1e-9) << c.near;
    EXPECT_NEAR(b.hi, c.hi, 1e-9) << c.near;
  }
}

TEST(SliderDistance, TheScaleRunsFrom26ToWMinus12WithInfinityInItsLastTwoPercent) {
  const DistanceBounds b{1, 100};
  const double w = 238;  // a scale of 200 px
  EXPECT_DOUBLE_EQ(sliderXOf(b, w, 1), 26);
  EXPECT_DOUBLE_EQ(sliderXOf(b, w, 100), 226);
  EXPECT_DOUBLE_EQ(sliderXOf(b, w, kInf), 226);
  EXPECT_NEAR(*sliderDistanceAt(b, w, 126), 10, 1e-9);
  EXPECT_DOUBLE_EQ(*sliderDistanceAt(b, w, 0), 1) << "left of the scale: lo";
  EXPECT_NEAR(*sliderDistanceAt(b, w, 26 + 0.979 * 200), std::pow(100, 0.979), 1e-9);
  EXPECT_EQ(*sliderDistanceAt(b, w, 26 + 0.98 * 200), kInf) << "the last 2 % is infinity";
  EXPECT_EQ(*sliderDistanceAt(b, w, 500), kInf);
  EXPECT_FALSE(sliderDistanceAt(b, 38, 20)) << "a card of 38 px has no scale";
  // On both sides of the infinity boundary, with another scale.
  const DistanceBounds stack{0.1, 10};
  EXPECT_DOUBLE_EQ(*sliderDistanceAt(stack, 238, 26), 0.1);
  EXPECT_NEAR(*sliderDistanceAt(stack, 238, 126), 1.0, 1e-12);
  EXPECT_TRUE(std::isinf(*sliderDistanceAt(stack, 238, 26 + 196)));
  EXPECT_FALSE(std::isinf(*sliderDistanceAt(stack, 238, 26 + 195.9)));
  EXPECT_TRUE(sliderDistanceAt(b, 39, 20));
}

TEST(NearFarHandles, TheNearerHandleIsGrabbedAndEachIsHeldByTheOther) {
  const DistanceBounds b{1, 100};
  const double w = 238;
  // near 1 at x 26, far 100 at x 226: halfway (126) takes the near handle.
  EXPECT_TRUE(grabsNearHandle(b, w, 126, 1, 100));
  EXPECT_FALSE(grabsNearHandle(b, w, 126.01, 1, 100));
  EXPECT_FALSE(grabsNearHandle(b, w, 220, 1, kInf)) << "an open far handle stands at W − 12";

  const struct {
    bool near;
    double v, nearNow, farNow, result;
  } cases[] = {
      {true, 9, 2, 8, 7.2},          // held below 0.9 × far
      {true, 1.9, 1, 2, 1.8},
      {true, 50, 1, kInf, 50},
      {false, 1.0, 1, 8, 1.05},
      {false, 3, 1, 8, 3},
      {true, 3, 2, 8, 3},
      {true, 0.01, 2, 8, 0.05},      // never below 0.05
      {true, kInf, 2, kInf, kInf},   // with an open far limit infinity passes
      {false, 1, 2, 8, 2.1},         // held at 1.05 × near
      {false, 20, 2, 8, 20},
      {false, kInf, 2, 8, kInf},
  };
  for (const auto& c : cases) {
    const NearFarChange change = moveNearFarHandle(c.near, c.v, c.nearNow, c.farNow);
    EXPECT_EQ(change.near, c.near);
    if (std::isinf(c.result)) {
      EXPECT_EQ(change.metres, c.result) << c.v;
    } else {
      EXPECT_NEAR(change.metres, c.result, 1e-12) << c.v;
    }
  }
}

}  // namespace
}  // namespace orvane::planning
