#pragma once

#include <optional>

#include "common/state/coalesced_notifier.h"
#include "home/shell/core/home_workspace_settings.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::home {

// The home workspace's settings (presentation, arrangement, pane order, split
// fractions, focused pane, date-time pane; the maximized pane and the last
// layout are not stored). Loaded from the "home_workspace_v1_" preferences
// when their version is 1, else the defaults. Notifies on every change. UI
// thread only.
class HomeWorkspaceState : public common::CoalescedNotifier {
 public:
  // The process's workspace settings, loaded from the preference store on
  // first use.
  static HomeWorkspaceState& instance();

  // Loads the settings from `preferences`, which outlives this object and
  // receives the stored changes.
  explicit HomeWorkspaceState(platform::Preferences& preferences);

  const HomeWorkspaceSettings& settings() const { return settings_; }
  platform::Preferences& preferences() const { return preferences_; }

  // Sets the map's share of the split along `axis` (not stored); notifies
  // and answers true when the value changed.
  bool setMapFraction(WorkspaceAxis axis, double fraction);
  // Sets the pane order (not stored) and notifies when it changed.
  void setPaneOrder(WorkspacePaneOrder order);
  // Sets the pane shown alone over the whole workspace, or none (never
  // stored); notifies when it changed.
  void setMaximizedPane(std::optional<WorkspacePane> pane);
  // Sets what the workspace shows and the pane it focuses (not stored);
  // notifies when either changed.
  void setPresentation(WorkspacePresentation presentation, WorkspacePane focusedPane);

 private:
  platform::Preferences& preferences_;
  HomeWorkspaceSettings settings_;
};

// The preference keys of the workspace settings.
inline constexpr const char* kWorkspaceVersionKey = "home_workspace_v1_version";
inline constexpr const char* kWorkspacePresentationKey = "home_workspace_v1_presentation";
inline constexpr const char* kWorkspaceArrangementKey = "home_workspace_v1_arrangement";
inline constexpr const char* kWorkspaceOrderKey = "home_workspace_v1_order";
inline constexpr const char* kWorkspaceHorizontalFractionKey = "home_workspace_v1_map_fraction_horizontal";
inline constexpr const char* kWorkspaceVerticalFractionKey = "home_workspace_v1_map_fraction_vertical";
inline constexpr const char* kWorkspaceFocusedPaneKey = "home_workspace_v1_focused_pane";
inline constexpr const char* kWorkspaceDateTimePaneKey = "home_workspace_v1_date_time_pane";

// Stores the map's share of the split along `axis`: normalised (0.5 for none
// or a non-finite value, else clamped to [0, 1]), set in `settings` (which
// notifies when it changed), then written with the settings version 1.
void setWorkspaceMapFraction(HomeWorkspaceState& settings, WorkspaceAxis axis, std::optional<double> fraction);

// Sets what the workspace shows and the pane it focuses, notifies, and stores
// both.
void setWorkspacePresentation(HomeWorkspaceState& settings, WorkspacePresentation presentation,
                              WorkspacePane focusedPane);

// Swaps the map and viewfinder panes, notifies, and stores the new order.
void swapWorkspacePaneOrder(HomeWorkspaceState& settings);

}  // namespace orvane::home
