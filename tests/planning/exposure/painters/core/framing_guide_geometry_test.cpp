/*
 * Checks the lines laid over the framing picture: thirds grid, corner brackets, margin guides with
 * their dashes, and the inset frame rectangle. Each function returns plain segments or a
 * rectangle, so exact coordinates can be compared without drawing. The order of the segments and
 * the direction of each one are part of what is tested.
 */
#include "planning/exposure/painters/core/framing_guide_geometry.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

// Compares the ends in order, so a segment with swapped ends fails; dashes start at the from end,
// which makes the direction matter.
void expectSegment(const ScreenSegment& s, double x0, double y0, double x1, double y1, const char* what) {
  EXPECT_DOUBLE_EQ(s.from.x, x0) << what;
  EXPECT_DOUBLE_EQ(s.from.y, y0) << what;
  EXPECT_DOUBLE_EQ(s.to.x, x1) << what;
  EXPECT_DOUBLE_EQ(s.to.y, y1) << what;
}

TEST(FramingGuideGeometry, ThirdsLinesAlternateVerticalAndHorizontal) {
  const auto lines = thirdsGridLines(300, 150);
  expectSegment(lines[0], 100, 0, 100, 150, "first vertical");
  expectSegment(lines[1], 0, 50, 300, 50, "first horizontal");
  expectSegment(lines[2], 200, 0, 200, 150, "second vertical");
  expectSegment(lines[3], 0, 100, 300, 100, "second horizontal");
}

TEST(FramingGuideGeometry, CornerBracketsReachInwardsFromEachCorner) {
  // 100 × 40: arms are 0.15 × 40 = 6 long.
  const auto arms = cornerBracketArms({10, 20, 110, 60});
  const struct {
    double x0, y0, x1, y1;
    const char* what;
  } want[] = {{10, 20, 16, 20, "top-left horizontal"},     {10, 20, 10, 26, "top-left vertical"},
              {110, 20, 104, 20, "top-right horizontal"},  {110, 20, 110, 26, "top-right vertical"},
              {10, 60, 16, 60, "bottom-left horizontal"},  {10, 60, 10, 54, "bottom-left vertical"},
              {110, 60, 104, 60, "bottom-right horizontal"}, {110, 60, 110, 54, "bottom-right vertical"}};
  // Results are matched by index, so the order must stay corner by corner with the horizontal arm
  // first.
  for (std::size_t i = 0; i < 8; ++i) expectSegment(arms[i], want[i].x0, want[i].y0, want[i].x1, want[i].y1, want[i].what);
}

TEST(FramingGuideGeometry, MarginGuidesRunFromTheSubjectOutToTheFrame) {
  const auto lines = marginGuideLines({40, 30, 160, 70}, 200, 100);
  // The side guides run at the subject's middle height, (30 + 70) / 2 = 50, and the upright ones
  // at its middle width, (40 + 160) / 2 = 100.
  expectSegment(lines[0], 40, 50, 0, 50, "left");
  expectSegment(lines[1], 160, 50, 200, 50, "right");
  expectSegment(lines[2], 100, 30, 100, 0, "top");
  expectSegment(lines[3], 100, 70, 100, 100, "bottom");
  // The limit is exclusive: exactly 0.01 still hides the guides.
  EXPECT_FALSE(showsMarginGuides(0.01));
  EXPECT_TRUE(showsMarginGuides(0.0101));
  EXPECT_FALSE(showsMarginGuides(0));
}

TEST(FramingGuideGeometry, DashesStartAtTheSubjectAndAreCutAtTheEdge) {
  // 16 long: dashes 0-4, 7-11, 14-16 (cut).
  const auto dashes = framingDashes({40, 50}, {24, 50});
  ASSERT_EQ(dashes.size(), 3u);
  expectSegment(dashes[0], 40, 50, 36, 50, "first dash at the start");
  expectSegment(dashes[1], 33, 50, 29, 50, "second");
  expectSegment(dashes[2], 26, 50, 24, 50, "cut at the end");
  // A box touching the frame edge gives a zero-length guide: no dashes.
  EXPECT_TRUE(framingDashes({0, 50}, {0, 50}).empty());
  // The phase depends on the distance from the subject: 10 long ends in a 3-long dash.
  const auto other = framingDashes({0, 0}, {10, 0});
  ASSERT_EQ(other.size(), 2u);
  // With 4 on and 3 off the second dash starts at 7 and would reach 11, so it is cut at 10.
  expectSegment(other[1], 7, 0, 10, 0, "10 long");
}

TEST(FramingGuideGeometry, FrameBracketsSitThreeInside) {
  const ScreenRect r = frameBracketRect(200, 100);
  EXPECT_EQ(r, (ScreenRect{3, 3, 197, 97}));
}

}  // namespace
}  // namespace orvane::planning
