// The rules of rows that uncover action buttons when dragged to the left:
// button and strip widths, the drag and release rules, the uncovered span
// and the button colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/lists/core/swipe_button_colours.h"
#include "common/lists/core/swipe_strip_geometry.h"

namespace orvane::common {
namespace {

TEST(SwipeActionWidth, TheWidestLabelPlusRoomButNeverBelow72) {
  struct Case {
    std::vector<double> labels;
    double width;
  };
  const Case cases[] = {
      {{}, 72},
      {{40}, 72},           // 40 + 24 is less than 72
      {{48}, 72},           // exactly 72
      {{49}, 73},
      {{80}, 104},
      {{40, 80, 30}, 104},  // every button of the row takes the widest one's width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.labels));
    EXPECT_DOUBLE_EQ(swipeActionWidth(c.labels), c.width);
  }
}

TEST(SwipeStripWidth, TheButtonsSideBySideUpToFourFifthsOfTheRow) {
  struct Case {
    double actionWidth;
    std::size_t count;
    double rowWidth;
    double strip;
  };
  const Case cases[] = {
      {90, 5, 400, 320},  // 450 wanted, 0.8 × 400 allowed
      {80, 4, 400, 320},  // exactly the limit
      {79, 4, 400, 316},
      {72, 2, 400, 144},
      {72, 0, 400, 0},
      {72, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.actionWidth << " × " << c.count << " on " << c.rowWidth);
    EXPECT_DOUBLE_EQ(swipeStripWidth(c.actionWidth, c.count, c.rowWidth), c.strip);
  }
}

TEST(DraggedOpenFraction, LeftOpensRightClosesWithinZeroAndOne) {
  struct Case {
    double fraction;
    double dx;
    double strip;
    double expected;
  };
  const Case cases[] = {
      {0, -50, 200, 0.25}, {0.25, -50, 200, 0.5}, {0.5, 50, 200, 0.25},
      {0.9, -50, 200, 1},  // stops at fully open
      {0.1, 50, 200, 0},   // stops at closed
      {0.4, -50, 0, 0.4},  // a strip without width does not move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fraction << " by " << c.dx << " over " << c.strip);
    EXPECT_DOUBLE_EQ(draggedOpenFraction(c.fraction, c.dx, c.strip), c.expected);
  }
}

TEST(OpensOnRelease, FlingsPast300DecideElseHalfOpenOpens) {
  struct Case {
    double fraction;
    double velocity;
    bool opens;
  };
  const Case cases[] = {
      {0.49, 0, false}, {0.5, 0, true},
      {0.9, 301, false},  // a flick right closes even from nearly open
      {0.9, 300, true},   // not faster than 300: the position decides
      {0.1, -301, true},  // a flick left opens even from nearly closed
      {0.1, -300, false}, {0.6, -300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fraction << " at " << c.velocity << " px/s");
    EXPECT_EQ(opensOnRelease(c.fraction, c.velocity), c.opens);
  }
}

TEST(RevealSpan, TheRightEdgeOfTheRowAsWideAsUncovered) {
  struct Case {
    double reveal;
    double left;
    double width;
  };
  const Case cases[] = {{0, 400, 0}, {120, 280, 120}, {400, 0, 400}, {450, 0, 400}, {-5, 400, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reveal);
    const RevealSpan span = revealSpan(400, c.reveal);
    EXPECT_DOUBLE_EQ(span.left, c.left);
    EXPECT_DOUBLE_EQ(span.width, c.width);
  }
}

TEST(ContrastRatio, WcagValues) {
  EXPECT_DOUBLE_EQ(contrastRatio(0xFF000000u, 0xFFFFFFFFu), 21.0);
  EXPECT_DOUBLE_EQ(contrastRatio(0xFF336699u, 0xFF336699u), 1.0);
  // The well-known grey just below the 4.5 mark on white.
  EXPECT_NEAR(contrastRatio(0xFF777777u, 0xFFFFFFFFu), 4.478, 0.001);
  EXPECT_DOUBLE_EQ(contrastRatio(0xFF777777u, 0xFFFFFFFFu), contrastRatio(0xFFFFFFFFu, 0xFF777777u));
}

TEST(SwipeButtonColours, InkMovesTowardsTheTextUntilItReadsForAtMostTenSteps) {
  constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
  constexpr std::uint32_t kLightText = 0xFF1C1C1Eu;
  struct Case {
    const char* name;
    std::uint32_t base;
    std::uint32_t text;
    std::uint32_t ink;
    std::uint32_t panel;
  };
  // Expected values worked out by hand from the WCAG formula and the channel steps.
  const Case cases[] = {
      // 5.6 against its tint already: kept.
      {"dark red reads at once", 0xFFB00020u, kLightText, 0xFFB00020u, 0xFFF4DBE0u},
      // 2.8 at first; two steps of 20 % towards the text reach 5.2.
      {"bright red needs two steps", 0xFFFF453Au, kLightText, 0xFFAE3630u, 0xFFFFE5E3u},
      // A text colour that never reads: ten steps, then used as it is (2.1).
      {"never legible", 0xFFFF453Au, 0xFFFF8080u, 0xFFFF7A79u, 0xFFFFE5E3u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SwipeButtonColours colours = swipeButtonColours(c.base, kWhite, c.text);
    EXPECT_EQ(colours.ink, c.ink) << std::hex << colours.ink;
    EXPECT_EQ(colours.panel, c.panel) << std::hex << colours.panel;
  }
}

}  // namespace
}  // namespace orvane::common
