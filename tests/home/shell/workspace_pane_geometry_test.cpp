/*
 * Checks how a view finds the insets that keep it clear of window controls and safe areas. The
 * lookup climbs from the view through its parents to scopes set on the pane or the window. Without
 * window regions there is no answer; with them, a published pane geometry counts, or else the view
 * must be as large as the window.
 */
#include "home/shell/workspace_pane_geometry.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/scope.h"

namespace orvane::home {
namespace {

using map::SurfaceInsets;
using platform::ui::provideScope;

class WorkspacePaneGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(1000, 800);
    pane = new QWidget(&window);
    pane->resize(500, 800);
    view = new QWidget(pane);
    view->resize(200, 100);
  }

  QWidget window;
  QWidget* pane = nullptr;
  QWidget* view = nullptr;
  map::WindowRegions regions{.width = 1000, .height = 800, .sideControls = true, .isDuo = true};
};

TEST_F(WorkspacePaneGeometryTest, NoInsetsWithoutWindowRegions) {
  EXPECT_EQ(windowRegionsOf(view), nullptr);
  EXPECT_EQ(workspacePaneGeometryOf(view), nullptr);
  EXPECT_EQ(surfaceControlInsetsOf(view, 42), std::nullopt);
  EXPECT_EQ(workspaceSafeAreaInsets(view, {4, 5, 6, 7}), std::nullopt);
}

TEST_F(WorkspacePaneGeometryTest, OutsideThePanesTheViewStandsForTheWindow) {
  provideScope(&window, &regions);
  // A view of another size than the window is not the window's pane.
  EXPECT_EQ(surfaceControlInsetsOf(view, 42), std::nullopt);
  view->resize(1000, 800);
  EXPECT_EQ(surfaceControlInsetsOf(view, 42), (SurfaceInsets{0, 3, 10, 0}));
  // The left and top insets pass through, while the last two come back as 0.
  EXPECT_EQ(workspaceSafeAreaInsets(view, {4, 5, 6, 7}), (SurfaceInsets{4, 5, 0, 0}));
}

TEST_F(WorkspacePaneGeometryTest, InsideAPaneItsPublishedGeometryCounts) {
  provideScope(&window, &regions);
  // The scope refers to this object rather than to a copy, so regions set after provideScope still
  // count.
  regions.regions = {{900, 0, 1000, 40}};
  // The published size wins over the pane widget's own 500 px: a 44 px control centred on 950 ends
  // at 972, and 1000 - 972 is the inset of 28.
  WorkspacePaneGeometry geometry{WorkspacePane::vr, {0, 0, 1000, 800}, {1000, 800}, false};
  provideScope(pane, &geometry);
  EXPECT_EQ(workspacePaneGeometryOf(view), &geometry);
  // Centred under the corner control (950 + 22) and below it.
  EXPECT_EQ(surfaceControlInsetsOf(view, 44, 5), (SurfaceInsets{0, 50, 28, 0}));
}

}  // namespace
}  // namespace orvane::home
