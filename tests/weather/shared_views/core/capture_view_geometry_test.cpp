#include "weather/shared_views/core/capture_view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::weather {
namespace {

TEST(TransitHalfSpan, Table) {
  struct Case {
    const char* name;
    std::optional<double> closest;
    double objectSize;
    double discRadius;
    double expected;
  };
  const Case cases[] = {
      {"close pass off the Sun: the disc term wins", 0.1, 0.01, 0.266, 8 * 0.266},
      {"closest separation 20 degrees: widest span", 20.0, 0.01, 0.266, 12},
      {"contact term wins with a large aircraft", 0.1, 2.0, 0.259, 1.6 * (2.0 + 0.259)},
      {"separation term wins", 3.0, 0.01, 0.266, 5.4},
      {"tiny disc and pass: narrowest span", 0.01, 0.0, 0.01, 0.4},
      {"no points: widest span", std::nullopt, 0.01, 0.266, 12},
      {"infinite separation: widest span", std::numeric_limits<double>::infinity(), 0.01, 0.266, 12},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(transitHalfSpan(c.closest, c.objectSize, c.discRadius), c.expected, 1e-9) << c.name;
}

TEST(DiscDetectionRect, FitsTheFrameOnEitherSide) {
  const ViewRect box{0.25, 0.25, 0.75, 0.75};
  // Frame narrower than the canvas: full height, centred horizontally (frame 200 wide from x 100).
  const auto narrow = discDetectionRect(400, 200, 1.0, box);
  ASSERT_TRUE(narrow);
  EXPECT_DOUBLE_EQ(narrow->left, 100 + 50 - 8);
  EXPECT_DOUBLE_EQ(narrow->top, 50 - 8);
  EXPECT_DOUBLE_EQ(narrow->right, 100 + 150 + 8);
  EXPECT_DOUBLE_EQ(narrow->bottom, 150 + 8);
  // Frame as wide as the canvas: full width, centred vertically (frame 100 high from y 50).
  const auto wide = discDetectionRect(200, 200, 2.0, box);
  ASSERT_TRUE(wide);
  EXPECT_DOUBLE_EQ(wide->left, 50 - 8);
  EXPECT_DOUBLE_EQ(wide->top, 50 + 25 - 8);
  EXPECT_DOUBLE_EQ(wide->right, 150 + 8);
  EXPECT_DOUBLE_EQ(wide->bottom, 50 + 75 + 8);
  EXPECT_FALSE(discDetectionRect(200, 200, 0, box));
  EXPECT_FALSE(discDetectionRect(200, 200, std::numeric_limits<double>::quiet_NaN(), box));
}

TEST(FocusJogTicks, SpacingFadeAndLimits) {
  // 300 × 42: centre 150, limit 150 − 21 − 12 = 117; text 60 wide gives a gap of 37.
  const auto ticks = focusJogTicks(300, 42, 60, 0);
  ASSERT_FALSE(ticks.empty());
  for (const FocusJogTick& t : ticks) {
    const double e = std::abs(t.x - 150);
    EXPECT_GE(e, 37);
    EXPECT_LE(e, 117);
    EXPECT_GE(t.opacity, 0.3);
    EXPECT_LE(t.opacity, 1.0);
  }
  // 16 px apart, with the text's gap left empty.
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_DOUBLE_EQ(std::fmod(ticks[i].x - ticks[i - 1].x, 16), 0);
  // Nearest the text: longest and brightest; the one at the limit is the faintest.
  const auto at = [&](double x) {
    for (const FocusJogTick& t : ticks)
      if (std::abs(t.x - x) < 1e-9) return t;
    ADD_FAILURE() << "no tick at " << x;
    return FocusJogTick{};
  };
  const FocusJogTick near = at(150 + 48);
  const FocusJogTick far = at(150 + 112);
  EXPECT_GT(near.length, far.length);
  EXPECT_GT(near.opacity, far.opacity);
  const double w = (48.0 - 37) / (117 - 37);
  const double c = (1 - w) * (1 - w);
  EXPECT_NEAR(near.length, 6 + 18 * c, 1e-9);
  EXPECT_NEAR(near.strokeWidth, 1.3 + 0.9 * c, 1e-9);
  EXPECT_NEAR(near.opacity, 0.3 + 0.7 * c, 1e-9);
  // At the outer limit exactly (e = 117 with an offset of 5): the faintest tick.
  const auto shifted = focusJogTicks(300, 42, 60, 5);
  bool sawLimit = false;
  for (const FocusJogTick& t : shifted)
    if (std::abs(t.x - 267) < 1e-9) {
      sawLimit = true;
      EXPECT_NEAR(t.opacity, 0.3, 1e-9);
      EXPECT_NEAR(t.length, 6, 1e-9);
    }
  EXPECT_TRUE(sawLimit);
}

TEST(FocusJogTicks, DragBySixteenRedrawsTheSameTicks) {
  const auto base = focusJogTicks(300, 42, 60, 3);
  for (double offset : {19.0, -13.0, 35.0}) {
    const auto moved = focusJogTicks(300, 42, 60, offset);
    ASSERT_EQ(moved.size(), base.size()) << offset;
    for (std::size_t i = 0; i < base.size(); ++i) EXPECT_NEAR(moved[i].x, base[i].x, 1e-9) << offset;
  }
}

TEST(FocusJogTicks, NoTicksWhenTheGapReachesTheLimit) {
  // 120 × 42: limit 60 − 21 − 12 = 27; a text 40 wide gives a gap of exactly 27.
  EXPECT_TRUE(focusJogTicks(120, 42, 40, 0).empty());
  EXPECT_TRUE(focusJogTicks(120, 42, 100, 0).empty());
  // A shorter text (gap 12) leaves room for the ticks at 16 px from the centre.
  EXPECT_EQ(focusJogTicks(120, 42, 10, 0).size(), 2u);
  EXPECT_DOUBLE_EQ(focusJogInnerGap(0), 0);
  EXPECT_DOUBLE_EQ(focusJogInnerGap(40), 27);
}

}  // namespace
}  // namespace orvane::weather
