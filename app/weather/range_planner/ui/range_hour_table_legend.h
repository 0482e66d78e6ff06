#pragma once

#include <QColor>
#include <QWidget>
#include <string>
#include <vector>

namespace orvane::weather {

// One entry of the hour tables' legend: an icon, or a colour swatch (a thin
// line for the freezing level), and its text.
struct RangeLegendEntry {
  std::string label;
  std::string icon;  // a Material icon name; empty for a swatch
  QColor colour;
  bool thin = false;
};

// The legend entries of the hour tables: temperature and wind always; the
// humid air, rain, showers, snow, freezing level and cloud base in the
// overhead view; the precipitation probability in the cover view.
std::vector<RangeLegendEntry> rangeHourTableLegend(const QWidget* context, bool overhead);

// The legend laid out in wrapping rows, 14 px between entries and 4 between rows.
QWidget* buildRangeHourTableLegend(bool overhead, QWidget* parent);

}  // namespace orvane::weather
