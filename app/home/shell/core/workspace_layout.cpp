/*
 * Answers questions about a solved layout. paneRects holds entries only for panes that are shown,
 * so a missing key means a hidden pane, not an error.
 */
#include "home/shell/core/workspace_layout.h"

namespace orvane::home {

bool isWorkspaceSplitReady(const WorkspaceLayout& layout) {
  return layout.presentation == WorkspacePresentation::split && layout.paneRects.contains(WorkspacePane::map) &&
         layout.paneRects.contains(WorkspacePane::vr);
}

std::optional<map::SurfaceRect> workspacePaneRect(const WorkspaceLayout& layout, WorkspacePane pane) {
  const auto found = layout.paneRects.find(pane);
  if (found == layout.paneRects.end()) return std::nullopt;
  return found->second;
}

}  // namespace orvane::home
