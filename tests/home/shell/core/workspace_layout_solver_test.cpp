/*
 * Checks the solver that places the map and the viewfinder in a view. The insets cut the bounds
 * down to the content, and separating obstructions cut the content into free regions. A single
 * hinge with room on both sides becomes the split itself; otherwise the largest free region is
 * divided by a divider. When neither axis fits, one pane is shown and fallbackReason says why. The
 * previous layout is an input too, because an existing split is held longer than a new one is
 * started.
 */
#include "home/shell/core/workspace_layout_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::home {
namespace {

using map::SurfaceRect;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A split request over a view of the given size with the home values.
WorkspaceLayoutRequest splitRequest(double width, double height,
                                    WorkspaceArrangement arrangement = WorkspaceArrangement::automatic) {
  // With these values two panes side by side need 2 * 360 + 8 = 728 of width, and a stack needs 2
  // * 300 + 8 = 608 of height. Most sizes in the tests below are chosen around these two sums.
  WorkspaceLayoutRequest request;
  request.bounds = {0, 0, width, height};
  request.presentation = WorkspacePresentation::split;
  request.arrangement = arrangement;
  request.dividerThickness = 8;
  request.minimumPaneSize = {360, 300};
  return request;
}

// A previous layout reduced to its presentation and axis; it has no rectangles, and the tests
// below need none to hold an axis.
WorkspaceLayout withAxis(WorkspaceAxis axis) {
  WorkspaceLayout layout;
  layout.presentation = WorkspacePresentation::split;
  layout.axis = axis;
  return layout;
}

// A negative extent counts as 0, so even an infinite inset gives 0 there. A NaN value counts as no
// inset at all.
TEST(ClampedInset, ClampsEveryValueIntoTheExtent) {
  struct Case {
    double value;
    double extent;
    double expected;
  };
  const Case cases[] = {{kNaN, 100, 0},  {-kInfinity, 100, 0}, {kInfinity, 100, 100}, {kInfinity, -5, 0},
                        {50, 30, 30},    {-10, 30, 0},         {20, 30, 20},          {20, -4, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(clampedInset(c.value, c.extent), c.expected) << c.value << " in " << c.extent;
  }
  // A NaN extent is not repaired but passed on, so the caller has to bring a real number. NaN
  // equals nothing, itself included, which is why this case stands outside the table.
  EXPECT_TRUE(std::isnan(clampedInset(kInfinity, kNaN)));
}

// Left takes 700 of 1000, so right is cut from 700 to the remaining 300 and the content ends up
// with no width at x = 700. The NaN at the bottom counts as 0 and leaves that edge at 800.
TEST(SolveWorkspaceLayout, DeflatesTheViewByItsInsetsInOrder) {
  WorkspaceLayoutRequest request = splitRequest(1000, 800);
  request.presentation = WorkspacePresentation::map;
  request.insets = {700, 10, 700, kNaN};
  // The right inset only gets what the left one left over.
  const WorkspaceLayout layout = solveWorkspaceLayout(request);
  EXPECT_EQ(layout.paneRects.at(WorkspacePane::map), (SurfaceRect{700, 10, 700, 800}));
}

TEST(SolveWorkspaceLayout, SinglePresentationsShowTheirPane) {
  struct Case {
    WorkspacePresentation presentation;
    std::optional<WorkspacePane> maximized;
    WorkspacePane shown;
  };
  // A maximized pane wins over the presentation, even over a split that would fit.
  // requestedPresentation still holds what was asked for, and the reason stays none because
  // showing one pane was no fallback.
  const Case cases[] = {{WorkspacePresentation::map, std::nullopt, WorkspacePane::map},
                        {WorkspacePresentation::vr, std::nullopt, WorkspacePane::vr},
                        {WorkspacePresentation::split, WorkspacePane::vr, WorkspacePane::vr},
                        {WorkspacePresentation::map, WorkspacePane::vr, WorkspacePane::vr}};
  for (const Case& c : cases) {
    WorkspaceLayoutRequest request = splitRequest(1600, 1000);
    request.presentation = c.presentation;
    request.maximizedPane = c.maximized;
    const WorkspaceLayout layout = solveWorkspaceLayout(request);
    EXPECT_EQ(layout.requestedPresentation, c.presentation);
    EXPECT_EQ(layout.presentation,
              c.shown == WorkspacePane::map ? WorkspacePresentation::map : WorkspacePresentation::vr);
    EXPECT_EQ(layout.fallbackReason, WorkspaceFallbackReason::none);
    EXPECT_EQ(layout.paneRects.size(), 1u);
    EXPECT_EQ(workspacePaneRect(layout, c.shown), (SurfaceRect{0, 0, 1600, 1000}));
    EXPECT_FALSE(layout.axis);
    EXPECT_FALSE(layout.dividerRect);
    EXPECT_FALSE(layout.mapFraction);
    EXPECT_FALSE(isWorkspaceSplitReady(layout));
  }
}

// A width of 830 covers the 728 that two panes need, so a running split stays. The same size is
// not enough to start one: beginning asks for more room than continuing, which keeps a window near
// the limit from switching back and forth.
TEST(SolveWorkspaceLayout, AutomaticAxisKeepsAnExistingSplitWithinTheHysteresis) {
  WorkspaceLayoutRequest request = splitRequest(830, 700);
  request.previousLayout = withAxis(WorkspaceAxis::horizontal);
  const WorkspaceLayout kept = solveWorkspaceLayout(request);
  EXPECT_EQ(kept.axis, WorkspaceAxis::horizontal);
  EXPECT_TRUE(isWorkspaceSplitReady(kept));

  // Without a previous split the layout falls back to a single pane, here the map, since no other
  // pane was given the focus.
  request.previousLayout.reset();
  const WorkspaceLayout notStarted = solveWorkspaceLayout(request);
  EXPECT_EQ(notStarted.presentation, WorkspacePresentation::map);
  EXPECT_EQ(notStarted.fallbackReason, WorkspaceFallbackReason::splitUnavailable);
}

// Both axes fit here. With no history the longer side wins, by just 20, while a previous stack is
// kept although the region is slightly wider than high.
TEST(SolveWorkspaceLayout, AutomaticAxisInANearlySquareRegion) {
  WorkspaceLayoutRequest request = splitRequest(1000, 980);
  EXPECT_EQ(solveWorkspaceLayout(request).axis, WorkspaceAxis::horizontal);
  request.previousLayout = withAxis(WorkspaceAxis::vertical);
  EXPECT_EQ(solveWorkspaceLayout(request).axis, WorkspaceAxis::vertical);
}

TEST(SolveWorkspaceLayout, AutomaticAxisFollowsTheRegionsShape) {
  struct Case {
    double width;
    double height;
    std::optional<WorkspaceAxis> previous;
    bool keepPrevious;
    std::optional<WorkspaceAxis> expected;
  };
  // A width of 700 is under 728, so only the stack is left. In 600 x 600 neither sum is met (728
  // across, 608 down), so there is no axis at all.
  const Case cases[] = {
      {1600, 900, std::nullopt, false, WorkspaceAxis::horizontal},
      {700, 1000, std::nullopt, false, WorkspaceAxis::vertical},
      // Kept while it fits, though the region has grown wide.
      {1600, 900, WorkspaceAxis::vertical, true, WorkspaceAxis::vertical},
      // Too low to keep the stack once the keyboard is gone (700 < 712).
      {1000, 700, WorkspaceAxis::vertical, false, WorkspaceAxis::horizontal},
      {600, 600, std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    WorkspaceLayoutRequest request = splitRequest(c.width, c.height);
    if (c.previous) request.previousLayout = withAxis(*c.previous);
    // This is the flag that the home request sets while an on-screen keyboard is up.
    request.keepPreviousAxis = c.keepPrevious;
    EXPECT_EQ(solveWorkspaceLayout(request).axis, c.expected) << c.width << " x " << c.height;
  }
}

// 700 is short of 728 across but covers 608 down, so the panes are stacked; 800 x 500 is the
// reverse. A height of 700 is enough here though the automatic choice did not start a split at it.
// When both axes fail, the focused pane is the one shown.
TEST(SolveWorkspaceLayout, ARequestedAxisThatDoesNotFitTurnsToTheOther) {
  const WorkspaceLayout stacked = solveWorkspaceLayout(splitRequest(700, 700, WorkspaceArrangement::sideBySide));
  EXPECT_EQ(stacked.axis, WorkspaceAxis::vertical);
  EXPECT_EQ(stacked.fallbackReason, WorkspaceFallbackReason::requestedAxisUnavailable);

  const WorkspaceLayout sideBySide = solveWorkspaceLayout(splitRequest(800, 500, WorkspaceArrangement::stacked));
  EXPECT_EQ(sideBySide.axis, WorkspaceAxis::horizontal);
  EXPECT_EQ(sideBySide.fallbackReason, WorkspaceFallbackReason::requestedAxisUnavailable);

  WorkspaceLayoutRequest tooSmall = splitRequest(500, 500, WorkspaceArrangement::sideBySide);
  tooSmall.focusedPane = WorkspacePane::vr;
  const WorkspaceLayout single = solveWorkspaceLayout(tooSmall);
  EXPECT_EQ(single.presentation, WorkspacePresentation::vr);
  EXPECT_EQ(single.fallbackReason, WorkspaceFallbackReason::splitUnavailable);
}

TEST(SolveWorkspaceLayout, DividesTheRegionAtTheClampedFraction) {
  WorkspaceLayoutRequest request = splitRequest(1000, 700, WorkspaceArrangement::sideBySide);
  // 0.95 of 992 would be 942, which leaves the viewfinder only 50, so the map is cut to 992 - 360
  // = 632.
  request.horizontalMapFraction = 0.95;
  const WorkspaceLayout layout = solveWorkspaceLayout(request);
  // 992 wide to share; the viewfinder keeps its minimum of 360.
  EXPECT_EQ(layout.paneRects.at(WorkspacePane::map), (SurfaceRect{0, 0, 632, 700}));
  EXPECT_EQ(layout.dividerRect, (SurfaceRect{632, 0, 640, 700}));
  EXPECT_EQ(layout.paneRects.at(WorkspacePane::vr), (SurfaceRect{640, 0, 1000, 700}));
  // The layout reports the fraction really used, not the 0.95 that was asked for.
  EXPECT_DOUBLE_EQ(*layout.mapFraction, 632.0 / 992);
}

// 0.25 of 1000 is 250, which is raised to the minimum of 300. mapFraction remains the map's share,
// 0.3, even though the map comes second.
TEST(SolveWorkspaceLayout, ViewfinderFirstTakesTheTopOfAStack) {
  WorkspaceLayoutRequest request = splitRequest(800, 1008, WorkspaceArrangement::stacked);
  request.paneOrder = WorkspacePaneOrder::vrFirst;
  request.verticalMapFraction = 0.25;
  request.horizontalMapFraction = 0.9;  // not this axis
  const WorkspaceLayout layout = solveWorkspaceLayout(request);
  // 1000 to share: the map gets 300 (its minimum) at the bottom.
  EXPECT_EQ(layout.paneRects.at(WorkspacePane::vr), (SurfaceRect{0, 0, 800, 700}));
  EXPECT_EQ(layout.dividerRect, (SurfaceRect{0, 700, 800, 708}));
  EXPECT_EQ(layout.paneRects.at(WorkspacePane::map), (SurfaceRect{0, 708, 800, 1008}));
  EXPECT_DOUBLE_EQ(*layout.mapFraction, 0.3);
}

TEST(SolveWorkspaceLayout, SplitsAlongASingleHinge) {
  WorkspaceLayoutRequest request = splitRequest(1000, 800);
  // Only the first obstruction separates. The strip along the top neither cuts the free regions
  // nor appears in obstructionRects.
  request.obstructions = {{{495, 0, 505, 800}, true}, {{0, 0, 1000, 30}, false}};
  request.paneOrder = WorkspacePaneOrder::vrFirst;
  const WorkspaceLayout layout = solveWorkspaceLayout(request);
  EXPECT_EQ(layout.axis, WorkspaceAxis::horizontal);
  EXPECT_EQ(layout.paneRects.at(WorkspacePane::vr), (SurfaceRect{0, 0, 495, 800}));
  EXPECT_EQ(layout.paneRects.at(WorkspacePane::map), (SurfaceRect{505, 0, 1000, 800}));
  // The hinge is the gap between the panes, so no divider is drawn. The fraction comes from the
  // two sides, 495 of 990.
  EXPECT_FALSE(layout.dividerRect);
  EXPECT_DOUBLE_EQ(*layout.mapFraction, 0.5);
  EXPECT_EQ(layout.obstructionRects, (std::vector<SurfaceRect>{{495, 0, 505, 800}}));
  EXPECT_EQ(layout.freeRegions, (std::vector<SurfaceRect>{{0, 0, 495, 800}, {505, 0, 1000, 800}}));
}

TEST(SolveWorkspaceLayout, AHingeTooCloseToAnEdgeFallsBackToTheLargestFreeRegion) {
  WorkspaceLayoutRequest request = splitRequest(1000, 800);
  // Left of the hinge there are only 300, under the minimum of 360, so the hinge cannot be the
  // split.
  request.obstructions = {{{300, 0, 310, 800}, true}};
  // The free region right of the hinge (690 x 800) is stacked instead.
  const WorkspaceLayout stacked = solveWorkspaceLayout(request);
  EXPECT_EQ(stacked.axis, WorkspaceAxis::vertical);
  // 690 is too narrow for two panes side by side. In height 800 - 8 = 792 is halved, so the
  // divider starts at 396.
  EXPECT_EQ(stacked.dividerRect, (SurfaceRect{310, 396, 1000, 404}));

  // At 700 high the region no longer starts a stack either. The reason now names the hinge instead
  // of a plain lack of room, and the pane stays in the region beside it.
  request.bounds = {0, 0, 1000, 700};
  request.focusedPane = WorkspacePane::vr;
  const WorkspaceLayout single = solveWorkspaceLayout(request);
  EXPECT_EQ(single.presentation, WorkspacePresentation::vr);
  EXPECT_EQ(single.fallbackReason, WorkspaceFallbackReason::separatingFeatureUnavailable);
  EXPECT_EQ(single.paneRects.at(WorkspacePane::vr), (SurfaceRect{310, 0, 1000, 700}));

  // With this flag the single pane runs across the hinge, and the free regions are reported as
  // one, the whole content.
  request.singlePaneFillsContent = true;
  const WorkspaceLayout filling = solveWorkspaceLayout(request);
  EXPECT_EQ(filling.paneRects.at(WorkspacePane::vr), (SurfaceRect{0, 0, 1000, 700}));
  EXPECT_EQ(filling.freeRegions, (std::vector<SurfaceRect>{{0, 0, 1000, 700}}));
}

TEST(SolveWorkspaceLayout, TwoHingesOnlyCutTheFreeRegions) {
  WorkspaceLayoutRequest request = splitRequest(1600, 800);
  request.obstructions = {{{395, 0, 405, 800}, true}, {{0, 395, 1600, 405}, true}};
  const WorkspaceLayout layout = solveWorkspaceLayout(request);
  EXPECT_EQ(layout.freeRegions, (std::vector<SurfaceRect>{
                                    {0, 0, 395, 395}, {0, 405, 395, 800}, {405, 0, 1600, 395}, {405, 405, 1600, 800}}));
  // Divided over the first of the two largest regions, not along a hinge.
  EXPECT_EQ(layout.axis, WorkspaceAxis::horizontal);
  // The region runs from 405 to 1600, 1195 wide. Half of 1195 - 8 is 593.5, so the divider starts
  // at 405 + 593.5 = 998.5.
  EXPECT_EQ(layout.dividerRect, (SurfaceRect{998.5, 0, 1006.5, 395}));
}

// A hinge without width covers no area, so it takes nothing from the free region and is not listed
// as an obstruction. It still marks where to split, and the two panes touch at x = 500.
TEST(SolveWorkspaceLayout, AZeroWidthHingeSplitsWithoutCuttingTheFreeRegions) {
  WorkspaceLayoutRequest request = splitRequest(1000, 800);
  request.obstructions = {{{500, 0, 500, 800}, true}};
  const WorkspaceLayout layout = solveWorkspaceLayout(request);
  EXPECT_EQ(layout.freeRegions, (std::vector<SurfaceRect>{{0, 0, 1000, 800}}));
  EXPECT_TRUE(layout.obstructionRects.empty());
  EXPECT_EQ(layout.paneRects.at(WorkspacePane::map), (SurfaceRect{0, 0, 500, 800}));
  EXPECT_FALSE(layout.dividerRect);
}

// The right inset ends the content at 900, so a hinge at 950 plays no part and an ordinary split
// with a divider is made.
TEST(SolveWorkspaceLayout, AHingeOutsideTheContentGivesNoSeparatingSplit) {
  WorkspaceLayoutRequest request = splitRequest(1000, 800);
  request.insets = {0, 0, 100, 0};
  request.obstructions = {{{950, 0, 960, 800}, true}};
  const WorkspaceLayout layout = solveWorkspaceLayout(request);
  EXPECT_TRUE(layout.dividerRect);
  EXPECT_EQ(layout.paneRects.at(WorkspacePane::vr).right, 900);
}

}  // namespace
}  // namespace orvane::home
