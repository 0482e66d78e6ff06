/*
 * Checks which panel the camera dock shows and how taps and the back action change that.
 * DockPanels holds a wheel panel plus separate interval and video flags, so several can be set at
 * once and shownDockPanel picks one by rank. toggledWheelPanel and dockAfterBack return a new
 * state instead of changing the one they get.
 */
#include "camera/remote/core/dock_panels.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using W = WheelPanel;
using S = DockPanelShown;

TEST(DockPanelsTest, OnePanelShowsTheFirstThatApplies) {
  // The interval panel ranks above video, video above a wheel panel, and the exposure is what
  // remains when nothing is open.
  const struct {
    DockPanels panels;
    S shown;
  } cases[] = {
      {{}, S::exposure},
      {{.wheel = W::focus}, S::focus},
      {{.wheel = W::camera}, S::camera},
      {{.wheel = W::settings}, S::settings},
      {{.videoOpen = true}, S::video},
      {{.wheel = W::focus, .videoOpen = true}, S::video},
      {{.wheel = W::settings, .intervalOpen = true, .videoOpen = true}, S::interval},
      {{.intervalOpen = true}, S::interval},
  };
  for (const auto& c : cases) EXPECT_EQ(shownDockPanel(c.panels), c.shown);
}

TEST(DockPanelsTest, AWheelPanelTogglesAndClosesTheIntervalAndVideoPanels) {
  EXPECT_EQ(toggledWheelPanel({}, W::focus), DockPanels{.wheel = W::focus});
  EXPECT_EQ(toggledWheelPanel({.wheel = W::focus}, W::focus), DockPanels{});
  EXPECT_EQ(toggledWheelPanel({.wheel = W::focus}, W::camera), DockPanels{.wheel = W::camera});
  // The settings wheel was hidden behind the interval panel but still counted as open, so choosing
  // it again closes it and leaves nothing open.
  EXPECT_EQ(toggledWheelPanel({.wheel = W::settings, .intervalOpen = true, .videoOpen = true}, W::settings),
            DockPanels{});
  EXPECT_EQ(toggledWheelPanel({.intervalOpen = true, .videoOpen = true}, W::camera), DockPanels{.wheel = W::camera});
}

TEST(DockPanelsTest, BackClosesTheInnermostOpenThing) {
  const struct {
    const char* name;
    DockPanels panels;
    bool expanded;
    // Holds the panels left open, then whether the exposure is expanded. While a panel is open,
    // back closes one layer and leaves the expanded flag alone; with none open it flips the flag.
    DockBackResult after;
  } cases[] = {
      {"interval over video", {.intervalOpen = true, .videoOpen = true}, true, {{.videoOpen = true}, true}},
      {"video over a wheel panel", {.wheel = W::focus, .videoOpen = true}, false, {{.wheel = W::focus}, false}},
      {"a wheel panel", {.wheel = W::camera}, true, {{}, true}},
      {"folds the exposure", {}, true, {{}, false}},
      {"unfolds the exposure", {}, false, {{}, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(dockAfterBack(c.panels, c.expanded), c.after) << c.name;
}

}  // namespace
}  // namespace orvane::camera
