#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace orvane::weather {

// The measured layout of one hour grid of the range planner, logical pixels.
struct HourlyGridMetrics {
  QFont labelStyle;  // 10.5 px, drawn in dim text
  QFont valueStyle;  // 13 px bold, drawn in the text colour
  double textScaler = 1;
  double hourRowHeight = 0;
  double groupHeaderHeight = 0;
  double iconRowHeight = 0;
  double temperatureRowHeight = 0;
  double windRowHeight = 0;
  double percentRowHeight = 0;
  double cloudBaseRowHeight = 0;
  double columnWidth = 0;
  double labelColumnWidth = 0;
};

// The grid's metrics for `width`: the label column fits the widest of the
// page's row labels (`measured`), the height scale's tick labels and the
// temperature, wind and height unit labels, capped at 28 % of the width
// (taller rows then leave room for labels on two lines); an hour column fits
// "-88°" and each hour label, at least 40 px, and a short window spreads its
// columns over the free width.
HourlyGridMetrics computeHourlyGridMetrics(const QFont& labelStyle, const QFont& valueStyle,
                                           const std::vector<QString>& measured,
                                           const std::vector<QString>& hourLabels, double width);

}  // namespace orvane::weather
