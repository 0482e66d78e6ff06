#pragma once

#include <optional>
#include <string>

#include "common/state/coalesced_notifier.h"
#include "home/shell/core/home_workspace_settings.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::home {

// The home workspace's settings (presentation, arrangement, pane order, split
// fractions, focused pane, date-time pane; the maximized pane and the last
// layout are not stored). Loaded from the "home_workspace_v1_" preferences
// when their version is 1, else the defaults. Notifies on every effective
// change. UI thread only.
class HomeWorkspaceState : public common::CoalescedNotifier {
 public:
  // The process's workspace settings, loaded from the preference store on
  // first use.
  static HomeWorkspaceState& instance();

  // Loads the settings from `preferences`, which outlives this object and
  // receives the stored changes.
  explicit HomeWorkspaceState(platform::Preferences& preferences);

  const HomeWorkspaceSettings& settings() const { return settings_; }
  // The store that receives the changes: the process's store for instance(),
  // looked up on each write so that a reopened store is the one written.
  platform::Preferences& preferences() const;

  // Field setters: each notifies only when the value changed and answers
  // whether it did. Nothing is stored; the workspace operations below store.
  bool setMapFraction(WorkspaceAxis axis, double fraction);
  bool setPaneOrder(WorkspacePaneOrder order);
  bool setMaximizedPane(std::optional<WorkspacePane> pane);
  // Also ends a maximisation.
  bool setPresentation(WorkspacePresentation presentation);
  bool setArrangement(WorkspaceArrangement arrangement);
  bool setFocusedPane(WorkspacePane pane);
  bool setDateTimePane(WorkspacePane pane);
  bool setLastLayout(const WorkspaceLayout& layout);

  // Back to the defaults, then what the current store holds, as on first use
  // (tests: the next start reads its own test's store).
  void reloadForTesting();

 private:
  struct ProcessStore {};
  explicit HomeWorkspaceState(ProcessStore);
  void load(const platform::Preferences& preferences);

  platform::Preferences* preferences_ = nullptr;  // none: the process's store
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

// Marks the stored settings as version 1 (every write does this first, so
// that a restore reads the keys).
void markWorkspaceSaved(HomeWorkspaceState& state);

// Stores `text` under `key`, after marking the settings saved.
void saveWorkspaceValue(HomeWorkspaceState& state, const std::string& key, const std::string& text);

// Sets what the workspace shows; a change ends a maximisation, notifies and
// is stored. Nothing when it already shows that.
void setWorkspacePresentation(HomeWorkspaceState& state, WorkspacePresentation presentation);
// The same, then focuses `focusedPane` (stored as well).
void setWorkspacePresentation(HomeWorkspaceState& state, WorkspacePresentation presentation,
                              WorkspacePane focusedPane);

// Each sets its field when it differs, notifies and stores it.
void setFocusedWorkspacePane(HomeWorkspaceState& state, WorkspacePane pane);
void setDateTimePane(HomeWorkspaceState& state, WorkspacePane pane);
void setWorkspaceArrangement(HomeWorkspaceState& state, WorkspaceArrangement arrangement);

// Sets the map's share of the split along `axis` to the normalised value (0.5
// for none or a non-finite value, else clamped to [0, 1]); notifies only when
// it changed and stores nothing (a divider drag calls it on every move).
void setWorkspaceMapFraction(HomeWorkspaceState& state, WorkspaceAxis axis, std::optional<double> fraction);
// The same, then stores the fraction of that axis.
void commitWorkspaceMapFraction(HomeWorkspaceState& state, WorkspaceAxis axis, std::optional<double> fraction);
// Evens the split along `axis`: 0.5, stored.
void resetWorkspaceMapFraction(HomeWorkspaceState& state, WorkspaceAxis axis);

// Swaps the map and viewfinder panes, notifies, and stores the new order.
void swapWorkspacePaneOrder(HomeWorkspaceState& state);

// Shows both panes again when one is maximised; nothing stored.
void restoreWorkspacePanes(HomeWorkspaceState& state);
// Shows the viewfinder pane alone over the workspace; nothing stored.
void maximizeWorkspaceViewfinder(HomeWorkspaceState& state);

// Remembers the layout last shown, notifying when it differs; not stored.
void setLastWorkspaceLayout(HomeWorkspaceState& state, const WorkspaceLayout& layout);

}  // namespace orvane::home
