#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The index of the row time nearest to `shown`; none without rows, before the
// first row, or after the last row plus (step - 1 minute). Ties keep the
// earlier row. The times are in table order.
std::optional<std::size_t> nearestRowIndex(const std::vector<base::DateTime>& rowTimes, const base::DateTime& shown,
                                           base::Duration step);

// The columns of the forecast table across `width` px: an odd count (width /
// 38 rounded down, at least 3, an even count lowered by one), each at most
// 38 px wide, centred with a margin on each side.
struct ForecastTableColumns {
  int count = 3;
  double cellWidth = 38;
  double margin = 0;

  friend bool operator==(const ForecastTableColumns&, const ForecastTableColumns&) = default;
};
ForecastTableColumns forecastTableColumns(double width);

// Where the shown time stands among the rows: the row it lies at or after
// (an index that may lie outside the rows, counted on in whole steps past
// either end) and the share of a step it lies past that row, 0 <= fraction < 1.
struct ShownColumn {
  std::int64_t rowIndex = 0;
  double fraction = 0;

  friend bool operator==(const ShownColumn&, const ShownColumn&) = default;
};
// None without rows.
std::optional<ShownColumn> shownColumn(const std::vector<base::DateTime>& rowTimes, const base::DateTime& shown,
                                       base::Duration step);

// Where the current time stands in whole steps from the first hour: the
// column it falls in and how far past that column's start (0..0.999999).
struct TimelinePosition {
  std::int64_t index = 0;
  double fraction = 0;

  friend bool operator==(const TimelinePosition&, const TimelinePosition&) = default;
};
// x = whole milliseconds from the first hour's localTime to `currentTime`
// over the whole milliseconds of `step`; index floor(x), fraction the rest.
// No hours (or a step under a millisecond) gives index 0, fraction 0.
TimelinePosition timelinePosition(const std::vector<ForecastHour>& hours, const base::DateTime& currentTime,
                                  base::Duration step);

// The planning time during a drag: the anchor moved by round(-distance /
// cellWidth × step) milliseconds, so that dragging left (negative distance)
// moves the time forward.
base::DateTime draggedPlanningTime(const base::DateTime& anchor, double distance, double cellWidth,
                                   base::Duration step);

// Whether a release at `velocity` px/s flings the table: |velocity| above 120.
bool releaseFlings(double velocity);

// The fling's move of the planning time for one frame from progress t0 to t
// (0..1 over 900 ms): round(-(velocity × (1 - t)² × (t - t0) × 0.9) /
// cellWidth × step) milliseconds.
base::Duration flingFrameShift(double velocity, double t, double t0, double cellWidth, base::Duration step);

}  // namespace orvane::weather
