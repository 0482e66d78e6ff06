/*
 * Pins down the pixel geometry of the placement controls and of the sight line's height profile.
 * The control tests call free functions with fixed sizes and compare points, scales and label
 * texts. The profile tests build a level profile, turn it into a plot for a given canvas size, and
 * then ask that plot for sample positions and height marks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map/painters/core/placement_control_geometry.h"
#include "map/painters/core/sight_line_profile_layout.h"

namespace orvane::map {
namespace {

TEST(PlacementControls, ArrowheadsPointOutward) {
  // Each head is a stroke of three points with the tip in the middle, at index 1. On a 120 px
  // square the tips lie at 12 and at 120 - 12 = 108.
  const auto heads = joystickArrowheads(120, 120);
  // Tips 12 px inside the rim: up, down, left, right.
  const common::PlanePoint tips[] = {{60, 12}, {60, 108}, {12, 60}, {108, 60}};
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(heads[i].size(), 3u);
    EXPECT_NEAR(heads[i][1].x, tips[i].x, 1e-9) << i;
    EXPECT_NEAR(heads[i][1].y, tips[i].y, 1e-9) << i;
  }
  // The up head opens downward: both wing ends 5 px below the tip, 5 px to either side.
  EXPECT_NEAR(heads[0][0].y, 17, 1e-9);
  // The absolute difference leaves open which wing end comes first.
  EXPECT_NEAR(std::abs(heads[0][0].x - heads[0][2].x), 10, 1e-9);
}

TEST(PlacementControls, KnobLabelShrinksToTheChordButNotBelowHalf) {
  // The chord of a circle of radius 28 (784 is 28 squared) at 0.6 * 20 / 2 = 6 from its centre,
  // less 8: 2 * sqrt(748) - 8, about 46.7.
  const double chord = 2 * std::sqrt(784 - std::pow(0.6 * 20 / 2, 2)) - 8;
  const struct {
    // A label up to the chord keeps scale 1 and is never enlarged. At 1.5 chords it shrinks to
    // 2/3; at 4 chords it would need 1/4 but stops at 0.5. Width 0 must give 1 and not a division
    // by zero.
    double width, scale;
  } cases[] = {{10, 1}, {chord, 1}, {chord * 1.5, 1 / 1.5}, {chord * 4, 0.5}, {0, 1}};
  for (const auto& c : cases) EXPECT_NEAR(knobLabelScale(c.width, 20), c.scale, 1e-12) << c.width;
}

TEST(PlacementControls, DialLabelAndHandle) {
  // The wrap has to hold after rounding too: 359.6 rounds to 360 and must read 0°. -30.4 becomes
  // 329.6 and then 330°, and the half in 45.5 goes up.
  const struct {
    double value;
    const char* text;
  } labels[] = {{-30.4, "330°"}, {359.6, "0°"}, {720, "0°"}, {45.5, "46°"}, {12, "12°"}};
  for (const auto& l : labels) EXPECT_EQ(rotationDialLabel(l.value), l.text) << l.value;

  // Angles run clockwise from the top with y growing downward, so 0 is 45 above the centre (66 -
  // 45 = 21) and 90 is 45 to its right.
  const struct {
    double angle, x, y;
  } handles[] = {{0, 66, 21}, {90, 111, 66}, {180, 66, 111}, {270, 21, 66}};
  for (const auto& h : handles) {
    const auto p = rotationDialHandle({66, 66}, 45, h.angle);
    EXPECT_NEAR(p.x, h.x, 1e-9) << h.angle;
    EXPECT_NEAR(p.y, h.y, 1e-9) << h.angle;
  }
}

TEST(PlacementControls, DoubleArrow) {
  // The head size 3.5 is both the length and the half height of a head: 4 + 3.5 = 7.5, 24 - 3.5 =
  // 20.5, and 14 ± 3.5 gives 10.5 and 17.5.
  const auto arrow = transformDoubleArrow(4, 24, 3.5);
  EXPECT_EQ(arrow[0], (ControlStroke{{4, 14}, {24, 14}}));
  EXPECT_EQ(arrow[1], (ControlStroke{{7.5, 10.5}, {4, 14}, {7.5, 17.5}}));
  EXPECT_EQ(arrow[2], (ControlStroke{{20.5, 10.5}, {24, 14}, {20.5, 17.5}}));
}

// Five evenly spaced points at one elevation. With a total of 0 all the distances are 0 as well.
SightLineProfile flatProfile(double elevation, double total) {
  SightLineProfile profile;
  for (int i = 0; i < 5; ++i) profile.points.push_back({total * i / 4, elevation});
  profile.totalDistance = total;
  profile.cameraElevation = elevation;
  profile.sceneElevation = elevation;
  return profile;
}

TEST(SightLineProfileLayout, FlatGroundRunsAcrossTheMiddle) {
  const auto profile = flatProfile(500, 1000);
  // Level ground has no height difference to scale by, so the plot falls back to a range of 4
  // centred on the elevation, 498 to 502. Across, 324 px leaves 300 between x 12 and 312, and one
  // of four steps is 75.
  const SightLinePlot plot = sightLinePlot(profile, 324, 132);
  EXPECT_DOUBLE_EQ(plot.range, 4);
  EXPECT_DOUBLE_EQ(plot.low, 498);
  EXPECT_DOUBLE_EQ(plot.y(500), (plot.top + plot.bottom) / 2);
  EXPECT_DOUBLE_EQ(sightLineSampleX(profile, plot, 0), 12);
  EXPECT_DOUBLE_EQ(sightLineSampleX(profile, plot, 4), 312);
  EXPECT_DOUBLE_EQ(sightLineSampleX(profile, plot, 1), 12 + 75);
}

TEST(SightLineProfileLayout, ZeroDistanceSpreadsByIndex) {
  auto profile = flatProfile(10, 0);
  profile.points[1].distance = 900;  // ignored without a total
  const SightLinePlot plot = sightLinePlot(profile, 324, 132);
  EXPECT_DOUBLE_EQ(sightLineSampleX(profile, plot, 1), 12 + 75);
}

TEST(SightLineProfileLayout, HeightMarks) {
  SightLineProfile profile = flatProfile(0, 100);
  const SightLinePlot plot = sightLinePlot(profile, 324, 200);
  struct Case {
    const char* what;
    double span;
    double labelHeight;
    bool mark;
    bool label;
  };
  // What decides on the label is the room left over: 30 - 23 = 7 px hides it, 22 - 14 = 8 px shows
  // it.
  const Case cases[] = {
      {"15 px: no mark", 15, 14, false, false},
      {"30 px with a tall label: lines only", 30, 23, true, false},
      {"30 px with a small label", 30, 14, true, true},
      {"exactly 22 px", 22, 14, true, true},
  };
  for (const Case& c : cases) {
    const auto mark = heightMarkLayout(plot, 100, 100 - c.span, false, 50, c.labelHeight);
    EXPECT_EQ(mark.has_value(), c.mark) << c.what;
    if (mark) {
      EXPECT_EQ(mark->showLabel, c.label) << c.what;
      EXPECT_DOUBLE_EQ(mark->x, plot.left + 12) << c.what;
      EXPECT_DOUBLE_EQ(mark->labelTopLeft.x, plot.left + 12 + 7) << c.what;
      EXPECT_DOUBLE_EQ(mark->labelTopLeft.y, 100 - c.span + (c.span - c.labelHeight) / 2) << c.what;
    }
  }
  // On the right side the label stands left of the mark, clamped into the plot.
  const auto right = heightMarkLayout(plot, 40, 100, true, 500, 14);
  // A label 500 px wide cannot fit to the left of the mark, so its left edge stops at the plot's
  // own.
  ASSERT_TRUE(right);
  EXPECT_DOUBLE_EQ(right->x, plot.right - 12);
  EXPECT_DOUBLE_EQ(right->labelTopLeft.x, plot.left);
  EXPECT_DOUBLE_EQ(heightMarkLabelMaxWidth(plot), 300 - 40);
}

}  // namespace
}  // namespace orvane::map
