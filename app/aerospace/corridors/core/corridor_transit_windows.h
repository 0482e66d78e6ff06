#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "aerospace/corridors/core/corridor_records.h"
#include "aerospace/corridors/core/transit_body.h"
#include "base/date_time.h"
#include "base/zone_rules.h"
#include "base/zoned_date_time.h"

namespace orvane::aerospace {

// A span of a day during which aircraft flying a corridor can cross the disc
// of the Sun or the Moon for the corridor observer, with the corridor's
// busiest hourly pass rate over the span. Start is the first minute in which
// a crossing is possible, end the first minute after it in which none is.
struct CorridorTransitWindow {
  int corridorIndex = 0;  // in the displayed corridor list
  bool moon = false;      // false for the Sun
  base::ZonedDateTime start{0, 0};
  base::ZonedDateTime end{0, 0};
  double peakRate = 0;  // passes per hour

  friend bool operator==(const CorridorTransitWindow&, const CorridorTransitWindow&) = default;
};

// What the windows are computed from: the display corridors
// (displayedCorridorSegments), the analysed period of the site and whether
// it is truncated (then every rate is 0), the observer (degrees, ground
// elevation in metres) and the span to search, read in `timeZone` (null:
// UTC).
struct TransitWindowRequest {
  std::vector<CorridorResult> corridors{};
  std::shared_ptr<const base::IanaZone> timeZone{};
  base::DateTime periodStart{};
  base::DateTime periodEnd{};
  bool truncated = false;
  double observerLatitude = 0;
  double observerLongitude = 0;
  double groundElevationM = 0;
  base::ZonedDateTime windowStart{0, 0};
  base::ZonedDateTime windowEnd{0, 0};
};

// A body as the observer sees it: azimuth and altitude (degrees, no
// refraction) and angular radius (degrees).
struct TransitBodySky {
  double azimuth = 0;
  double altitude = 0;
  double radius = 0;
};

// Where the body stands for the observer at the instant (milliseconds since
// the epoch).
using TransitBodySkyFunction =
    std::function<TransitBodySky(TransitBody body, std::int64_t utcMilliseconds, const TransitWindowRequest& request)>;

// The body by the astronomy engine: its aberration-corrected geocentric
// vector less the observer's, turned to the equator of date; Moon radius
// arcsin(1737.4 km / distance), Sun 0.2666 degrees / distance in AU.
TransitBodySky engineTransitBodySky(TransitBody body, std::int64_t utcMilliseconds,
                                    const TransitWindowRequest& request);

// The hourly pass rates of each corridor by local hour of day (24 per
// corridor): passes of the hour divided by the hours of the analysed period
// that fell on that local hour; 0 without exposure and for a truncated site.
std::vector<std::array<double, 24>> corridorHourlyRates(const TransitWindowRequest& request);

// The windows of the span, Sun search first then Moon: per minute, a
// corridor is hit while its rate at that local hour is above 0, the body
// stands at least 1 degree high and the disc touches the sky hull of one of
// its section pairs (at most 8 km apart). Sorted by peak rate, highest first,
// then by start, earliest first.
std::vector<CorridorTransitWindow> computeTransitWindows(const TransitWindowRequest& request,
                                                         const TransitBodySkyFunction& sky = engineTransitBodySky);

}  // namespace orvane::aerospace
