/*
 * Checks how a folding screen's features decide where a layout is split and whether a side pane
 * fits. A feature is given as kind, left, top, width and height, and the split reports its two
 * edges along the axis, such as 290 and 290 + 20 = 310.
 */
#include <gtest/gtest.h>

#include "map/pins/core/fold_split.h"

namespace orvane::map {
namespace {

using Kind = DisplayFeature::Kind;

TEST(FoldSplit, TallNarrowHingeSplitsSideBySideAndWideFlatFoldSplitsAboveBelow) {
  const ScreenMetrics hinge{600, 800, {{Kind::hinge, 290, 0, 20, 800}}};
  EXPECT_EQ(findFoldSplit(hinge), (FoldSplit{FoldSplit::Axis::horizontal, 290, 310}));
  const ScreenMetrics fold{600, 800, {{Kind::fold, 0, 395, 600, 10}}};
  EXPECT_EQ(findFoldSplit(fold), (FoldSplit{FoldSplit::Axis::vertical, 395, 405}));
}

TEST(FoldSplit, OtherFeaturesAreIgnored) {
  // Neither tall and narrow nor wide and flat; a cutout never splits.
  const ScreenMetrics square{600, 800, {{Kind::fold, 100, 100, 300, 300}, {Kind::cutout, 290, 0, 20, 800}}};
  EXPECT_EQ(findFoldSplit(square), std::nullopt);
  // The first fold has an unsuitable shape, but the search goes on to the hinge after it.
  const ScreenMetrics first{600, 800, {{Kind::fold, 0, 0, 100, 100}, {Kind::hinge, 0, 300, 600, 5}}};
  EXPECT_EQ(findFoldSplit(first), (FoldSplit{FoldSplit::Axis::vertical, 300, 305}));
}

TEST(FoldSplit, SidePaneNeedsAWideScreenOrAFold) {
  EXPECT_FALSE(allowsSidePaneLayout({719.9, 900, {}}));
  EXPECT_FALSE(allowsSidePaneLayout({719, 900, {}}));
  EXPECT_TRUE(allowsSidePaneLayout({720, 900, {}}));
  // A hinge allows the side pane even far below the 720 width otherwise needed.
  EXPECT_TRUE(allowsSidePaneLayout({400, 900, {{Kind::hinge, 195, 0, 10, 900}}}));
}

}  // namespace
}  // namespace orvane::map
