#pragma once

#include <QColor>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/duration.h"
#include "home/date_time/strip/core/strip_label_ticks.h"
#include "home/date_time/strip/core/strip_window.h"
#include "home/date_time/strip/ui/strip_day_source.h"

class QPainter;

namespace orvane::home {

// The time strip of the time-of-day modes: a capsule coloured like the sky
// along a linear time axis centred on the selected time, the Moon-up bar
// above it, the Milky-Way bar (astronomical night with the core up) below it,
// ticks at sunrise, sunset and astronomical dawn and dusk, a longer tick at
// now, fading time labels and two triangles at the selected time. Values
// come from the per-day timelines of the day source; a day not ready yet adds
// nothing. Built anew with every build of the strip; only paints.
struct TimeOfDayStripPainter {
  base::DateTime centreTime;  // display-zone wall clock, to the microsecond
  base::Duration window;      // the whole strip width
  StripTickPlan tickPlan;     // the labels of the slider mode
  StripDaySource days;
  std::int64_t dataRevision = 0;
  double labelRowHeight = 20;
  std::string localeName;
  bool uses24HourClock = true;
  std::optional<std::string> followedTargetKey;  // only decides repainting
  double bodyFontSize = 14;
  // The Sun's current apparent altitude (degrees): the band's colour at an
  // end whose day is not ready.
  double currentSunAltitude = 0;
  // Now as a display-zone wall clock.
  base::DateTime now;
  // The sky colour of a geometric solar altitude (degrees).
  std::function<QColor(double sunAltitude)> skyColour;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const TimeOfDayStripPainter& previous) const;

  StripWindow stripWindow() const { return StripWindow::around(centreTime, window); }
  double stripTimeToX(const base::DateTime& t, double width) const { return stripWindow().xOf(t, width); }
  // Degrees at a wall-clock time from the day's 10-minute samples, or none.
  std::optional<double> sampledSunAltitude(const base::DateTime& t) const;
  std::optional<double> sampledMoonAltitude(const base::DateTime& t) const;
  std::optional<double> sampledCoreAltitude(const base::DateTime& t) const;
  // The Sun's sampled altitude without refraction.
  std::optional<double> geometricSunAltitude(const base::DateTime& t) const;
};

// Sky colours of the band: its stops (0..1) with their colours, sorted.
struct SkyBandStop {
  double stop = 0;
  QColor colour;
};
std::vector<SkyBandStop> skyBandStops(const TimeOfDayStripPainter& painter, double width);

}  // namespace orvane::home
