/*
 * Checks how a window is shared between the map and a side pane. An explicit share wins over an
 * upright hinge, and a hinge wins over the default share. The result is always three rectangles
 * that meet edge to edge: map, divider, pane. Finding a hinge and deciding whether to split at all
 * are checked on their own at the end.
 */
#include "home/shell/core/side_split_geometry.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

DisplayFeature hinge(map::SurfaceRect rect) { return {.rect = rect, .hinge = true}; }

TEST(SideSplitGeometry, SharesTheWidthAndKeepsBothSidesUsable) {
  struct Case {
    const char* name;
    map::SurfaceSize window;
    std::vector<DisplayFeature> features;
    std::optional<double> share;
    double dividerStart;
    double dividerEnd;
  };
  // A share places the middle of an 8 wide divider: 0.5 of 1200 is 600, so 596 to 604. The 280 is
  // also measured to that middle, so 0.9 of 1000 is pulled back from 900 to 720. A window of 500
  // cannot give 280 twice, so the middle goes to 250. The thin hinge is widened around its own
  // middle, 601.
  const Case cases[] = {
      {"default share", {1000, 700}, {}, std::nullopt, 576, 584},
      {"a wide share is clamped to 280 for the pane", {1000, 700}, {}, 0.9, 716, 724},
      {"a narrow share keeps 280 for the map", {1000, 700}, {}, 0.05, 276, 284},
      {"a small window keeps half each", {500, 700}, {}, 0.9, 246, 254},
      {"an upright hinge without a share", {1200, 800}, {hinge({590, 0, 610, 800})}, std::nullopt, 590, 610},
      {"a thin hinge is widened to 8", {1200, 800}, {hinge({600, 0, 602, 800})}, std::nullopt, 597, 605},
      {"a share overrides the hinge", {1200, 800}, {hinge({590, 0, 610, 800})}, 0.5, 596, 604},
  };
  for (const Case& c : cases) {
    const SplitGeometry g = computeSplitGeometry(c.window, c.features, c.share);
    EXPECT_EQ(g.axis, WorkspaceAxis::horizontal) << c.name;
    EXPECT_DOUBLE_EQ(g.dividerRect.left, c.dividerStart) << c.name;
    EXPECT_DOUBLE_EQ(g.dividerRect.right, c.dividerEnd) << c.name;
    EXPECT_EQ(g.mapRect, (map::SurfaceRect{0, 0, c.dividerStart, c.window.height})) << c.name;
    EXPECT_EQ(g.paneRect, (map::SurfaceRect{c.dividerEnd, 0, c.window.width, c.window.height})) << c.name;
  }
}

TEST(SideSplitGeometry, ALyingHingeStacksTheMapAboveThePane) {
  const SplitGeometry g = computeSplitGeometry({800, 1200}, {hinge({0, 590, 800, 610})}, std::nullopt);
  EXPECT_EQ(g.axis, WorkspaceAxis::vertical);
  EXPECT_EQ(g.mapRect, (map::SurfaceRect{0, 0, 800, 590}));
  EXPECT_EQ(g.dividerRect, (map::SurfaceRect{0, 590, 800, 610}));
  EXPECT_EQ(g.paneRect, (map::SurfaceRect{0, 610, 800, 1200}));
}

// The limits are tested close by: 700 of 800 is 87.5 %, and 400 of 1200 is exactly a third, which
// is already too wide. A fold of zero width is found and reported as it is, from 600 to 600.
TEST(SideSplitGeometry, OnlyFoldsAndHingesThatCrossTheWindowCount) {
  const map::SurfaceSize window{1200, 800};
  EXPECT_FALSE(findDisplayHinge(window, {{.rect = {590, 0, 610, 800}}})) << "a cut-out is no hinge";
  EXPECT_FALSE(findDisplayHinge(window, {hinge({590, 0, 610, 700})})) << "shorter than 90 % of the height";
  EXPECT_FALSE(findDisplayHinge(window, {hinge({100, 0, 500, 800})})) << "a third of the width or more";
  const DisplayFeature fold{.rect = {600, 0, 600, 800}, .fold = true};
  EXPECT_EQ(findDisplayHinge(window, {fold}), (DisplayHinge{WorkspaceAxis::horizontal, 600, 600}));

  // Without a hinge the split starts at a width of exactly 720.
  EXPECT_TRUE(isSplitLayout({720, 500}, {}));
  EXPECT_FALSE(isSplitLayout({719, 500}, {}));
  EXPECT_FALSE(isSplitLayout({500, 800}, {}));
  EXPECT_TRUE(isSplitLayout({500, 800}, {hinge({0, 398, 500, 402})})) << "a hinge splits a narrow window";
}

}  // namespace
}  // namespace orvane::home
