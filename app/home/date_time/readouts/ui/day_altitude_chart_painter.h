#pragma once

#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <optional>

#include "astronomy/sky/sky_body_computation.h"
#include "base/date_time.h"
#include "base/duration.h"
#include "home/date_time/day_events/followed_sky_target.h"
#include "home/date_time/strip/ui/strip_day_source.h"

class QPainter;

namespace orvane::home {

// The altitudes of the Sun, the Moon, the galactic core and the followed
// target over the time strip's window: a grid from +90 to -90 degrees with a
// stronger horizon, one curve per body (solid above the horizon, dashed
// below), a line at the selected time and a labelled marker per body at its
// current altitude. Fades in with `fade`. Built anew with every build; only paints.
struct DayAltitudeChartPainter {
  base::DateTime centreTime;  // display-zone wall clock
  base::Duration window;
  StripDaySource days;
  std::int64_t dataRevision = 0;
  double fade = 1;
  double bodyFontSize = 14;
  std::optional<FollowedSkyTarget> followedTarget;
  // The current positions of the planning time (apparent altitudes).
  astro::sky::SkyBodyNumbers positions;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const DayAltitudeChartPainter& previous) const;
};

// Opacity of a marker for its altitude: 1 on or above the horizon (or
// undefined), else 0.45.
double markerOpacity(double altitude);
// Opacity of the core marker: clamp(Sun altitude / -18, 0, 1).
double coreMarkerOpacity(double sunAltitude);

}  // namespace orvane::home
