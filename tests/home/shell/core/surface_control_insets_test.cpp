/*
 * Checks the insets that keep a column of controls at the right of a pane clear of the window's
 * own regions. computeSurfaceControlInsets first decides whether insets apply at all, which needs
 * a dual-screen window with side controls and a pane as large as the window. It then moves the
 * column away from the regions. workspaceSafeAreaInsetsFor turns that result into the insets for
 * the workspace.
 */
#include "home/shell/core/surface_control_insets.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using map::SurfaceInsets;
using map::SurfaceRect;
using map::WindowRegions;

constexpr double kColumn = 42;

// Both flags that the calculation needs are on here, so a test can switch off one at a time.
WindowRegions duoWindow(std::vector<SurfaceRect> regions = {}) {
  return {.width = 1000, .height = 800, .sideControls = true, .regions = std::move(regions), .isDuo = true};
}

const SurfaceRect kWholeWindow{0, 0, 1000, 800};

// Takes the pane size from the rectangle, so the two agree; tests in which they differ call the
// function directly.
std::optional<SurfaceInsets> insetsFor(const WindowRegions& regions, SurfaceRect pane = kWholeWindow) {
  return computeSurfaceControlInsets(&regions, pane, {pane.width(), pane.height()}, kColumn);
}

TEST(ComputeSurfaceControlInsets, NoneWithoutADualScreenWindowWithSideControls) {
  EXPECT_EQ(computeSurfaceControlInsets(nullptr, kWholeWindow, {1000, 800}, kColumn), std::nullopt);
  WindowRegions single = duoWindow();
  single.isDuo = false;
  EXPECT_EQ(insetsFor(single), std::nullopt);
  WindowRegions noControls = duoWindow();
  noControls.sideControls = false;
  EXPECT_EQ(insetsFor(noControls), std::nullopt);
}

TEST(ComputeSurfaceControlInsets, OnlyForAPaneCoveringTheWholeWindow) {
  const WindowRegions regions = duoWindow();
  struct Case {
    const char* what;
    map::SurfaceSize paneSize;
    bool some;
  };
  // The rectangle stays the whole window and only the size varies, so it is the size that decides.
  // A difference of 1 is tolerated, 1.5 is not.
  const Case cases[] = {{"1.5 narrower", {998.5, 800}, false},
                        {"1.5 lower", {1000, 798.5}, false},
                        {"1 narrower", {999, 800}, true},
                        {"1 higher", {1000, 801}, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(computeSurfaceControlInsets(&regions, kWholeWindow, c.paneSize, kColumn).has_value(), c.some) << c.what;
  }
}

TEST(ComputeSurfaceControlInsets, PlacesTheColumnAroundTheRegions) {
  struct Case {
    const char* what;
    std::vector<SurfaceRect> regions;
    SurfaceInsets expected;
    double gap = kSurfaceControlGap;
  };
  // Insets read left, top, right, bottom. With no regions the column ends 10 before the edge and
  // spans 948 to 990. The corner control moves its right edge to 981, an inset of 19, and its top
  // to 40 + 10. A band from 960 sends the column to its left, 40 + 10 = 50. The bottom band takes
  // 200 + 10, and the hanging region ends at 200, so the top is 210.
  const Case cases[] = {
      {"no regions: the gap and the clearance", {}, {0, 3, 10, 0}},
      {"another gap", {}, {0, 8, 10, 0}, 8},
      // A corner control 80 wide centres the column under it (centre 960 + 21)
      // and, crossing the column, pushes it below itself.
      {"corner control", {{920, 0, 1000, 40}}, {0, 50, 19, 0}},
      {"full-height band over the column", {{960, 0, 980, 800}}, {0, 3, 50, 0}},
      {"full-height band beside the column", {{700, 0, 720, 800}}, {0, 3, 10, 0}},
      {"band standing on the pane's bottom", {{900, 600, 1000, 800}}, {0, 3, 10, 210}},
      {"band below the pane", {{900, 850, 1000, 900}}, {0, 3, 10, 0}},
      {"region hanging into the column", {{950, 100, 990, 200}}, {0, 210, 10, 0}},
  };
  for (const Case& c : cases) {
    const WindowRegions regions = duoWindow(c.regions);
    EXPECT_EQ(computeSurfaceControlInsets(&regions, kWholeWindow, {1000, 800}, kColumn, c.gap), c.expected) << c.what;
  }
}

TEST(ComputeSurfaceControlInsets, CornerControlsCountOnlyForAPaneAtTheWindowsRightEdge) {
  // The same corner control, seen from a pane that ends 200 short of the
  // window's right edge (the pane size still matches the window).
  const WindowRegions regions = duoWindow({{920, 0, 1000, 40}});
  // The pane ends at 800, so the result is the same as with no regions, not the 50 and 19 of the
  // whole window.
  const auto insets = computeSurfaceControlInsets(&regions, {0, 0, 800, 800}, {1000, 800}, kColumn);
  EXPECT_EQ(insets, (SurfaceInsets{0, 3, 10, 0}));
}

// Right and bottom become 0, and the column's own 3 and 10 do not appear. Without a column the
// result stays empty, and the home request then uses the view's insets.
TEST(WorkspaceSafeAreaInsetsFor, KeepsTheViewsLeftAndTopWhenTheColumnIsPlaced) {
  const SurfaceInsets safeArea{5, 20, 7, 30};
  EXPECT_EQ(workspaceSafeAreaInsetsFor(SurfaceInsets{0, 3, 10, 0}, safeArea), (SurfaceInsets{5, 20, 0, 0}));
  EXPECT_EQ(workspaceSafeAreaInsetsFor(std::nullopt, safeArea), std::nullopt);
}

}  // namespace
}  // namespace orvane::home
