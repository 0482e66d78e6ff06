/*
 * Turns the start, moves and end of a one-finger gesture, and the scale of a pinch, into changes
 * of a chart state that the caller owns. Start decides through draggingBase whether later moves
 * drag the base line or look up a cover, so it has to run before the moves. End copies the sunbeam
 * time out before clearing it. Hit tests read the cell rectangles held in the state, so they are
 * only as fresh as the paint that filled them.
 */
#include "weather/cloud_profile/ui/cloud_profile_chart_state.h"

#include <cmath>

#include "weather/cloud_profile/core/cloud_profile_layout.h"

namespace orvane::weather {
namespace {

bool inBottomBand(const CloudProfileLayout& g, QPointF p) { return p.y() >= g.groundY(); }

}  // namespace

std::optional<int> hitTestCloudCell(const std::vector<CloudCellHit>& hits, QPointF p) {
  for (const CloudCellHit& hit : hits) {
    const QRectF& r = hit.rect;
    // The half-open test gives a shared edge to one cell: with cells meeting at x = 40, a point at
    // 40 belongs to the right one.
    if (p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom()) return hit.cover;
  }
  return std::nullopt;
}

// The zoom, the sunbeam values and cellHits are left as they are.
void clearChartSelection(CloudProfileChartState& state) {
  state.baseLineY.reset();
  state.touchX.reset();
  state.markerX.reset();
  state.selectedCover.reset();
  state.selectedPoint.reset();
  state.draggingBase = false;
}

void toggleChartZoom(CloudProfileChartState& state) { state.zoomed = !state.zoomed; }

void startChartGesture(CloudProfileChartState& state, const CloudProfileLayout& g, QPointF p) {
  if (inBottomBand(g, p)) {
    state.markerX = p.x();
    return;
  }
  // With a pad of 20 and the line at y 200, a touch at 219 takes the line and one at 220 does
  // nothing.
  if (state.baseLineY && std::abs(p.y() - *state.baseLineY) >= g.pad) return;
  if (!state.baseLineY) {
    state.selectedCover = hitTestCloudCell(state.cellHits, p);
    if (state.selectedCover) return;
  }
  state.draggingBase = true;
  state.baseDragOffset = state.baseLineY ? *state.baseLineY - p.y() : 0.0;
  state.baseLineY = p.y();
  state.touchX = p.x();
}

void updateChartGesture(CloudProfileChartState& state, const CloudProfileLayout& g, const CloudProfileChartData& data,
                        QPointF p, const std::function<base::DateTime(double angle)>& findTime) {
  if (inBottomBand(g, p)) {
    state.markerX = p.x();
    return;
  }
  if (!state.draggingBase) {
    state.selectedCover = hitTestCloudCell(state.cellHits, p);
    state.selectedPoint = p;
    return;
  }
  state.touchX = p.x();
  state.baseLineY = p.y() + state.baseDragOffset.value_or(0);
  // Time subjects keep their own Sun and the planning time.
  if (data.subject) return;
  state.sunbeamAngle = sunbeamAngleAt(g.xToDistance(*state.touchX));
  if (findTime) state.sunbeamTime = findTime(*state.sunbeamAngle);
}

void scaleChartGesture(CloudProfileChartState& state, double scale) { state.zoomed = scale > 1.15; }

std::optional<base::DateTime> endChartGesture(CloudProfileChartState& state) {
  const std::optional<base::DateTime> time = state.sunbeamTime;
  state.draggingBase = false;
  state.selectedCover.reset();
  state.selectedPoint.reset();
  state.sunbeamAngle.reset();
  state.sunbeamTime.reset();
  return time;
}

}  // namespace orvane::weather
