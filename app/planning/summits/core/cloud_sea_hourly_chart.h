#pragma once

#include <optional>

namespace orvane::planning {

// The geometry of a cloud-sea summit card's 24-hour strip, `width` pixels
// wide: one bar per forecast hour standing on y = 28, the daylight strip from
// y = 36 to 44 and the hour axis below it.

// A bar's width: max(width / 24 − 3, 3).
double cloudSeaBarWidth(double width);

// A bar's corner radius: min(bar width / 2, 3).
double cloudSeaBarRadius(double width);

// A bar's height for a score: 5 px at 0 to 28 px at 1.
double cloudSeaBarHeight(double score);

// The left edge of the bar of an entry at hour:minute: centred on its time of
// day, kept within 1 .. width − bar width − 1; none on a chart too narrow to
// hold a bar there (under bar width + 2).
std::optional<double> cloudSeaBarLeft(double hour, double minute, double width);

// The left edge of the axis label of hour 0, 6, 12, 18 or 24, `labelWidth`
// wide: centred on the hour's tick, kept within 0 .. width − labelWidth; none
// when the label is wider than the chart.
std::optional<double> cloudSeaAxisLabelLeft(int hour, double labelWidth, double width);

}  // namespace orvane::planning
