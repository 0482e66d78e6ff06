#pragma once

#include <QWidget>
#include <vector>

#include "base/date_time.h"
#include "map/legend/legend_row.h"
#include "map/legend/map_legend_state.h"

namespace orvane::map {

// While the rainbow or the moonbow overlay is on: the row "rainbow-windows"
// or "moonbow-windows" with the planning day's windows as a time row, a
// close button and, as its label, the windows as text. The windows are
// computed again only when the day's samples, date or place changed.
void bowLegendRows(std::vector<LegendRow>& rows, const QWidget* context, MapLegendState& state);

// Reads the date-time's fields as the display zone's wall clock and makes
// that the planning time.
void setPlanningTimeFromLegend(const base::DateTime& wallClock);

// The moonbow windows of the timeline's day and place whose Moon is at
// least half lit at their middle.
std::vector<BowWindow> brightMoonbowWindows(const std::vector<double>& samples, const base::DateTime& date,
                                            double latitude, double longitude);

}  // namespace orvane::map
