/*
 * Sizes the details chart's time window around a shower's peak, samples two altitude curves across
 * it and maps a pointer position back to a time. The functions keep no state, so the curves and
 * the pointer's times agree only when both are given the same window ends.
 */
#include "planning/meteors/core/meteor_details_series.h"

#include <algorithm>
#include <cmath>

#include "base/duration.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "astronomy/engine/sky_point.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

MeteorDetailsWindow meteorDetailsWindow(const MeteorShowerRecord& shower, int year) {
  const base::DateTime peak = showerPeakInstant(shower, year);
  // A half-width of 10.5 days gives 12.5 days, or 1,080,000 s, on either side, which keeps the
  // peak exactly mid-window.
  const auto span = base::Duration::seconds(
      static_cast<std::int64_t>(std::llround((showerHalfWidthDays(shower, 0.5) + 2) * 86400.0)));
  return {peak - span, peak + span, peak};
}

int altitudeSeriesStepHours(double lengthSeconds) {
  // A window of 60 days has 1440 hours, and 1440 / 1400 rounds up to a step of 2. The lower bound
  // of 1 keeps the sampling loop advancing.
  return std::clamp(static_cast<int>(std::ceil(lengthSeconds / 86400.0 * 24.0 / 1400.0)), 1, 6);
}

MeteorAltitudeSeries buildAltitudeSeries(const MeteorShowerRecord& shower, const base::DateTime& windowStart,
                                         const base::DateTime& windowEnd, double latitude, double longitude) {
  MeteorAltitudeSeries series;
  const std::int64_t length = windowEnd.difference(windowStart).inSeconds();
  if (length <= 0) return series;
  const std::int64_t step = altitudeSeriesStepHours(static_cast<double>(length)) * 3600;
  // Both curves gain a sample per pass, so equal indexes mean equal times. The window's end is
  // sampled only when the step divides the length.
  for (std::int64_t offset = 0; offset <= length; offset += step) {
    const base::DateTime t = windowStart + base::Duration::seconds(offset);
    const MoonEstimate moon = estimateMoon(t);
    astro::SkyPoint moonPoint(moon.rightAscension, moon.declination);
    series.moon.push_back({astro::skyPointAltAzAtDateTime(moonPoint, base::ZonedDateTime(t), latitude, longitude).altitude, t});
    series.radiant.push_back({computeRadiantPosition(shower, t, latitude, longitude).altitude, t});
  }
  return series;
}

std::optional<base::DateTime> meteorChartTimeAt(const base::DateTime& windowStart, const base::DateTime& windowEnd,
                                                double x, double width) {
  const double range = width - kMeteorChartInset;
  if (range <= 0) return std::nullopt;
  // On a chart 462 wide the range is 400, so x = 232 gives 0.5, the middle of the window.
  const double f = std::clamp((x - kMeteorChartLeft) / range, 0.0, 1.0);
  const double seconds = static_cast<double>(windowEnd.difference(windowStart).inSeconds());
  return windowStart + base::Duration::seconds(static_cast<std::int64_t>(std::llround(f * seconds)));
}

}  // namespace orvane::planning
