#pragma once

#include <QPointF>
#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_profile_chart.h"
#include "weather/forecast/ui/cloud_profile_painter.h"

namespace orvane::weather {

// What the user has placed on one cloud-profile chart view; it survives new
// chart data. The painter refills `cellHits` at each paint.
struct CloudProfileChartState {
  std::optional<double> baseLineY{};
  std::optional<double> touchX{};
  std::optional<double> markerX{};
  bool draggingBase = false;
  std::optional<double> baseDragOffset{};  // base-line y minus finger y when the drag began
  std::optional<int> selectedCover{};
  std::optional<QPointF> selectedPoint{};
  bool zoomed = false;
  std::optional<double> sunbeamAngle{};  // degrees
  std::optional<base::DateTime> sunbeamTime{};
  std::vector<CloudCellHit> cellHits{};
};

// The cover of the first drawn cell holding the point (left and top
// inclusive, right and bottom exclusive); none over empty sky.
std::optional<int> hitTestCloudCell(const std::vector<CloudCellHit>& hits, QPointF point);

// Base line, marker and cover tooltip cleared; no drag.
void clearChartSelection(CloudProfileChartState& state);
void toggleChartZoom(CloudProfileChartState& state);

// The one-finger gesture of the full-screen chart. A touch in the band under
// the ground line moves the distance marker. Above it: away from a present
// base line (pad or more) nothing happens; without a line a drawn cell shows
// its cover; else the base-line drag begins.
void startChartGesture(CloudProfileChartState& state, const CloudProfileLayout& geometry, QPointF point);
// A move: the marker in the band; the base line while dragged (and on a
// sunrise or sunset profile the sunbeam of its distance with the time from
// `findTime`); otherwise the cover under the finger.
void updateChartGesture(CloudProfileChartState& state, const CloudProfileLayout& geometry,
                        const CloudProfileChartData& data, QPointF point,
                        const std::function<base::DateTime(double angle)>& findTime);
// Two or more fingers: zoomed when the scale is above 1.15, else not.
void scaleChartGesture(CloudProfileChartState& state, double scale);
// The end: the drag and the tooltip and sunbeam cleared, the base line and
// marker kept. Gives the sunbeam time that the planning time should take.
std::optional<base::DateTime> endChartGesture(CloudProfileChartState& state);

}  // namespace orvane::weather
