#pragma once

#include <QColor>
#include <QSizeF>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_chart_readout.h"
#include "weather/tides/core/tide_chart_window.h"
#include "weather/tides/core/tide_data.h"

class QPainter;

namespace orvane::weather {

// The water-height curve of the tide cards over a time span, with its filled
// area, the zero and datum lines, the three-value scale, the high and low
// waters with their times, a dotted line at now, the cursor's line and dot
// and the day-night strip under the time axis.
class HeightProfilePainter {
 public:
  double fontBase = 14;  // labels at 0.6 of it
  // Time-ordered heights (metres); shared so that a rebuild with the same
  // list is recognised.
  std::shared_ptr<const std::vector<TidePoint>> samples = std::make_shared<const std::vector<TidePoint>>();
  std::vector<TideExtreme> events;
  base::DateTime start;
  base::DateTime end;
  base::DateTime now;
  base::DateTime cursor;
  bool usUnits = false;  // the scale reads feet
  QColor accentColour, borderColour, dimColour, textColour;
  double latitude = 0;  // the day-night strip's place
  double longitude = 0;
  std::function<std::string(const base::DateTime&)> timeFormatter;
  std::vector<TideDatumLine> datums;

  // Paints on a width × height canvas: the plot from x 30 to width − 8 and
  // from y 8 to height − 18. Nothing with fewer than 2 samples or no plot.
  void paintHeightProfile(QPainter& painter, QSizeF size) const;

  // A new frame is needed when the font size, the sample list (by identity),
  // the cursor, the span, the place or the unit differ. The events, now, the
  // colours, the formatter and the datums never repaint by themselves.
  bool shouldRepaint(const HeightProfilePainter& previous) const;
};

// A value of the height scale: metres, or feet (× 3.28084) under US units,
// with one decimal.
std::string heightProfileScaleText(double metres, bool usUnits);

}  // namespace orvane::weather
