#pragma once

#include <QColor>
#include <QRectF>
#include <vector>

#include "planning/exposure/core/light_meter_reading_log.h"

class QPainter;

namespace orvane::planning {

// The light meter's history chart: the EV100 of the logged readings with the
// Sun and Moon altitudes at each reading and the horizon, over an x scale of
// `capacity` reading slots. Draws in its own box (origin top left).
class LightMeterHistoryPainter {
 public:
  LightMeterHistoryPainter(const std::vector<LightMeterReading>& readings, int capacity, int revision)
      : readings_(readings), capacity_(capacity), revision_(revision) {}

  void paint(QPainter& painter, QSizeF size) const;
  // Only a new reading or a new scale repaints; the list is not compared.
  bool shouldRepaint(const LightMeterHistoryPainter& previous) const {
    return previous.revision_ != revision_ || previous.capacity_ != capacity_;
  }

 private:
  const std::vector<LightMeterReading>& readings_;
  int capacity_;
  int revision_;
};

// One trace over the plot rectangle: reading j at x = left + width·j / (capacity − 1)
// (every point at the left for a capacity of 1 or less), the value on the
// lo..hi scale, joined into one open path with round caps and joins.
void drawHistoryTrace(QPainter& painter, const QRectF& plot, const std::vector<double>& values, int capacity,
                      const QColor& colour, double lo, double hi, double strokeWidth = 1.5);

// The scales: EV from the readings (at least 0.5 EV around the middle) and
// altitude with the horizon always inside.
struct HistoryScales {
  double evLo = 0, evHi = 0;
  double altitudeLo = 0, altitudeHi = 0;
};
HistoryScales historyScales(const std::vector<LightMeterReading>& readings);

}  // namespace orvane::planning
