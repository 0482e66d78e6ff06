#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "common/state/core/port_registry.h"
#include "home/shell/core/workspace_layout.h"

namespace orvane::home {

// What the viewfinder view reports to the home page.
struct HomeViewfinderCallbacks {
  // Switches the viewfinder off.
  std::function<void()> close{};
  // The viewfinder hides the page's top controls, has a panel open, hides
  // the date-time panel.
  std::function<void(bool)> hidesTopControls{};
  std::function<void(bool)> panelOpen{};
  std::function<void(bool)> hidesDatePanel{};
};

// The views of other subsystems that the home page composes: the home map,
// the 3D viewfinder and the top status strip. Start-up fills the members
// whose view exists; each view is parented by the page. Without the map or
// the viewfinder the page shows its pane saying that it is not available;
// without the strip it leaves it out.
struct HomePageViewsPort {
  // The home map view; `visible` false keeps it alive but hidden and paused.
  std::function<QWidget*(bool visible)> buildMapView{};
  // The viewfinder at the scene location, under the view identity "vr" (over
  // the page) or "workspace-vr" (in its workspace pane).
  std::function<QWidget*(const char* identity, HomeViewfinderCallbacks callbacks)> buildViewfinderView{};
  // The strip beside the menu button that shows the running background work
  // of `owners` (none: of every owner), else the active plan.
  std::function<QWidget*(std::optional<std::set<std::string>> owners)> buildStatusStrip{};
};
inline common::Port<HomePageViewsPort> homePageViewsPort{"home/page/HomePageViewsPort", common::PortNeed::optional};

}  // namespace orvane::home
