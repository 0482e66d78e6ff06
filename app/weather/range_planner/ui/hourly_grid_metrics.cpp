/*
 * Turns two fonts, the label texts and the available width into the sizes of an hour grid. The
 * label column is settled first, because the hour columns share what it leaves, and whether it hit
 * its cap decides the height of the header and percent rows.
 */
#include "weather/range_planner/ui/hourly_grid_metrics.h"

#include <QFontMetricsF>
#include <algorithm>

#include "common/format/length_formatters.h"
#include "common/settings/display_settings.h"
#include "weather/forecast/core/range_hour_scale.h"
#include "weather/forecast/weather_table_cells.h"

namespace orvane::weather {

HourlyGridMetrics computeHourlyGridMetrics(const QFont& labelStyle, const QFont& valueStyle,
                                           const std::vector<QString>& measured,
                                           const std::vector<QString>& hourLabels, double width) {
  const QFontMetricsF label(labelStyle);
  const QFontMetricsF value(valueStyle);
  const double a = label.height();
  const double d = value.height();

  std::vector<QString> texts = measured;
  const bool us = common::usesImperialUnits();
  for (const double tick : axisHeights(us)) texts.push_back(QString::fromStdString(formatHeightTick(tick, us)));
  texts.push_back(QString::fromStdString(common::temperatureUnitLabel()));
  texts.push_back(QString::fromStdString(std::string(windUnitLabel(common::DisplaySettings::instance().windSpeedUnit()))));
  texts.push_back(QString::fromStdString(common::heightUnitLabel()));
  double labelWidth = 1.4 * a;
  for (const QString& text : texts) labelWidth = std::max(labelWidth, label.horizontalAdvance(text));
  // At width 400 the cap is 112: a 130 px label is cut to 112 and counts as clipped, which raises
  // the group header from 1.6 to 2.6 label heights.
  const double cap = 0.28 * width;
  const bool clipped = labelWidth > cap;
  labelWidth = std::min(labelWidth, cap);

  double column = value.horizontalAdvance(QStringLiteral("-88°")) + 12;
  for (const QString& hour : hourLabels) column = std::max(column, label.horizontalAdvance(hour) + 10);
  column = std::max(column, 40.0);
  // An empty hour list counts as one column, which avoids a division by zero below.
  const double count = hourLabels.size() >= 2 ? static_cast<double>(hourLabels.size()) : 1.0;
  // With width 400 and a label width of 92, five hours share 300 px at 60 each. For 24 hours the
  // share is only 12.5, so the measured width stands and the grid grows wider than the given
  // width.
  column = std::max(column, (width - (labelWidth + 8)) / count);

  return {.labelStyle = labelStyle,
          .valueStyle = valueStyle,
          .textScaler = 1,
          .hourRowHeight = 1.7 * a,
          .groupHeaderHeight = (clipped ? 2.6 : 1.6) * a,
          .iconRowHeight = 1.9 * d,
          .temperatureRowHeight = d + a + 10,
          .windRowHeight = d + a + 10,
          .percentRowHeight = std::max(1.75 * d, clipped ? 2 * a + 6 : 0.0),
          .cloudBaseRowHeight = 1.9 * a,
          .columnWidth = column,
          .labelColumnWidth = labelWidth + 8};
}

}  // namespace orvane::weather
