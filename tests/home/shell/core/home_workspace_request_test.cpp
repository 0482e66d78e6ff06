/*
 * Checks how a view's measurements and the stored workspace settings become a layout request, and
 * how map fractions and enum names are read and written. homeWorkspaceRequest gives only the
 * request, so its tests look at insets, obstructions and flags. buildHomeWorkspaceRequest gives
 * the solved layout, so its tests look at the axis and the pane rectangles. Tests start from a
 * plain or a dual-screen view and change a few fields before the call.
 */
#include "home/shell/core/home_workspace_request.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::home {
namespace {

using map::SurfaceInsets;
using map::SurfaceRect;

// Sets the size alone, so insets, window regions and display features keep their defaults until a
// test fills them in.
WorkspaceViewMetrics desktopView(double width, double height) { return {.size = {width, height}}; }

// A dual-screen window of two 600 x 800 screens with a division at x = 600.
WorkspaceViewMetrics duoView(double width = 1200, double height = 800) {
  // The division stays at x = 600 whatever width is passed, so a caller asking for another width
  // has to replace it, as the 600 wide case below does.
  WorkspaceViewMetrics view = desktopView(width, height);
  // The regions repeat the view's own size because divisions count only while the two sizes agree.
  view.windowRegions = map::WindowRegions{
      .width = width, .height = height, .sideControls = true, .isDuo = true, .divisions = {{600, 0, 600, 800}}};
  view.windowRegionsReported = true;
  return view;
}

// Presentation and arrangement are set away from their defaults, map and automatic, so a field
// that is not carried over shows up.
TEST(HomeWorkspaceRequest, CarriesTheSettingsAndTheHomeValues) {
  HomeWorkspaceSettings settings;
  settings.presentation = WorkspacePresentation::split;
  settings.arrangement = WorkspaceArrangement::stacked;
  settings.paneOrder = WorkspacePaneOrder::vrFirst;
  settings.horizontalMapFraction = 0.3;
  settings.verticalMapFraction = 0.7;
  settings.focusedPane = WorkspacePane::vr;
  settings.maximizedPane = WorkspacePane::map;
  WorkspaceViewMetrics view = desktopView(1400, 900);
  view.safeAreaInsets = {0, 28, 0, 0};
  const WorkspaceLayoutRequest request = homeWorkspaceRequest(view, settings);
  EXPECT_EQ(request.bounds, (SurfaceRect{0, 0, 1400, 900}));
  EXPECT_EQ(request.presentation, WorkspacePresentation::split);
  EXPECT_EQ(request.arrangement, WorkspaceArrangement::stacked);
  EXPECT_EQ(request.paneOrder, WorkspacePaneOrder::vrFirst);
  EXPECT_EQ(request.horizontalMapFraction, 0.3);
  EXPECT_EQ(request.verticalMapFraction, 0.7);
  EXPECT_EQ(request.focusedPane, WorkspacePane::vr);
  EXPECT_EQ(request.maximizedPane, WorkspacePane::map);
  EXPECT_EQ(request.insets, (SurfaceInsets{0, 28, 0, 0}));
  // The divider of 8 and the minimum pane of 360 x 300 come from neither the view nor the
  // settings; the home supplies them for every request checked here.
  EXPECT_EQ(request.dividerThickness, 8);
  EXPECT_EQ(request.minimumPaneSize, (map::SurfaceSize{360, 300}));
  EXPECT_TRUE(request.obstructions.empty());
  EXPECT_FALSE(request.keepPreviousAxis);
  EXPECT_FALSE(request.singlePaneFillsContent);
}

// In a view 700 high a stack still fits, as 692 is left for two panes of at least 300. Without a
// keyboard the wide view turns to side by side all the same; a bottom inset of just 1 is enough to
// hold the previous vertical axis.
TEST(HomeWorkspaceRequest, AnOnScreenKeyboardKeepsThePreviousAxis) {
  HomeWorkspaceSettings settings;
  settings.presentation = WorkspacePresentation::split;
  WorkspaceLayout previous;
  previous.axis = WorkspaceAxis::vertical;
  settings.lastLayout = previous;
  WorkspaceViewMetrics view = desktopView(1600, 700);
  EXPECT_EQ(buildHomeWorkspaceRequest(view, settings).axis, WorkspaceAxis::horizontal);
  view.bottomViewInset = 1;
  EXPECT_EQ(buildHomeWorkspaceRequest(view, settings).axis, WorkspaceAxis::vertical);
}

// Divisions come first and in their own order, then the display features, which gives 3 + 2 = 5.
// The 40 x 10 division is thin in height, so it grows from 100..110 to 96..114 and keeps its
// width. A division separates without any flag, while a display feature separates only when its
// flag is true.
TEST(HomeWorkspaceRequest, DivisionsAndHingesBecomeObstructions) {
  WorkspaceViewMetrics view = duoView();
  view.displayFeatures = {{{0, 0, 1200, 20}, false}, {{300, 0, 310, 800}, true}};
  view.windowRegions->divisions.push_back({0, 400, 1200, 400});
  view.windowRegions->divisions.push_back({100, 100, 140, 110});
  const WorkspaceLayoutRequest request = homeWorkspaceRequest(view, {});
  ASSERT_EQ(request.obstructions.size(), 5u);
  // Widened by 4 on either side across the thin dimension.
  EXPECT_EQ(request.obstructions[0].rect, (SurfaceRect{596, 0, 604, 800}));
  EXPECT_EQ(request.obstructions[1].rect, (SurfaceRect{0, 396, 1200, 404}));
  EXPECT_EQ(request.obstructions[2].rect, (SurfaceRect{100, 96, 140, 114}));
  EXPECT_TRUE(request.obstructions[2].separating);
  EXPECT_FALSE(request.obstructions[3].separating);
  EXPECT_TRUE(request.obstructions[4].separating);
  EXPECT_TRUE(request.singlePaneFillsContent);
}

// Only the view shrinks; the regions still describe a window 1200 wide, so their division must not
// cut a view of 1100.
TEST(HomeWorkspaceRequest, DivisionsOfAnotherWindowSizeAreIgnored) {
  WorkspaceViewMetrics view = duoView();
  view.size = {1100, 800};
  EXPECT_TRUE(homeWorkspaceRequest(view, {}).obstructions.empty());
}

// The division at 600 becomes a band from 596 to 604, which leaves 596 for each pane, well over
// the minimum of 360. The band itself is the gap between the panes, so there is no divider to
// drag.
TEST(HomeWorkspaceRequest, ADualScreenWindowSplitsAtItsDivisionOrShowsTheViewfinder) {
  HomeWorkspaceSettings settings;
  settings.presentation = WorkspacePresentation::split;
  const WorkspaceLayout split = buildHomeWorkspaceRequest(duoView(), settings);
  EXPECT_EQ(split.paneRects.at(WorkspacePane::map), (SurfaceRect{0, 0, 596, 800}));
  EXPECT_EQ(split.paneRects.at(WorkspacePane::vr), (SurfaceRect{604, 0, 1200, 800}));
  EXPECT_FALSE(split.dividerRect);

  // The stored map presentation stands while a split would be possible.
  settings.presentation = WorkspacePresentation::map;
  EXPECT_EQ(buildHomeWorkspaceRequest(duoView(), settings).presentation, WorkspacePresentation::map);
  // The third argument asks for a split whatever presentation is stored; without it the stored map
  // is kept.
  EXPECT_EQ(homeWorkspaceRequest(duoView(), settings, true).presentation, WorkspacePresentation::split);

  // Screens too small for a pane each: the viewfinder alone, over the whole content.
  WorkspaceViewMetrics small = duoView(600, 800);
  // Each half is now 300 - 4 = 296 wide, under the minimum of 360. The stored presentation is
  // still the map here, yet the request asks for the viewfinder, and its pane runs across the
  // division instead of staying in one half.
  small.windowRegions->divisions = {{300, 0, 300, 800}};
  const WorkspaceLayout single = buildHomeWorkspaceRequest(small, settings);
  EXPECT_EQ(single.requestedPresentation, WorkspacePresentation::vr);
  EXPECT_EQ(single.paneRects.at(WorkspacePane::vr), (SurfaceRect{0, 0, 600, 800}));
}

// The workspace insets replace the view's as a whole and are not merged side by side: right and
// bottom become 0, not 30 and 40.
TEST(HomeWorkspaceRequest, WorkspaceSafeAreaInsetsWinOverTheViews) {
  WorkspaceViewMetrics view = desktopView(1200, 800);
  view.safeAreaInsets = {10, 20, 30, 40};
  view.workspaceSafeAreaInsets = SurfaceInsets{10, 20, 0, 0};
  EXPECT_EQ(homeWorkspaceRequest(view, {}).insets, (SurfaceInsets{10, 20, 0, 0}));
}

// A missing or non-finite value gives the middle. This has to be settled before clamping, or minus
// infinity would end at 0.0 instead of 0.5.
TEST(NormalizeMapFraction, GivesAFractionOfTheSplit) {
  EXPECT_EQ(normalizeMapFraction(std::nullopt), 0.5);
  EXPECT_EQ(normalizeMapFraction(std::numeric_limits<double>::quiet_NaN()), 0.5);
  EXPECT_EQ(normalizeMapFraction(-std::numeric_limits<double>::infinity()), 0.5);
  EXPECT_EQ(normalizeMapFraction(1.3), 1.0);
  EXPECT_EQ(normalizeMapFraction(-0.2), 0.0);
  EXPECT_EQ(normalizeMapFraction(0.25), 0.25);
}

TEST(WorkspaceNames, ReadBackWhatTheyWrite) {
  for (const auto value : {WorkspaceArrangement::automatic, WorkspaceArrangement::sideBySide,
                           WorkspaceArrangement::stacked}) {
    EXPECT_EQ(workspaceArrangementNamed(workspaceArrangementName(value)), value);
  }
  for (const auto value : {WorkspacePresentation::map, WorkspacePresentation::vr, WorkspacePresentation::split}) {
    EXPECT_EQ(workspacePresentationNamed(workspacePresentationName(value)), value);
  }
  // The round trip alone would still pass if a name changed in both directions, so the written
  // text is pinned too. Reading is case-sensitive: "VRFirst" is not "vrFirst".
  EXPECT_EQ(workspaceArrangementName(WorkspaceArrangement::automatic), "auto");
  EXPECT_EQ(workspacePaneOrderName(WorkspacePaneOrder::vrFirst), "vrFirst");
  EXPECT_EQ(workspacePaneNamed("vr"), WorkspacePane::vr);
  EXPECT_EQ(workspacePaneOrderNamed("VRFirst"), std::nullopt);
  EXPECT_EQ(workspacePresentationNamed(""), std::nullopt);
}

}  // namespace
}  // namespace orvane::home
