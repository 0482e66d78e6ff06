/*
 * Converts between positions in a flux plot picture and what its axes show: solar longitude
 * across, flux and ZHR by height. The conversions share the rectangle from fluxPlotArea, so a
 * crosshair placed by longitude reads back the same longitude within the window.
 * SolarLongitudeDates separately turns a longitude into a date.
 */
#include "planning/meteors/core/flux_plot_geometry.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/season_search.h"
#include "base/duration.h"
#include "base/number_text.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

PlotArea fluxPlotArea(const FluxPlotFrame& frame) {
  if (frame.calibration) {
    const FluxPlotCalibration& c = *frame.calibration;
    return {c.left, c.top, c.right, c.bottom};
  }
  return frame.showFull ? PlotArea{0.051, 0.035, 0.947, 0.445} : PlotArea{0.048, 0.07, 0.949, 0.884};
}

double fluxPlotLongitudeAt(const FluxPlotFrame& frame, double fraction) {
  const PlotArea area = fluxPlotArea(frame);
  const double width = area.right - area.left;
  // An area without width yields the window's start instead of a division by zero.
  const double t = width == 0 ? 0.0 : std::clamp((fraction - area.left) / width, 0.0, 1.0);
  return frame.window.start + (frame.window.end - frame.window.start) * t;
}

PlotFraction initialCrosshair(const FluxPlotFrame& frame, double solarLongitude) {
  const PlotArea area = fluxPlotArea(frame);
  const double span = frame.window.end - frame.window.start;
  const double t = span == 0 ? 0.0 : std::clamp((solarLongitude - frame.window.start) / span, 0.0, 1.0);
  return {area.left + (area.right - area.left) * t, (area.top + area.bottom) / 2};
}

FluxReading readFluxAt(const FluxPlotFrame& frame, double fractionY) {
  FluxReading reading;
  if (!frame.calibration) return reading;
  const PlotArea area = fluxPlotArea(frame);
  const double height = area.bottom - area.top;
  if (height <= 0 || fractionY < area.top - 0.002 || fractionY > area.bottom + 0.002) return reading;
  // A height within the slack outside the area takes the edge's value: with the top at 0.07, 0.069
  // reads as 0.07.
  const double t = std::clamp((fractionY - area.top) / height, 0.0, 1.0);
  const FluxPlotCalibration& c = *frame.calibration;
  if (c.leftAxisTop && c.leftAxisBottom) reading.flux = *c.leftAxisTop + (*c.leftAxisBottom - *c.leftAxisTop) * t;
  if (c.rightAxisTop && c.rightAxisBottom) reading.zhr = *c.rightAxisTop + (*c.rightAxisBottom - *c.rightAxisTop) * t;
  return reading;
}

std::string formatFlux(double value) {
  const double v = std::max(0.0, value);
  if (v >= 10) return base::fixedTextTiesAway(v, 1);
  if (v >= 1) return base::fixedTextTiesAway(v, 2);
  return base::fixedTextTiesAway(v, 3);
}

const base::DateTime& SolarLongitudeDates::degree(int k) {
  const auto found = dates_.find(k);
  if (found != dates_.end()) return found->second;
  // The second modulo brings negative degrees into range: −1 becomes 359, and 360 becomes 0. The
  // cache key stays unwrapped.
  const int wrapped = ((k % 360) + 360) % 360;
  const base::ZonedDateTime arrival = astro::sunLongitudeDate(year_, wrapped);
  return dates_.emplace(k, base::DateTime::fromMicrosecondsSinceEpoch(arrival.microsecondsSinceEpoch(), false))
      .first->second;
}

base::DateTime SolarLongitudeDates::dateAt(double solarLongitude) {
  const int k = static_cast<int>(std::floor(solarLongitude));
  const base::DateTime from = degree(k);
  const base::DateTime to = degree(k + 1);
  const double ms = static_cast<double>(to.difference(from).inMicroseconds()) / 1000.0;
  // Covers a next degree whose date is not later than this one's, where interpolating would give
  // no forward step.
  if (ms < 1) return from;
  // With 25 hours between degrees 140 and 141, 140.5 lies 45,000,000 ms after the first.
  return from + base::Duration::milliseconds(static_cast<std::int64_t>(std::llround(ms * (solarLongitude - k))));
}

}  // namespace orvane::planning
