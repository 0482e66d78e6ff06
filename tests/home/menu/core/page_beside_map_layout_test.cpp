/*
 * Checks how a window is shared between the map and a page or list. The calls take plain sizes,
 * rectangles and display features, so no window is opened. The first two tests cover the choice
 * between sheet and page and what counts as a separated window. The others feed
 * pageBesideMapLayout with view metrics, optional window regions, an optional map width and a flag
 * for splitting freely, then read the pane rectangles back. An empty result means that the page
 * does not share the window with the map.
 */
#include "home/menu/core/page_beside_map_layout.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using map::SurfaceRect;

PageBesideMapMetrics desktop(double width, double height) { return {.size = {width, height}}; }

map::WindowRegions duo(double width, double height, std::vector<SurfaceRect> divisions, bool foldActive = false) {
  return {.width = width, .height = height, .foldActive = foldActive, .isDuo = true, .divisions = divisions};
}

// A pane missing from the layout comes back as an empty rectangle, so the comparison fails instead
// of reading an empty optional.
SurfaceRect pane(const PageBesideMapLayout& layout, WorkspacePane which) {
  return workspacePaneRect(layout.layout, which).value_or(SurfaceRect{});
}

// The map has to keep 360 beside the sheet: 780 - 420 and 1200 - 840 both leave exactly that,
// while 779 and 1199 leave 359 and turn the list into a page.
TEST(ListPagePresentation, SheetWhenTheMapKeepsRoomElsePage) {
  const struct {
    double width, sheetWidth;
    bool preferFullPage, separated;
    ListPagePresentation expected;
  } cases[] = {
      {779, 420, false, false, ListPagePresentation::page},
      {780, 420, false, false, ListPagePresentation::sideSheet},
      {1199, 840, true, false, ListPagePresentation::page},
      {1200, 840, true, false, ListPagePresentation::sideSheet},
      // A window split by a hinge shows the plans as a page, the markers still as a sheet.
      {1600, 840, true, true, ListPagePresentation::page},
      {1600, 420, false, true, ListPagePresentation::sideSheet},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(listPagePresentation(c.width, c.sheetWidth, c.preferFullPage, c.separated), c.expected)
        << c.width << " " << c.sheetWidth;
  }
}

// A duo window counts as separated even without a division; the same sizes without the duo flag do
// not. Among the display features a hinge separates at zero width, while a fold has to be half
// opened or have a width, as the flat one from 596 to 604 has.
TEST(ListPagePresentation, WhatSeparatesAWindow) {
  EXPECT_FALSE(isSeparatedWindow(std::nullopt, {}));
  EXPECT_TRUE(isSeparatedWindow(duo(1200, 800, {}), {}));
  map::WindowRegions notDuo = duo(1200, 800, {});
  notDuo.isDuo = false;
  EXPECT_FALSE(isSeparatedWindow(notDuo, {}));
  const struct {
    DisplayFeature feature;
    bool separating;
  } cases[] = {
      {{.rect = {600, 0, 600, 800}, .hinge = true}, true},
      {{.rect = {600, 0, 600, 800}, .fold = true, .halfOpened = true}, true},
      {{.rect = {596, 0, 604, 800}, .fold = true}, true},
      {{.rect = {600, 0, 600, 800}, .fold = true}, false},  // a flat fold without width
      {{.rect = {0, 0, 100, 30}}, false},                   // a cut-out
  };
  for (const auto& c : cases) EXPECT_EQ(isSeparatedWindow(std::nullopt, {c.feature}), c.separating);
}

// 840 by 480 is the smallest size accepted here; one less in either direction gives no layout. The
// divider comes off before the third is taken: (840 - 1) / 3 is about 279.67 for the map.
TEST(PageBesideMapLayout, DesktopNeedsAWideEnoughWindow) {
  EXPECT_FALSE(pageBesideMapLayout(desktop(839, 900), std::nullopt, std::nullopt, false));
  EXPECT_FALSE(pageBesideMapLayout(desktop(840, 479), std::nullopt, std::nullopt, false));
  const auto layout = pageBesideMapLayout(desktop(840, 480), std::nullopt, std::nullopt, false);
  ASSERT_TRUE(layout);
  EXPECT_FALSE(layout->followsDivisions);
  EXPECT_EQ(layout->layout.axis, WorkspaceAxis::horizontal);
  // A third for the map, a 1-wide divider, the page after it.
  EXPECT_NEAR(pane(*layout, WorkspacePane::map).right, 839.0 / 3, 1e-9);
  EXPECT_EQ(pane(*layout, WorkspacePane::vr).right, 840);
  EXPECT_EQ(layout->layout.dividerRect->width(), 1);
}

TEST(PageBesideMapLayout, PreferredMapWidthLeavesThePageItsMinimum) {
  const auto layout = pageBesideMapLayout(desktop(1000, 800), std::nullopt, 900.0, false);
  ASSERT_TRUE(layout);
  // The wish for 900 is cut to 1000 - 240 - 1 = 759, which leaves room for the page's minimum and
  // the divider. The fraction is of the 999 the two panes share, not of the whole 1000.
  EXPECT_DOUBLE_EQ(*layout->layout.mapFraction, (1000.0 - 241) / 999);
  EXPECT_DOUBLE_EQ(pane(*layout, WorkspacePane::map).right, 759);
  EXPECT_DOUBLE_EQ(pane(*layout, WorkspacePane::vr).width(), 240);

  PageBesideMapMetrics inset = desktop(1000, 800);
  inset.rawWindowInsets = {20, 30, 20, 0};
  const auto withInsets = pageBesideMapLayout(inset, std::nullopt, 400.0, false);
  ASSERT_TRUE(withInsets);
  // The insets come off before the wished width is applied: the map starts at 20, 30 and ends at
  // 20 + 400 = 420. The bottom stays at 800 because that inset is 0.
  EXPECT_EQ(pane(*withInsets, WorkspacePane::map), (SurfaceRect{20, 30, 420, 800}));
}

TEST(PageBesideMapLayout, SplittingFreelyFollowsTheSolversAxis) {
  const auto wide = pageBesideMapLayout(desktop(1400, 900), std::nullopt, 300.0, true);
  ASSERT_TRUE(wide);
  // Splitting freely sets the wished 300 aside and halves the space.
  EXPECT_DOUBLE_EQ(*wide->layout.mapFraction, 0.5);
  const auto tall = pageBesideMapLayout(desktop(850, 1400), std::nullopt, std::nullopt, true);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->layout.axis, WorkspaceAxis::vertical);
}

// 700 by 500 is below what a window without a hinge needs. The hinge at 350 has no width of its
// own, so 4 on each side gives the edges 346 and 354, and that gap takes the place of a divider.
TEST(PageBesideMapLayout, AHingeSplitsAWindowTooSmallOtherwise) {
  PageBesideMapMetrics view = desktop(700, 500);
  view.displayFeatures = {{.rect = {350, 0, 350, 500}, .hinge = true}};
  const auto layout = pageBesideMapLayout(view, std::nullopt, std::nullopt, false);
  ASSERT_TRUE(layout);
  // The panes stand on either side of the hinge, widened by 4.
  EXPECT_EQ(pane(*layout, WorkspacePane::map), (SurfaceRect{0, 0, 346, 500}));
  EXPECT_EQ(pane(*layout, WorkspacePane::vr), (SurfaceRect{354, 0, 700, 500}));
  EXPECT_FALSE(layout->layout.dividerRect);
}

TEST(PageBesideMapLayout, DuoRegionsSplitFreelyAlongTheDivision) {
  // Half a unit between the view's 1200 and the regions' 1200.5 is tolerated, a difference of 2 is
  // not. The right pane ends at the view's 1200.
  const auto layout = pageBesideMapLayout(desktop(1200, 800), duo(1200.5, 800, {{600, 0, 600, 800}}), std::nullopt, true);
  ASSERT_TRUE(layout);
  EXPECT_TRUE(layout->followsDivisions);
  EXPECT_EQ(pane(*layout, WorkspacePane::map), (SurfaceRect{0, 0, 596, 800}));
  EXPECT_EQ(pane(*layout, WorkspacePane::vr), (SurfaceRect{604, 0, 1200, 800}));
  // Regions of another size than the view give nothing.
  EXPECT_FALSE(pageBesideMapLayout(desktop(1200, 800), duo(1202, 800, {{600, 0, 600, 800}}), std::nullopt, true));
}

TEST(PageBesideMapLayout, DuoWithoutFoldKeepsClearOfTheRightControls) {
  map::WindowRegions regions = duo(1200, 800, {{600, 0, 600, 800}});
  // The strip from 1150 to 1200 ends the content at 1150. The small region in the top left corner
  // takes nothing off.
  regions.regions = {{1150, 0, 1200, 800}, {0, 0, 50, 40}};
  const auto layout = pageBesideMapLayout(desktop(1200, 800), regions, std::nullopt, false);
  ASSERT_TRUE(layout);
  EXPECT_FALSE(layout->followsDivisions);
  // Here the third is taken of the whole 1150, about 383.33, without deducting the divider first
  // as the desktop layout does.
  EXPECT_DOUBLE_EQ(pane(*layout, WorkspacePane::map).right, 1150.0 / 3);
  EXPECT_EQ(pane(*layout, WorkspacePane::vr).right, 1150);
  EXPECT_EQ(layout->layout.dividerRect->width(), 1);

  const auto preferred = pageBesideMapLayout(desktop(1200, 800), regions, 2000.0, false);
  ASSERT_TRUE(preferred);
  // The wish for 2000 is cut so that the divider and a page of 240 still fit: the map ends at 909,
  // the page runs from 910 to 1150.
  EXPECT_EQ(pane(*preferred, WorkspacePane::map).right, 1150 - 241);

  // Without divisions, or with too little content, there is no layout.
  EXPECT_FALSE(pageBesideMapLayout(desktop(1200, 800), duo(1200, 800, {}), std::nullopt, false));
  EXPECT_FALSE(pageBesideMapLayout(desktop(519, 800), duo(519, 800, {{260, 0, 260, 800}}), std::nullopt, false));
}

// With an active fold the division decides even though splitting freely is off. A division lying
// at y 600 turns the axis to vertical, and the same 4 on each side gives 596 and 604. The fold at
// 150 would leave the map 146, which is refused.
TEST(PageBesideMapLayout, ActiveFoldSplitsAtTheFirstDivision) {
  const auto upright =
      pageBesideMapLayout(desktop(1200, 800), duo(1200, 800, {{600, 0, 600, 800}}, true), std::nullopt, false);
  ASSERT_TRUE(upright);
  EXPECT_TRUE(upright->followsDivisions);
  EXPECT_EQ(pane(*upright, WorkspacePane::map), (SurfaceRect{0, 0, 596, 800}));
  EXPECT_EQ(pane(*upright, WorkspacePane::vr), (SurfaceRect{604, 0, 1200, 800}));

  const auto lying =
      pageBesideMapLayout(desktop(800, 1200), duo(800, 1200, {{0, 600, 800, 600}}, true), std::nullopt, false);
  ASSERT_TRUE(lying);
  EXPECT_EQ(lying->layout.axis, WorkspaceAxis::vertical);
  EXPECT_EQ(pane(*lying, WorkspacePane::map), (SurfaceRect{0, 0, 800, 596}));
  EXPECT_EQ(pane(*lying, WorkspacePane::vr), (SurfaceRect{0, 604, 800, 1200}));

  // A fold near the left edge leaves the map too narrow.
  EXPECT_FALSE(
      pageBesideMapLayout(desktop(1200, 800), duo(1200, 800, {{150, 0, 150, 800}}, true), std::nullopt, false));
}

}  // namespace
}  // namespace orvane::home
