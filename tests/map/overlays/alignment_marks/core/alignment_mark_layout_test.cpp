/*
 * Checks the calculations behind the alignment marks without a map: score to colour, angular
 * tolerance to bar width, and a result list to dots and bars. The layout also takes an optional
 * selected index, which decides dot size, bar width and drawing order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "map/overlays/alignment_marks/core/alignment_mark_layout.h"

namespace orvane::map {
namespace {

AlignmentMarkResult result(double score, double altitude = 10, double tolerance = 1) {
  AlignmentMarkResult r;
  r.point = {46.5, 7.5};
  r.bearing = 30;
  r.altitude = altitude;
  r.distance = 1000;
  r.tolerance = tolerance;
  r.score = score;
  return r;
}

TEST(AlignmentMarkLayout, ScoreColours) {
  struct Case {
    double score;
    std::uint32_t colour;
  };
  // Scores outside 0 to 1 take the colour of the nearer limit. Hue 144 gives blue (144 - 120) / 60
  // * 255 = 102 = 0x66; just above 0 the hue jumps to 30.
  const Case cases[] = {
      {0, 0xFFFF0000u},    {-1, 0xFFFF0000u},  {1, 0xFF00FF66u},  // hue 144
      {2, 0xFF00FF66u},    {1e-9, 0xFFFF8000u},  // orange just above 0
  };
  for (const auto& c : cases) EXPECT_EQ(alignmentScoreColour(c.score), c.colour) << c.score;
  AlignmentMarkResult fixed = result(0);
  fixed.fixedColour = true;
  EXPECT_EQ(alignmentDotColour(fixed), kAlignmentFixedColour);
  EXPECT_EQ(alignmentIconKey(0xFFFF0000u, true), "4294901760|true");
}

TEST(AlignmentMarkLayout, BarsAcrossTheLineOfSight) {
  const auto w = alignmentBarHalfWidth(result(1, 10, 1));
  ASSERT_TRUE(w);
  // At distance 1000, going from 10° to 11° raises the tangent from 0.1763 to 0.1944, a half width
  // of about 18.05.
  EXPECT_NEAR(*w, 1000 * (std::tan(11 * std::numbers::pi / 180) - std::tan(10 * std::numbers::pi / 180)), 1e-9);
  // Past the zenith the tangent turns negative: no bar.
  EXPECT_FALSE(alignmentBarHalfWidth(result(1, 89.5, 1)));
  EXPECT_FALSE(alignmentBarHalfWidth(result(1, 10, 0)));

  // The middle result has no bar, as 89.5 + 1 passes 90, yet it keeps its dot. Bars carry the
  // index of their result, hence ids 0 and 2, and selected index 2 widens the second bar.
  const auto layout = layoutAlignmentMarks({result(1), result(0.5, 89.5, 1), result(0)}, 2);
  ASSERT_EQ(layout.dots.size(), 3u);
  ASSERT_EQ(layout.bars.size(), 2u);
  EXPECT_EQ(layout.bars[0].id, "alignment_bar_0");
  EXPECT_EQ(layout.bars[1].id, "alignment_bar_2");
  EXPECT_EQ(layout.bars[0].width, 4);
  EXPECT_EQ(layout.bars[1].width, 6);
  EXPECT_EQ(layout.bars[0].drawingOrder, 899);
  const auto& bar = layout.bars[0].points;
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_EQ(bar[1], result(1).point);
  EXPECT_NEAR(common::distanceBetween(bar[0], bar[1]), *w, 1e-3);
  // The bar is perpendicular to the result's bearing: 30 + 90 = 120 from the centre to the first
  // point.
  EXPECT_NEAR(common::bearingBetween(bar[1], bar[0]), 120, 1e-6);
}

TEST(AlignmentMarkLayout, SelectedDotIsLargerAndOnTop) {
  const auto layout = layoutAlignmentMarks({result(1), result(1)}, 1);
  EXPECT_EQ(layout.dots[0].id, "alignment_dot_0");
  EXPECT_EQ(layout.dots[0].size, 16);
  EXPECT_EQ(layout.dots[0].zIndex, 900);
  EXPECT_TRUE(layout.dots[1].selected);
  EXPECT_EQ(layout.dots[1].size, 24);
  EXPECT_EQ(layout.dots[1].zIndex, 901);
  EXPECT_FALSE(layoutAlignmentMarks({result(1)}, std::nullopt).dots[0].selected);
}

}  // namespace
}  // namespace orvane::map
