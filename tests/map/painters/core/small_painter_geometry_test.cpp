/*
 * Pins down the numbers behind several small painters without opening a canvas: each test passes
 * literal sizes to plain geometry functions and compares the coordinates that come back. The tests
 * share no state apart from a NaN constant, so they can run in any order. Most are tables of cases
 * whose label or input is streamed into the failure message. The last test builds a painter
 * object, but only to ask whether a change of its fields calls for a repaint.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/painters/core/event_day_bar_layout.h"
#include "map/painters/core/focal_length_dial_painter.h"
#include "map/painters/core/hint_geometry.h"
#include "map/painters/core/line_dashes.h"
#include "map/painters/core/pin_panel_glyph_geometry.h"

namespace orvane::map {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(LineDashes, CutsTheLastDashAtTheEnd) {
  struct Case {
    double length, dash, gap;
    std::vector<std::pair<double, double>> pieces;
  };
  // Dashes start every dash + gap px. With 10 and 7 the second starts at 17 and would end at 27,
  // so it is cut at 25; with 5 and 3.5 the third starts at 17 and is cut at 20.
  const Case cases[] = {
      {25, 10, 7, {{0, 10}, {17, 25}}},
      {20, 5, 3.5, {{0, 5}, {8.5, 13.5}, {17, 20}}},
      {0, 5, 3.5, {}},
      {4, 5, 3.5, {{0, 4}}},
  };
  for (const Case& c : cases) {
    const auto dashes = lineDashes({0, 0}, {c.length, 0}, c.dash, c.gap);
    // Must stop the test on a mismatch, as the loop indexes the expected pieces by the size of the
    // result.
    ASSERT_EQ(dashes.size(), c.pieces.size()) << c.length;
    for (std::size_t i = 0; i < dashes.size(); ++i) {
      EXPECT_NEAR(dashes[i].from.x, c.pieces[i].first, 1e-9) << c.length << " #" << i;
      EXPECT_NEAR(dashes[i].to.x, c.pieces[i].second, 1e-9) << c.length << " #" << i;
    }
  }
}

TEST(LineDashes, PatternRunsOnAcrossCorners) {
  // 6 px along x, then 6 px down: the second dash starts 2 px past the corner.
  const auto dashes = polylineDashes({{0, 0}, {6, 0}, {6, 6}}, 4, 2);
  // The first dash covers 0 to 4 and the gap 4 to 6, which ends exactly on the corner. The 2 px
  // left after the second dash are gap, so there is no third.
  ASSERT_EQ(dashes.size(), 2u);
  EXPECT_EQ(dashes[1].from, (common::PlanePoint{6, 0}));
  EXPECT_EQ(dashes[1].to, (common::PlanePoint{6, 4}));
}

TEST(EventDayBar, WindowPieces) {
  struct Case {
    const char* what;
    std::optional<DayFractionWindow> window;
    std::vector<DayBarPiece> pieces;
  };
  // On a 200 px bar 0.25 becomes 50 px. Limits are clamped to the day before the 3 px minimum
  // applies, so 1.2 to 1.5 gives 200 to 203, beyond the bar's own end.
  const Case cases[] = {
      {"none", std::nullopt, {}},
      {"plain", DayFractionWindow{0.25, 0.5}, {{50, 100}}},
      {"zero length is 3 px", DayFractionWindow{0.5, 0.5}, {{100, 103}}},
      {"past midnight in two", DayFractionWindow{0.9, 0.1}, {{180, 200}, {0, 20}}},
      {"clamped beyond the end", DayFractionWindow{1.2, 1.5}, {{200, 203}}},
      {"clamped before the start", DayFractionWindow{-0.5, 0.1}, {{0, 20}}},
      {"NaN end keeps the start piece", DayFractionWindow{0.9, kNaN}, {{180, 200}}},
      {"NaN start keeps the end piece", DayFractionWindow{kNaN, 0.1}, {{0, 20}}},
  };
  for (const Case& c : cases) EXPECT_EQ(eventDayBarPieces(c.window, 200), c.pieces) << c.what;
}

TEST(HintGeometry, NeedleAndArrowAndFigureEight) {
  const auto needle = compassNeedleShape(22, 22);
  EXPECT_DOUBLE_EQ(needle.north[2].x - needle.north[1].x, 7.2);
  EXPECT_DOUBLE_EQ(needle.north[0].y, 0);
  EXPECT_DOUBLE_EQ(needle.south[0].y, 22);

  // The tip moves 4 px, from 68 to 72, with progress held to 0..1; NaN counts as 0.
  const struct {
    double progress, tip;
  } arrows[] = {{-1, 68}, {0, 68}, {0.5, 70}, {1, 72}, {3, 72}, {kNaN, 68}};
  for (const auto& a : arrows) {
    const auto shape = tourArrowShape(72, a.progress);
    EXPECT_DOUBLE_EQ(shape.tipX, a.tip) << a.progress;
    EXPECT_DOUBLE_EQ(shape.head[1].x, a.tip) << a.progress;
    EXPECT_DOUBLE_EQ(shape.shaftRight, a.tip - 12) << a.progress;
  }

  // 101 points make 100 steps of a closed curve that starts and ends in the middle of the area.
  const auto eight = figureEightPoints(168, 92);
  ASSERT_EQ(eight.size(), 101u);
  EXPECT_NEAR(eight.front().x, 84, 1e-9);
  EXPECT_NEAR(eight.front().y, 46, 1e-9);
  EXPECT_NEAR(eight.back().x, 84, 1e-9);
  EXPECT_NEAR(eight.back().y, 46, 1e-9);
  EXPECT_NEAR(eight[25].x, 84 + 0.39 * 168, 1e-9);  // the right loop's far end
}

TEST(HeadingTape, MarksAroundTheHeading) {
  // Empty when the tape has no mark at that azimuth.
  const auto at = [](double heading, double width, int azimuth) -> std::optional<HeadingTapeMark> {
    for (const auto& m : headingTapeMarks(heading, width))
      if (m.azimuth == azimuth) return m;
    return std::nullopt;
  };
  const auto north = at(0, 300, 0);
  ASSERT_TRUE(north);
  EXPECT_DOUBLE_EQ(north->x, 150);
  EXPECT_EQ(north->letter, "N");
  EXPECT_DOUBLE_EQ(north->strength, 1);
  // East is 360 px right of the middle: on a 700 px tape only.
  EXPECT_FALSE(at(0, 300, 90));
  ASSERT_TRUE(at(0, 700, 90));
  // The scale is 4 px per degree, so east lies at 350 + 90 × 4 = 710: a mark slightly outside the
  // tape is still returned.
  EXPECT_DOUBLE_EQ(at(0, 700, 90)->x, 710);
  EXPECT_EQ(at(0, 700, 90)->letter, "E");
  // Heading 359: north 4 px right of the middle, not far off to the left.
  EXPECT_DOUBLE_EQ(at(359, 300, 0)->x, 154);
  // Ticks fade toward the edges but never below 0.22.
  EXPECT_TRUE(at(0, 300, 15)->letter.empty());
  // 15° is 60 px out of a half width of 150, giving 1 − 0.4 × 0.7 = 0.72.
  EXPECT_NEAR(at(0, 300, 15)->strength, 1 - 60.0 / 150 * 0.7, 1e-12);
  // Here 60 px exceeds the half width of 50, and 1 − 1.2 × 0.7 = 0.16 is raised to the floor.
  EXPECT_DOUBLE_EQ(at(0, 100, 15)->strength, 0.22);
}

TEST(FrameCorners, SquareGlyph) {
  const auto arms = frameCornerArms(22, 22);
  ASSERT_EQ(arms.size(), 8u);
  // The frame is 0.8 of 22 px wide and two thirds of that high, about 11.73; an arm is 0.3 of the
  // height, about 3.52. Each arm runs from its corner to its free end, so a negative difference
  // points left or up.
  EXPECT_NEAR(arms[2].first.x - arms[0].first.x, 17.6, 1e-9);  // frame width
  EXPECT_NEAR(arms[4].first.y - arms[0].first.y, 17.6 * 2 / 3, 1e-9);
  EXPECT_NEAR(arms[0].second.x - arms[0].first.x, 0.3 * 17.6 * 2 / 3, 1e-9);
  EXPECT_NEAR(arms[7].second.y - arms[7].first.y, -0.3 * 17.6 * 2 / 3, 1e-9);  // bottom-right points up
  EXPECT_NEAR(arms[2].second.x - arms[2].first.x, -0.3 * 17.6 * 2 / 3, 1e-9);  // top-right points left
}

TEST(FocalLengthDial, RepaintRule) {
  FocalLengthDialPainter base{50, 14, 200, 10, {24, 35, 50}, {100, 100}, 80, {}};
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(FocalLengthDialPainter&);
    bool repaint;
  };
  // Marked focal lengths count by number only: 35 replaced by 40 needs no repaint, a fourth entry
  // does.
  const Case cases[] = {
      {"same", [](FocalLengthDialPainter&) {}, false},
      {"marked value changed", [](FocalLengthDialPainter& p) { p.markedFocalLengths[1] = 40; }, false},
      {"marked count changed", [](FocalLengthDialPainter& p) { p.markedFocalLengths.push_back(85); }, true},
      {"top", [](FocalLengthDialPainter& p) { p.topFocalLength = 85; }, true},
      {"min", [](FocalLengthDialPainter& p) { p.minFocalLength = 12; }, true},
      {"max", [](FocalLengthDialPainter& p) { p.maxFocalLength = 300; }, true},
      {"unit", [](FocalLengthDialPainter& p) { p.fineTickUnit = 5; }, true},
      {"centre", [](FocalLengthDialPainter& p) { p.centre.x = 101; }, true},
      {"radius", [](FocalLengthDialPainter& p) { p.radius = 81; }, true},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the difference from the base to one field.
    FocalLengthDialPainter next = base;
    c.change(next);
    EXPECT_EQ(next.shouldRepaint(base), c.repaint) << c.what;
  }
  // NaN is unequal even to itself, so a painter holding one differs from itself.
  FocalLengthDialPainter nan = base;
  nan.fineTickUnit = kNaN;
  EXPECT_TRUE(nan.shouldRepaint(nan));  // every frame
}

}  // namespace
}  // namespace orvane::map
