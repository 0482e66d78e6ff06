#include "home/shell/core/viewfinder_pane_switching.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(ViewfinderPaneSwitching, TheMapFitsBesideTheViewfinderOnAWideEnoughWindow) {
  HomeWorkspaceSettings settings;  // the map alone
  EXPECT_TRUE(canShowMapBesideViewfinder({.size = {1400, 900}}, settings));
  // Too narrow and too low for two panes either way.
  EXPECT_FALSE(canShowMapBesideViewfinder({.size = {700, 500}}, settings));
  // A maximized pane is shown alone, split forced or not.
  settings.maximizedPane = WorkspacePane::vr;
  EXPECT_FALSE(canShowMapBesideViewfinder({.size = {1400, 900}}, settings));
}

TEST(ViewfinderPaneSwitching, SwitchingTheViewfinderOnFromTheMap) {
  using enum WorkspacePresentation;
  EXPECT_EQ(presentationWithViewfinder(map, true), split);
  EXPECT_EQ(presentationWithViewfinder(map, false), vr);
  EXPECT_EQ(presentationWithViewfinder(split, false), split);
  EXPECT_EQ(presentationWithViewfinder(vr, true), vr);
}

}  // namespace
}  // namespace orvane::home
