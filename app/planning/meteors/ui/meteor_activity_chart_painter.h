#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <memory>
#include <vector>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/meteors/core/meteor_chart_plot.h"
#include "planning/meteors/core/meteor_details_series.h"
#include "planning/meteors/core/meteor_shower.h"

class QPainter;
class QWidget;

namespace orvane::planning {

// The chart's fixed colours, shared with its legend.
QColor meteorRadiantColour();   // purple 0xFFBF5AF2
QColor meteorObservedColour();  // green 0xFF4CD964

// The activity chart of one shower over rangeStart..rangeEnd: the day-night
// strip, the rate grid, the modelled ZHR curve, the observed daily counts,
// the radiant's (purple) and the Moon's altitudes, the Moon's phase discs
// (full screen only), the peak and instant markers and the date axis.
struct MeteorActivityChartPainter {
  double baseFontSize = 14;
  MeteorShowerRecord shower;
  std::vector<ObservedDayCount> observed;
  base::DateTime rangeStart;
  base::DateTime rangeEnd;
  base::DateTime peak;
  base::DateTime instant;
  std::vector<AltitudeSample> moonAltitudes;
  std::vector<AltitudeSample> purpleAltitudes;
  double latitude = 0;
  double longitude = 0;
  std::shared_ptr<const common::AppLocalizations> messages;
  bool fullScreen = false;

  // Paints into an area of `size` in the colours of the theme above `themed`.
  void paint(QPainter& painter, QSizeF size, const QWidget* themed) const;
  // Whether a chart drawn by `old` needs painting again: the base font size,
  // the range, the peak, the instant, the number of counts, the shower's
  // code, either altitude series or the full-screen flag differ (the place
  // and the messages are not compared).
  bool shouldRepaint(const MeteorActivityChartPainter& old) const;
};

// One altitude series through the plot, clipped to it: width 1.6, round
// joins, `colour` at 90 % opacity; nothing for an empty series.
void paintAltitudeSeries(QPainter& painter, const MeteorChartPlot& plot, const std::vector<AltitudeSample>& series,
                         const QColor& colour);

// One Moon-phase disc: dark (0xFF2A2A30), lit in `lit` when the fraction
// exceeds 0.005, the shadow shape over it when below 0.995, then outlined
// (width 0.8).
void paintMoonPhaseDisc(QPainter& painter, QPointF centre, double radius, double fraction, bool waxing,
                        const QColor& lit, const QColor& outline);

}  // namespace orvane::planning
