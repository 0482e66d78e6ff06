#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/zoned_date_time.h"
#include "map/painters/core/pin_sky_items.h"

namespace orvane::map {

// The day paths of the Sun and the Moon on the home map's sky overlay, as
// runs of (azimuth, altitude) points above the horizon. Angles in degrees,
// azimuth from north through east; instants in microseconds since the epoch.

// The Moon's rise and set of the overlay's night, when both are known.
struct TimeWindow {
  std::int64_t startMicros = 0;
  std::int64_t endMicros = 0;
};

// One computed position of the Moon along its path.
struct MoonPathSample {
  double altitude = 0;
  double azimuth = 0;
  std::optional<int> hourLabel{};
  bool isWindowStart = false;
  bool isWindowEnd = false;
};

// An instant read in the selected display zone (its civil fields and offset).
using DisplayZoneOf = std::function<base::ZonedDateTime(std::int64_t micros)>;

// The runs of the path at or above the horizon, in order; a run entered or
// left between two points starts or ends at the horizon crossing between
// them. Runs of a single point are dropped.
std::vector<std::vector<SkyPathPoint>> splitAboveHorizon(const std::vector<SkyPathPoint>& points);

// Where the straight step from p to q (p and q on opposite sides of the
// horizon) meets altitude 0, taking the short way round between their
// azimuths; no hour label.
SkyPathPoint horizonCrossing(const SkyPathPoint& p, const SkyPathPoint& q);

// The Sun's points from the timeline's day path: 4 numbers per sample
// (altitude first, azimuth second), 10 minutes apart from midnight; every
// sixth sample carries the hour (j / 6) mod 24.
std::vector<SkyPathPoint> sunPathPoints(const std::vector<double>& daySamples);

// The Moon's points: a window's first and last samples are pinned to the
// horizon (the rise and the set).
std::vector<SkyPathPoint> moonPathPoints(const std::vector<MoonPathSample>& samples);

// The Moon's positions every 10 minutes from `dayStartMicros` to
// `dayEndMicros` (the day's local midnights in the display zone), the end
// included; a full hour before the end carries its hour.
std::vector<MoonPathSample> moonPathForDay(std::int64_t dayStartMicros, std::int64_t dayEndMicros, double latitude,
                                           double longitude, const DisplayZoneOf& zoneOf);

// The Moon's positions over the window widened to 24 hours around its middle
// when shorter, on the 10-minute grid, with the window's start and end
// inserted (flagged) where they fall.
std::vector<MoonPathSample> moonPathForWindow(const TimeWindow& window, double latitude, double longitude,
                                              const DisplayZoneOf& zoneOf);

// The instants a window's path samples, in order, with the flags of the
// window ends: what moonPathForWindow computes the Moon at.
struct MoonSampleTime {
  std::int64_t micros = 0;
  bool isWindowStart = false;
  bool isWindowEnd = false;
};
std::vector<MoonSampleTime> moonWindowSampleTimes(const TimeWindow& window);

// The key that tells whether the Moon path must be computed again: for a
// window "lat,lon|startMs|endMs", for a day "lat,lon|day:y-m-d:zoneRevision".
std::string moonWindowPathKey(double latitude, double longitude, const TimeWindow& window);
std::string moonDayPathKey(double latitude, double longitude, std::int64_t year, int month, int day,
                           std::int64_t zoneRevision);

}  // namespace orvane::map
