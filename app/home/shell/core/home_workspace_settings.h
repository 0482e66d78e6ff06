#pragma once

#include <optional>
#include <string_view>

#include "home/shell/core/workspace_layout.h"

namespace orvane::home {

// The user's workspace settings as the home workspace keeps them.
struct HomeWorkspaceSettings {
  WorkspacePresentation presentation = WorkspacePresentation::map;
  WorkspaceArrangement arrangement = WorkspaceArrangement::automatic;
  WorkspacePaneOrder paneOrder = WorkspacePaneOrder::mapFirst;
  double horizontalMapFraction = 0.5;
  double verticalMapFraction = 0.5;
  WorkspacePane focusedPane = WorkspacePane::map;
  WorkspacePane dateTimePane = WorkspacePane::map;  // the pane that shows the date-time panel
  std::optional<WorkspacePane> maximizedPane{};       // not stored
  std::optional<WorkspaceLayout> lastLayout{};        // not stored
};

// 0.5 for a missing, infinite or not-a-number fraction, else the fraction
// clamped to [0, 1].
double normalizeMapFraction(std::optional<double> fraction);

// The stored names of the workspace values ("map", "vr", "split"; "auto",
// "sideBySide", "stacked"; "mapFirst", "vrFirst"), and back: none for a name
// that is not one of them.
std::string_view workspacePresentationName(WorkspacePresentation presentation);
std::string_view workspaceArrangementName(WorkspaceArrangement arrangement);
std::string_view workspacePaneOrderName(WorkspacePaneOrder order);
std::string_view workspacePaneName(WorkspacePane pane);
std::optional<WorkspacePresentation> workspacePresentationNamed(std::string_view name);
std::optional<WorkspaceArrangement> workspaceArrangementNamed(std::string_view name);
std::optional<WorkspacePaneOrder> workspacePaneOrderNamed(std::string_view name);
std::optional<WorkspacePane> workspacePaneNamed(std::string_view name);

}  // namespace orvane::home
