#pragma once

#include <QPainter>
#include <QRectF>

#include "planning/sky_events/calendar/calendar_data_source.h"

namespace orvane::planning {

// The day records of the Moon and night sources as the grid's cells read
// them; each source derives its own record from these.

// A night: minutes of moonless astronomical darkness, and minutes of dark sky
// (Moon down or at most 2.5 % lit) with the Milky-Way core above the horizon,
// both counted in steps of 10 minutes.
struct NightCalendarDayData : CalendarDayData {
  double moonlessDarkMinutes = 0;
  double darkCoreUpMinutes = 0;
};

// A day of the Moon: draws its Moon-phase picture.
struct MoonCalendarDayData : CalendarDayData {
  virtual void paintPhasePicture(QPainter& painter, const QRectF& box) const = 0;
};

}  // namespace orvane::planning
