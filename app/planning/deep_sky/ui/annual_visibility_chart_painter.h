#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

#include "planning/deep_sky/core/night_axis_layout.h"
#include "planning/deep_sky/core/night_target_year.h"

class QPainter;

namespace orvane::planning {

// The hours a target can be seen in darkness on each night of a year: a
// stacked column per night, moonless minutes in blue under moonlit ones in the
// Moon's colour, on a scale of whole hours (at least 2) named by the hour
// label in the gutter left of the chart; dots under the new-moon nights, the
// month ticks and labels under the chart, and lines at the selected night,
// the planning night and tonight. Colours are the current palette's; it keeps
// only the inputs it was built with.
struct AnnualVisibilityChartPainter {
  const NightTargetYear& year;
  NightAxisLayout axis;
  double chartHeight = 0;  // the columns stand on y = chartHeight
  QStringList monthLabels;
  std::optional<int> planningNight;
  std::optional<int> tonight;
  std::optional<int> selectedNight;
  QFont labelFont;
  bool showHourLabel = true;  // false in the compact form
  QString hourSuffix;

  // The scale's whole hours: ceil of the largest night's total over 60, at least 2.
  int scaleHours() const;
  void paint(QPainter& painter, QSizeF size) const;
};

}  // namespace orvane::planning
