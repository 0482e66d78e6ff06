#pragma once

#include <optional>
#include <string>
#include <vector>

#include "home/shell/core/home_workspace_settings.h"

namespace orvane::home {

// The commands of the workspace layout menu.
enum class WorkspaceAction {
  map,
  vr,
  split,
  automatic,  // the arrangement chosen by the space available ("auto")
  sideBySide,
  stacked,
  dateTimeOnMap,
  dateTimeOnVr,
  swap,
  maximizeMap,
  maximizeVr,
  restore,
  reset,
};

// One entry of the layout menu: a row with its message key, or a divider
// between groups (no action).
struct WorkspaceMenuItem {
  std::optional<WorkspaceAction> action{};  // none for a divider
  std::string labelKey{};
  // Whether the row is a choice (it has a check mark slot filled while
  // `checked`) rather than an action.
  bool choice = false;
  bool checked = false;
  bool enabled = true;

  friend bool operator==(const WorkspaceMenuItem&, const WorkspaceMenuItem&) = default;
};

// The layout menu for `settings`, in order: the three presentations, the
// three arrangements, where the date-time panel goes, then swap (enabled only
// while both panes are asked for), maximise map or restore, maximise
// viewfinder (only while nothing is maximised) and reset, with dividers
// between the groups.
std::vector<WorkspaceMenuItem> buildWorkspaceMenuItems(const HomeWorkspaceSettings& settings);

// The pane that shows the date-time panel: with a layout that shows a pane,
// `dateTimePane` when it is shown, else the map when shown, else the
// viewfinder; without one, the maximised pane, else the pane the presentation
// implies (`dateTimePane` for a split).
WorkspacePane resolveDateTimePane(const std::optional<WorkspaceLayout>& layout,
                                  std::optional<WorkspacePane> maximizedPane, WorkspacePane dateTimePane,
                                  WorkspacePresentation presentation);

}  // namespace orvane::home
