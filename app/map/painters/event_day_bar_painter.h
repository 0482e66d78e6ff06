#pragma once

#include <QColor>
#include <QGradientStops>
#include <QSizeF>
#include <optional>

#include "map/painters/core/event_day_bar_layout.h"

class QPainter;

namespace orvane::map {

// The day bar of an ephemeris event row, 12 px high: the day's light as a
// gradient and, under it, the event's time window as a strip.
struct EventDayBarPainter {
  QGradientStops gradient;  // left to right over the bar (0 its start, 1 its end)
  std::optional<DayFractionWindow> window{};
  bool dim = false;     // no event of this kind that day: the bar is dimmed
  QColor windowColour;  // accent for the selected kind's row, else text at opacity 0.8

  // Paints on a canvas of `size`; the dimming uses the current palette's surface.
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const EventDayBarPainter& old) const { return !(*this == old); }
  bool operator==(const EventDayBarPainter&) const = default;
};

}  // namespace orvane::map
