/*
 * Builds the rows of the workspace layout menu from the current settings and works out which pane
 * carries the date-time panel. The menu is rebuilt in full on each call, so check marks and
 * enabled states are those of the settings passed in. Both functions read their arguments only and
 * change no state.
 */
#include "home/shell/core/workspace_menu_items.h"

namespace orvane::home {

namespace {

WorkspaceMenuItem choiceRow(WorkspaceAction action, std::string key, bool checked) {
  return {.action = action, .labelKey = std::move(key), .choice = true, .checked = checked};
}

WorkspaceMenuItem actionRow(WorkspaceAction action, std::string key, bool enabled = true) {
  return {.action = action, .labelKey = std::move(key), .enabled = enabled};
}

}  // namespace

std::vector<WorkspaceMenuItem> buildWorkspaceMenuItems(const HomeWorkspaceSettings& settings) {
  using A = WorkspaceAction;
  const WorkspacePresentation p = settings.presentation;
  const WorkspaceArrangement a = settings.arrangement;
  const WorkspacePane d = settings.dateTimePane;
  // An empty `{}` has no action, which makes it a divider. These twelve entries are always
  // present, followed by restore and reset (14 in all) while a pane is maximised, else by two
  // maximise rows and reset (15).
  std::vector<WorkspaceMenuItem> items{
      choiceRow(A::map, "text_map", p == WorkspacePresentation::map),
      choiceRow(A::vr, "text_vr", p == WorkspacePresentation::vr),
      choiceRow(A::split, "workspace_split", p == WorkspacePresentation::split),
      {},
      choiceRow(A::automatic, "text_auto", a == WorkspaceArrangement::automatic),
      choiceRow(A::sideBySide, "workspace_side_by_side", a == WorkspaceArrangement::sideBySide),
      choiceRow(A::stacked, "workspace_stacked", a == WorkspaceArrangement::stacked),
      {},
      choiceRow(A::dateTimeOnMap, "workspace_datetime_on_map", d == WorkspacePane::map),
      choiceRow(A::dateTimeOnVr, "workspace_datetime_on_vr", d == WorkspacePane::vr),
      {},
      actionRow(A::swap, "workspace_swap", p == WorkspacePresentation::split),
  };
  if (settings.maximizedPane) {
    items.push_back(actionRow(A::restore, "workspace_restore"));
  } else {
    items.push_back(actionRow(A::maximizeMap, "workspace_maximize_map"));
    items.push_back(actionRow(A::maximizeVr, "workspace_maximize_vr"));
  }
  items.push_back(actionRow(A::reset, "workspace_reset_split"));
  return items;
}

WorkspacePane resolveDateTimePane(const std::optional<WorkspaceLayout>& layout,
                                  std::optional<WorkspacePane> maximizedPane, WorkspacePane dateTimePane,
                                  WorkspacePresentation presentation) {
  // A layout without panes says nothing about what is visible, so it is treated like a missing
  // one.
  if (layout && !layout->paneRects.empty()) {
    if (layout->paneRects.contains(dateTimePane)) return dateTimePane;
    // With only the viewfinder laid out and `dateTimePane` set to map, this answers vr, so the
    // panel never lands on a hidden pane.
    return layout->paneRects.contains(WorkspacePane::map) ? WorkspacePane::map : WorkspacePane::vr;
  }
  if (maximizedPane) return *maximizedPane;
  switch (presentation) {
    case WorkspacePresentation::split:
      return dateTimePane;
    case WorkspacePresentation::vr:
      return WorkspacePane::vr;
    case WorkspacePresentation::map:
      break;
  }
  return WorkspacePane::map;
}

}  // namespace orvane::home
