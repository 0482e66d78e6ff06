#pragma once

#include <QImage>
#include <QSizeF>
#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "home/date_time/strip/core/calendar_cells.h"
#include "home/date_time/strip/ui/strip_day_source.h"

class QPainter;

namespace orvane::home {

// The time strip of the calendar modes: one cell per day, month or year, the
// selected one in the middle in a highlight, shifted by the drag's fractional
// cell offset. In the day unit each cell also shows the Moon's phase that day
// (a shaded Moon picture, or a plain disc until the phase is known) and a dot
// when a principal phase falls on it. Built anew with every build; only paints.
struct CalendarStripPainter {
  base::DateTime centreDate;  // display-zone wall clock
  CalendarUnit unit = CalendarUnit::day;
  double cellOffset = 0;      // cells, -0.5..0.5
  StripDaySource days;
  std::int64_t dataRevision = 0;
  double cellWidth = 40;
  std::string localeName;
  double bodyFontSize = 14;
  // The Moon picture of the day marks; none while it is not loaded.
  const QImage* moonSymbol = nullptr;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const CalendarStripPainter& previous) const;

  base::DateTime cellDate(std::int64_t j) const { return calendarCellDate(centreDate, unit, j); }
  // The height of the highlight for a strip `height` px tall.
  double highlightHeight(double height) const;
};

}  // namespace orvane::home
