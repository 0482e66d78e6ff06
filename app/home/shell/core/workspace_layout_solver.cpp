/*
 * Turns a layout request into rectangles for the panes and the divider. The insets are taken off
 * the bounds, separating obstructions cut the rest into free regions, and the largest region
 * becomes the place for a single pane or a split. A single or maximized pane is settled first,
 * then a split around a lone separating obstruction, then a split with a divider; when none works,
 * the focused pane stands alone with a reason. No state is kept between calls: the earlier layout
 * arrives in the request.
 */
#include "home/shell/core/workspace_layout_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::home {

namespace {

using map::SurfaceRect;

// Left and top are taken first, and right and bottom are limited to what remains, so large insets
// empty the content without turning it inside out. For a width of 100 with left 70 and right 50,
// right becomes 30.
SurfaceRect contentRect(const WorkspaceLayoutRequest& request) {
  const SurfaceRect& bounds = request.bounds;
  const double left = clampedInset(request.insets.left, bounds.width());
  const double right = clampedInset(request.insets.right, bounds.width() - left);
  const double top = clampedInset(request.insets.top, bounds.height());
  const double bottom = clampedInset(request.insets.bottom, bounds.height() - top);
  return {bounds.left + left, bounds.top + top, bounds.right - right, bounds.bottom - bottom};
}

// The pieces of `region` outside `cut`: above, below, left and right of it.
void appendPiecesOutside(const SurfaceRect& region, const SurfaceRect& cut, std::vector<SurfaceRect>& out) {
  const SurfaceRect overlap = region.intersected(cut);
  if (overlap.isEmpty()) {
    out.push_back(region);
    return;
  }
  // The pieces above and below take the region's full width and the side pieces only the overlap's
  // height, so no two pieces overlap. A full-height cut from 480 to 520 in a region 1000 wide
  // leaves 0 to 480 and 520 to 1000.
  const SurfaceRect pieces[] = {{region.left, region.top, region.right, overlap.top},
                                {region.left, overlap.bottom, region.right, region.bottom},
                                {region.left, overlap.top, overlap.left, overlap.bottom},
                                {overlap.right, overlap.top, region.right, overlap.bottom}};
  for (const SurfaceRect& piece : pieces) {
    if (!piece.isEmpty()) out.push_back(piece);
  }
}

std::vector<SurfaceRect> freeRegionsOf(const SurfaceRect& content, const std::vector<WorkspaceObstruction>& obstructions) {
  std::vector<SurfaceRect> regions{content};
  for (const WorkspaceObstruction& obstruction : obstructions) {
    // An obstruction without area covers nothing and leaves the regions whole, though
    // separatingSplitOf may still split along it.
    if (!obstruction.separating || obstruction.rect.width() == 0 || obstruction.rect.height() == 0) continue;
    std::vector<SurfaceRect> next;
    for (const SurfaceRect& region : regions) appendPiecesOutside(region, obstruction.rect, next);
    regions = std::move(next);
  }
  return regions;
}

SurfaceRect largestRegion(const SurfaceRect& content, const std::vector<SurfaceRect>& regions) {
  // Obstructions can cover the whole content; the pane then gets the content itself.
  if (regions.empty()) return content;
  const SurfaceRect* best = &regions.front();
  for (const SurfaceRect& region : regions) {
    // On equal areas the earlier region stays, so of two equal halves beside an upright cut the
    // left one is chosen.
    if (region.width() * region.height() > best->width() * best->height()) best = &region;
  }
  return *best;
}

// `first` is the left or top side and `second` the right or bottom one; the solver decides later
// which pane goes where.
struct SeparatingSplit {
  WorkspaceAxis axis;
  SurfaceRect first;
  SurfaceRect second;
};

// The two regions on either side of the only separating obstruction, when
// there is exactly one and neither side is empty.
std::optional<SeparatingSplit> separatingSplitOf(const SurfaceRect& content,
                                                 const std::vector<WorkspaceObstruction>& obstructions) {
  const WorkspaceObstruction* only = nullptr;
  for (const WorkspaceObstruction& obstruction : obstructions) {
    if (!obstruction.separating) continue;
    // Two separating obstructions make more than one way to divide the content, so the solver goes
    // on with the largest free region instead.
    if (only != nullptr) return std::nullopt;
    only = &obstruction;
  }
  if (only == nullptr) return std::nullopt;
  const SurfaceRect& rect = only->rect;
  // An obstruction with area must touch the content. One without area has an empty intersection
  // even inside the content, so it is let through and judged by the sides it leaves.
  if (rect.intersected(content).isEmpty() && rect.width() > 0 && rect.height() > 0) return std::nullopt;

  WorkspaceAxis axis;
  // Height is tested first, so an obstruction reaching half the content both ways separates left
  // and right. In content of 1000 by 800, one 1000 wide and 40 high fails here and gives the
  // vertical axis.
  if (rect.height() >= content.height() / 2) {
    axis = WorkspaceAxis::horizontal;
  } else if (rect.width() >= content.width() / 2) {
    axis = WorkspaceAxis::vertical;
  } else {
    axis = rect.height() >= rect.width() ? WorkspaceAxis::horizontal : WorkspaceAxis::vertical;
  }

  SeparatingSplit split{axis, {}, {}};
  if (axis == WorkspaceAxis::horizontal) {
    const double x1 = std::clamp(rect.left, content.left, content.right);
    const double x2 = std::clamp(rect.right, content.left, content.right);
    split.first = {content.left, content.top, x1, content.bottom};
    split.second = {x2, content.top, content.right, content.bottom};
  } else {
    const double y1 = std::clamp(rect.top, content.top, content.bottom);
    const double y2 = std::clamp(rect.bottom, content.top, content.bottom);
    split.first = {content.left, content.top, content.right, y1};
    split.second = {content.left, y2, content.right, content.bottom};
  }
  // Clamping an obstruction at or beyond an edge leaves one side without extent, which is no
  // split.
  if (split.first.isEmpty() || split.second.isEmpty()) return std::nullopt;
  return split;
}

bool holdsPane(const SurfaceRect& region, const map::SurfaceSize& minimum) {
  return region.width() >= minimum.width && region.height() >= minimum.height;
}

double extentAlong(const SurfaceRect& rect, WorkspaceAxis axis) {
  return axis == WorkspaceAxis::horizontal ? rect.width() : rect.height();
}

// Whether two panes of minimum size and the divider fit along each axis. This is separate from the
// larger widths and heights at which an automatic split starts.
struct Fits {
  bool horizontal = false;
  bool vertical = false;
  bool along(WorkspaceAxis axis) const { return axis == WorkspaceAxis::horizontal ? horizontal : vertical; }
};

std::optional<WorkspaceAxis> automaticAxis(const WorkspaceLayoutRequest& request, const SurfaceRect& region,
                                           Fits fits) {
  const std::optional<WorkspaceAxis> previous =
      request.previousLayout ? request.previousLayout->axis : std::optional<WorkspaceAxis>();
  // The kept axis is returned without asking whether it fits; the solver checks that afterwards
  // and may turn to the other axis.
  if (request.keepPreviousAxis && previous) return previous;
  const double width = region.width();
  const double height = region.height();
  // With the default request values a side-by-side split starts at a width of 840 and holds down
  // to 792, so resizing around 840 does not make it come and go.
  const double hysteresis = request.axisHysteresis;
  // An existing split keeps its axis until the region shrinks by more than
  // the hysteresis below the threshold that starts one.
  if (previous == WorkspaceAxis::horizontal && fits.horizontal &&
      width >= request.sideBySideMinWidth - hysteresis) {
    return WorkspaceAxis::horizontal;
  }
  // This comes before any comparison of the two axes, so a stacked split stays stacked even when
  // the region has grown wide enough for side by side.
  if (previous == WorkspaceAxis::vertical && fits.vertical && height >= request.stackedMinHeight - hysteresis &&
      width >= request.stackedMinWidth - hysteresis) {
    return WorkspaceAxis::vertical;
  }
  const bool wantHorizontal = fits.horizontal && width >= request.sideBySideMinWidth;
  const bool wantVertical =
      fits.vertical && height >= request.stackedMinHeight && width >= request.stackedMinWidth;
  if (!wantHorizontal && !wantVertical) return std::nullopt;
  if (wantHorizontal != wantVertical) return wantHorizontal ? WorkspaceAxis::horizontal : WorkspaceAxis::vertical;
  const double aspect = width / height;
  if (previous && fits.along(*previous) && aspect >= 0.9 && aspect <= 1.1) return previous;
  // Both axes qualify here, so the longer side is divided; a square goes side by side.
  return width >= height ? WorkspaceAxis::horizontal : WorkspaceAxis::vertical;
}

// Completes a layout whose free regions and obstructions are already filled in. Axis, divider and
// map fraction stay unset, which marks a layout without a split.
WorkspaceLayout singlePaneLayout(const WorkspaceLayoutRequest& request, WorkspaceLayout layout, WorkspacePane pane,
                                 const SurfaceRect& content, const SurfaceRect& largest,
                                 WorkspaceFallbackReason reason) {
  SurfaceRect rect = largest;
  // The pane then runs across the obstructions, and freeRegions is replaced to agree with it,
  // while obstructionRects still lists them.
  if (request.singlePaneFillsContent) {
    rect = content;
    layout.freeRegions = {content};
  }
  layout.presentation = pane == WorkspacePane::map ? WorkspacePresentation::map : WorkspacePresentation::vr;
  layout.paneRects = {{pane, rect}};
  layout.fallbackReason = reason;
  return layout;
}

// A NaN would pass through the clamp and end up in the pane edges.
double normalizedFraction(double fraction) { return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.5; }

}  // namespace

// Limits an inset to the range from 0 to the extent: 50 in an extent of 30 gives 30. NaN and minus
// infinity count as no inset, and plus infinity takes the whole extent.
double clampedInset(double value, double extent) {
  if (std::isnan(value) || value == -std::numeric_limits<double>::infinity()) return 0;
  if (value == std::numeric_limits<double>::infinity()) {
    if (std::isnan(extent)) return extent;
    return extent > 0 ? extent : 0;
  }
  // A negative extent counts as 0, which keeps the clamp's bounds in order.
  return std::clamp(value, 0.0, extent > 0 ? extent : 0.0);
}

WorkspaceLayout solveWorkspaceLayout(const WorkspaceLayoutRequest& request) {
  const SurfaceRect content = contentRect(request);
  WorkspaceLayout layout;
  layout.requestedPresentation = request.presentation;
  layout.freeRegions = freeRegionsOf(content, request.obstructions);
  for (const WorkspaceObstruction& obstruction : request.obstructions) {
    if (!obstruction.separating) continue;
    const SurfaceRect clipped = obstruction.rect.intersected(content);
    if (!clipped.isEmpty()) layout.obstructionRects.push_back(clipped);
  }
  const SurfaceRect largest = largestRegion(content, layout.freeRegions);

  WorkspacePane single = request.focusedPane;
  // A maximized pane wins over the presentation asked for. With a split requested,
  // requestedPresentation still says split and the fallback reason is none, since nothing failed.
  if (request.maximizedPane) {
    single = *request.maximizedPane;
  } else if (request.presentation == WorkspacePresentation::map) {
    single = WorkspacePane::map;
  } else if (request.presentation == WorkspacePresentation::vr) {
    single = WorkspacePane::vr;
  }
  if (request.maximizedPane || request.presentation != WorkspacePresentation::split) {
    return singlePaneLayout(request, std::move(layout), single, content, largest, WorkspaceFallbackReason::none);
  }

  const std::optional<SeparatingSplit> separating = separatingSplitOf(content, request.obstructions);
  // A split around an obstruction ignores the arrangement, the stored fractions and the automatic
  // thresholds; only the minimum pane size can rule it out.
  if (separating && holdsPane(separating->first, request.minimumPaneSize) &&
      holdsPane(separating->second, request.minimumPaneSize)) {
    const bool mapFirst = request.paneOrder == WorkspacePaneOrder::mapFirst;
    const SurfaceRect& mapRect = mapFirst ? separating->first : separating->second;
    const SurfaceRect& vrRect = mapFirst ? separating->second : separating->first;
    const double total = extentAlong(mapRect, separating->axis) + extentAlong(vrRect, separating->axis);
    layout.presentation = WorkspacePresentation::split;
    layout.axis = separating->axis;
    layout.paneRects = {{WorkspacePane::map, mapRect}, {WorkspacePane::vr, vrRect}};
    // The obstruction's own width is not counted: sides of 600 and 400 give 0.6 whatever lies
    // between them. dividerRect stays unset in this kind of split.
    layout.mapFraction = total == 0 ? 0.5 : extentAlong(mapRect, separating->axis) / total;
    return layout;
  }

  const double divider = request.dividerThickness;
  const map::SurfaceSize& minimum = request.minimumPaneSize;
  // With a minimum of 360 by 300 and a divider of 8, side by side needs 728 by 300 and stacked
  // needs 360 by 608.
  const Fits fits{largest.width() >= 2 * minimum.width + divider && largest.height() >= minimum.height,
                  largest.height() >= 2 * minimum.height + divider && largest.width() >= minimum.width};

  std::optional<WorkspaceAxis> chosen;
  // A fixed arrangement skips the automatic thresholds and has only to fit. The automatic one may
  // choose no axis, and then the other axis is not tried either, even where two minimum panes
  // would fit.
  switch (request.arrangement) {
    case WorkspaceArrangement::sideBySide: chosen = WorkspaceAxis::horizontal; break;
    case WorkspaceArrangement::stacked: chosen = WorkspaceAxis::vertical; break;
    case WorkspaceArrangement::automatic: chosen = automaticAxis(request, largest, fits); break;
  }

  std::optional<WorkspaceAxis> axis;
  WorkspaceFallbackReason reason = WorkspaceFallbackReason::none;
  if (chosen && fits.along(*chosen)) {
    axis = chosen;
  } else if (chosen) {
    const WorkspaceAxis other =
        *chosen == WorkspaceAxis::horizontal ? WorkspaceAxis::vertical : WorkspaceAxis::horizontal;
    if (fits.along(other)) {
      axis = other;
      reason = WorkspaceFallbackReason::requestedAxisUnavailable;
    }
  }
  if (!axis) {
    // A separating obstruction that gets this far had a side too small for a pane, and the reason
    // tells that apart from a plain lack of space.
    return singlePaneLayout(request, std::move(layout), request.focusedPane, content, largest,
                            separating ? WorkspaceFallbackReason::separatingFeatureUnavailable
                                       : WorkspaceFallbackReason::splitUnavailable);
  }

  const bool horizontal = *axis == WorkspaceAxis::horizontal;
  const double extent = extentAlong(largest, *axis);
  const double fraction = normalizedFraction(horizontal ? request.horizontalMapFraction : request.verticalMapFraction);
  // The divider comes off first, so the fraction shares out only the panes' space. For an extent
  // of 1008, a divider of 8, a minimum of 360 and a fraction of 0.2, the map's 200 of 1000 is
  // raised to 360.
  const double available = extent - divider;
  const double minimumAlong = horizontal ? minimum.width : minimum.height;
  // The axis fits, so available >= 2 x minimumAlong and the bounds are ordered.
  const double mapExtent = std::clamp(fraction * available, minimumAlong, available - minimumAlong);
  const bool mapFirst = request.paneOrder == WorkspacePaneOrder::mapFirst;
  // mapExtent belongs to the map in either order; with vrFirst the first pane takes the rest, 640
  // in that example.
  const double firstExtent = mapFirst ? mapExtent : available - mapExtent;

  SurfaceRect first;
  SurfaceRect second;
  SurfaceRect dividerRect;
  if (horizontal) {
    const double x = largest.left + firstExtent;
    first = {largest.left, largest.top, x, largest.bottom};
    dividerRect = {x, largest.top, x + divider, largest.bottom};
    // The second pane ends at the region's own edge, so panes and divider fill the region without
    // a gap.
    second = {x + divider, largest.top, largest.right, largest.bottom};
  } else {
    const double y = largest.top + firstExtent;
    first = {largest.left, largest.top, largest.right, y};
    dividerRect = {largest.left, y, largest.right, y + divider};
    second = {largest.left, y + divider, largest.right, largest.bottom};
  }
  layout.presentation = WorkspacePresentation::split;
  layout.axis = axis;
  layout.paneRects = {{WorkspacePane::map, mapFirst ? first : second}, {WorkspacePane::vr, mapFirst ? second : first}};
  layout.dividerRect = dividerRect;
  // The share after the minimum sizes were applied, 0.36 in the example above, and not the 0.2
  // asked for.
  layout.mapFraction = mapExtent / available;
  layout.fallbackReason = reason;
  return layout;
}

}  // namespace orvane::home
