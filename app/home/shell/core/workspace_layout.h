#pragma once

#include <map>
#include <optional>
#include <vector>

#include "map/surface/core/surface_rect.h"

namespace orvane::home {

// What the home workspace shows: the map alone, the viewfinder alone, or both.
enum class WorkspacePresentation { map, vr, split };
// How a split is laid out. `automatic` chooses by the space available (the
// stored name is "auto").
enum class WorkspaceArrangement { automatic, sideBySide, stacked };
// horizontal: panes side by side, divider upright; vertical: panes stacked.
enum class WorkspaceAxis { horizontal, vertical };
enum class WorkspacePane { map, vr };
// The first pane is the left one along the horizontal axis, the top one along
// the vertical axis.
enum class WorkspacePaneOrder { mapFirst, vrFirst };
// Why a split that was asked for is not laid out as asked.
enum class WorkspaceFallbackReason { none, requestedAxisUnavailable, separatingFeatureUnavailable, splitUnavailable };

// One part of the window that content must not cover. Only separating ones
// (hinges, divisions between screens) take part in the layout.
struct WorkspaceObstruction {
  map::SurfaceRect rect{};
  bool separating = false;
};

// The geometry of the workspace: which presentation is in effect and where
// each pane and the divider go, in logical pixels of the view.
struct WorkspaceLayout {
  WorkspacePresentation requestedPresentation = WorkspacePresentation::map;
  WorkspacePresentation presentation = WorkspacePresentation::map;
  std::optional<WorkspaceAxis> axis{};  // none for a single pane
  std::map<WorkspacePane, map::SurfaceRect> paneRects{};
  std::vector<map::SurfaceRect> freeRegions{};       // content not covered by separating obstructions
  std::vector<map::SurfaceRect> obstructionRects{};  // separating obstructions clipped to the content
  std::optional<map::SurfaceRect> dividerRect{};
  std::optional<double> mapFraction{};  // the map's share of the split applied
  WorkspaceFallbackReason fallbackReason = WorkspaceFallbackReason::none;

  friend bool operator==(const WorkspaceLayout&, const WorkspaceLayout&) = default;
};

// Everything the solver needs to lay the workspace out.
struct WorkspaceLayoutRequest {
  map::SurfaceRect bounds{};  // the whole view: origin 0,0 and its size
  WorkspacePresentation presentation = WorkspacePresentation::map;
  WorkspaceArrangement arrangement = WorkspaceArrangement::automatic;
  WorkspacePaneOrder paneOrder = WorkspacePaneOrder::mapFirst;
  double horizontalMapFraction = 0.5;
  double verticalMapFraction = 0.5;
  WorkspacePane focusedPane = WorkspacePane::map;  // shown when a split is impossible
  std::optional<WorkspacePane> maximizedPane{};      // when set, only this pane is shown
  map::SurfaceInsets insets{};                       // kept free of panes
  std::vector<WorkspaceObstruction> obstructions{};
  double dividerThickness = 0;
  map::SurfaceSize minimumPaneSize{};
  double sideBySideMinWidth = 840;
  double stackedMinHeight = 760;
  double stackedMinWidth = 600;
  double axisHysteresis = 48;
  std::optional<WorkspaceLayout> previousLayout{};  // only its axis is read
  bool keepPreviousAxis = false;
  bool singlePaneFillsContent = false;
};

// True when the presentation in effect is a split with both panes placed.
bool isWorkspaceSplitReady(const WorkspaceLayout& layout);

// The pane's rectangle in the layout, or none when the pane is not shown.
std::optional<map::SurfaceRect> workspacePaneRect(const WorkspaceLayout& layout, WorkspacePane pane);

}  // namespace orvane::home
