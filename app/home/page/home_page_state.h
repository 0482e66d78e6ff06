#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "home/shell/core/coach_mark_topics.h"
#include "home/shell/core/home_workspace_request.h"
#include "home/shell/core/home_workspace_settings.h"
#include "home/shell/core/viewfinder_pane_switching.h"

namespace orvane::common::inline context {
class LocationService;
class PlanningContext;
}  // namespace orvane::common::context

namespace orvane::home {

class HomeWorkspaceState;

// The home page's long-lived state, as far as its composition reads it.
struct HomePageState {
  bool firstBuildDone = false;
  // The viewfinder is switched on.
  bool viewfinderMode = false;
  // The workspace settings once loaded; none before.
  HomeWorkspaceState* workspaceSettings = nullptr;
  // Recomputed on every composition: the workspace shows map and viewfinder.
  bool workspaceShowsBoth = false;
  // The display flags the viewfinder view reports: it hides the page's top
  // controls, a viewfinder panel is open, it hides the date-time panel.
  bool vfHidesTopControls = false;
  bool vfPanelOpen = false;
  bool vfHidesDatePanel = false;
  // The coach-mark steps being shown, none while no coach marks show.
  std::optional<std::vector<CoachMarkStep>> activeCoachMarks;
  // The last-session restore has begun (once per page).
  bool restoreStarted = false;
  // The account's session-expired stamp a banner was last raised for.
  int lastSessionExpiredStamp = 0;
  // A plan-notice payload waiting to be opened, and the one opening now.
  std::optional<std::string> pendingPlanNoticeId;
  std::optional<std::string> planNoticeInFlight;
};

// Whether the page shows the workspace rather than the map presentation: the
// settings are loaded and the viewfinder is on, and the window reports window
// regions or can show the map beside the viewfinder.
bool homeSplitPossible(const HomePageState& state, bool windowRegionsReported, bool mapBesideViewfinder);

// Keeps the sky state at the effective place (the planning place, else the
// device position): while the location service is not locating and the place
// differs from the one the sky-body positions stand at, moves the positions
// and the day's timeline there, confirming the place's time zone. Answers
// whether it moved them.
bool syncSkyWithPlace(common::PlanningContext& context, const common::LocationService& location);

}  // namespace orvane::home
