/*
 * Pins down where degree tape marks land, how they look and how a drag changes the value. Each
 * layout test builds a scale, asks for the marks at a canvas width and compares positions, kinds
 * and opacities with values worked out by hand. Positions follow (value − centre) × pixels per
 * degree + half the width, and the drag test runs the same scale backwards from pixels to degrees.
 */
#include "viewfinder/painter/core/degree_tape_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {
namespace {

// Recomputes the expected fade independently of the layout. On a 200 px tape it is 1 at the
// centre, 0.3 at either edge and held at 0.22 from about 111 px out.
double fadeAt(double x, double width) {
  return std::clamp(1 - std::fabs(x - width / 2) / (width / 2) * 0.7, 0.22, 1.0);
}

TEST(DegreeTapeLayout, MarksEveryFiveDegreesWithTheirKinds) {
  // Label step 15 does not divide the major step 10: 10 and 20 stay 20 px ticks.
  const DegreeTapeScale scale{.centre = 0, .first = -30, .last = 30, .pixelsPerDegree = 4, .majorStep = 10,
                              .labelStep = 15};
  const auto marks = degreeTapeMarks(scale, 200);
  // From −30 to 30 in fives gives 60 / 5 + 1 = 13 marks. ASSERT ends the test on a mismatch, so
  // the loop below can't index past the table.
  ASSERT_EQ(marks.size(), 13u);
  const struct {
    double value;
    bool major;
    bool label;
    const char* text;
    double opacityFactor;
    double tickLength;
  } expected[] = {
      {-30, true, true, "-30", 1, 0},    {-25, false, false, "", 0.32, 9}, {-20, true, false, "", 0.78, 20},
      {-15, false, true, "-15", 0.82, 0}, {-10, true, false, "", 0.78, 20}, {-5, false, false, "", 0.32, 9},
      {0, true, true, "0", 1, 0},         {5, false, false, "", 0.32, 9},   {10, true, false, "", 0.78, 20},
      {15, false, true, "15", 0.82, 0},   {20, true, false, "", 0.78, 20},  {25, false, false, "", 0.32, 9},
      {30, true, true, "30", 1, 0},
  };
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const auto& e = expected[i];
    SCOPED_TRACE(e.value);
    const double x = e.value * 4 + 100;
    EXPECT_DOUBLE_EQ(marks[i].x, x);
    EXPECT_EQ(marks[i].major, e.major);
    EXPECT_EQ(marks[i].label, e.label);
    EXPECT_EQ(marks[i].text, e.text);
    // The kind's own factor multiplies the fade: −20 sits at x = 20, fades to 0.44 and ends at
    // 0.78 × 0.44 = 0.3432.
    EXPECT_NEAR(marks[i].opacity, e.opacityFactor * fadeAt(x, 200), 1e-12);
    EXPECT_EQ(marks[i].tickLength, e.tickLength);
  }
  // The fade floor: 120 px from the centre of a 200 px tape would be 0.16.
  EXPECT_NEAR(marks.front().opacity, 0.22, 1e-12);
  EXPECT_NEAR(marks[6].opacity, 1, 1e-12);
}

TEST(DegreeTapeLayout, MarksUpToTwentyPixelsOutsideTheCanvasAreKept) {
  const DegreeTapeScale exact{.centre = 0, .first = -30, .last = 30, .pixelsPerDegree = 4, .majorStep = 10,
                              .labelStep = 30};
  auto marks = degreeTapeMarks(exact, 200);
  ASSERT_EQ(marks.size(), 13u);
  // 30° × 4 px is 120 px from the middle at 100, so both ends sit exactly on the 20 px limit,
  // which is inclusive.
  EXPECT_DOUBLE_EQ(marks.front().x, -20);
  EXPECT_DOUBLE_EQ(marks.back().x, 220);

  DegreeTapeScale shifted = exact;
  shifted.centre = 0.1;  // −30 lands at −20.4 (left out), 30 at 219.6 (kept)
  marks = degreeTapeMarks(shifted, 200);
  ASSERT_EQ(marks.size(), 12u);
  EXPECT_NEAR(marks.front().x, -0.4, 1e-9);  // −25
  EXPECT_NEAR(marks.back().x, 219.6, 1e-9);
  // The mirror case: −30 now lands at −19.6 and stays, while 30 moves to 220.4 and drops out.
  shifted.centre = -0.1;
  marks = degreeTapeMarks(shifted, 200);
  ASSERT_EQ(marks.size(), 12u);
  EXPECT_NEAR(marks.front().x, -19.6, 1e-9);
}

TEST(DegreeTapeLayout, TheLastValueIsIncludedAndLabelsAreRounded) {
  // Values a hair past a label step still count as on it (tolerance 0.001).
  const DegreeTapeScale scale{.centre = 5, .first = 0.0004, .last = 10.0004, .pixelsPerDegree = 10, .majorStep = 5,
                              .labelStep = 5};
  const auto marks = degreeTapeMarks(scale, 400);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_NEAR(marks.back().x, 5.0004 * 10 + 200, 1e-9);
  EXPECT_EQ(marks[0].text, "0");
  EXPECT_EQ(marks[1].text, "5");
  EXPECT_EQ(marks[2].text, "10");
  // With first equal to last there is a single mark, and 0.0011 is just over the tolerance, so it
  // is neither label nor major.
  const DegreeTapeScale off{.centre = 0, .first = 0.0011, .last = 0.0011, .majorStep = 5, .labelStep = 5};
  ASSERT_EQ(degreeTapeMarks(off, 200).size(), 1u);
  EXPECT_FALSE(degreeTapeMarks(off, 200)[0].label);
  EXPECT_FALSE(degreeTapeMarks(off, 200)[0].major);

  EXPECT_TRUE(degreeTapeMarks({.centre = 0, .first = 10, .last = 5}, 200).empty());
  // The next mark after 0 would be 5, past the end at 4.9.
  EXPECT_EQ(degreeTapeMarks({.centre = 0, .first = 0, .last = 4.9, .majorStep = 10, .labelStep = 30}, 200).size(),
            1u);
}


TEST(DegreeTapeLayout, ADragMovesTheValueAgainstTheFinger) {
  // The value is start − drag / pixels per degree: 100 − 40 / 4 = 90. The last case, −5 − 30 / 6 =
  // −10, shows that negative values are not held at zero.
  EXPECT_DOUBLE_EQ(degreeTapeDragValue(100, 40, 4), 90);
  EXPECT_DOUBLE_EQ(degreeTapeDragValue(100, -40, 4), 110);
  EXPECT_DOUBLE_EQ(degreeTapeDragValue(100, 0, 4), 100);
  EXPECT_DOUBLE_EQ(degreeTapeDragValue(-5, 30, 6), -10);
}

}  // namespace
}  // namespace orvane::viewfinder
