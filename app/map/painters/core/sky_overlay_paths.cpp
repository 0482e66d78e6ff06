/*
 * Builds the day paths of the Sun and the Moon as point lists and cuts them at the horizon. Sun
 * points come from ready samples, while Moon positions are computed here, either over a day or
 * over a rise-to-set window whose sample instants are worked out first. Both bodies end up as the
 * same point type, which splitAboveHorizon turns into runs to draw. The key functions name the
 * inputs of a Moon path, so an equal key means the path need not be computed again.
 */
#include "map/painters/core/sky_overlay_paths.h"

#include <cmath>

#include "astronomy/engine/moon_sky_state.h"
#include "base/number_text.h"

namespace orvane::map {
namespace {

constexpr std::int64_t kMicrosPerMinute = 60'000'000;
constexpr std::int64_t kStep = 10 * kMicrosPerMinute;
constexpr std::int64_t kDay = 24 * 60 * kMicrosPerMinute;

// The % operator rounds towards zero, so a negative remainder needs one more step down: -7 with
// step 5 gives -10, not -5.
std::int64_t floorTo(std::int64_t value, std::int64_t step) {
  const std::int64_t rest = value % step;
  return rest < 0 ? value - rest - step : value - rest;
}

MoonPathSample moonAt(const base::ZonedDateTime& at, double latitude, double longitude) {
  const double seconds = at.second() + at.millisecond() / 1e3 + at.microsecond() / 1e6;
  const astro::MoonSkyState moon =
      astro::computeMoonSkyState(latitude, longitude, int(at.year()), at.month(), at.day(), at.hour(), at.minute(),
                                 seconds, at.offsetSeconds() / 3600.0, 0);
  return {moon.altitude, moon.azimuth};
}

}  // namespace

SkyPathPoint horizonCrossing(const SkyPathPoint& p, const SkyPathPoint& q) {
  // Wraps the azimuth change into -180 to 180: from 350 to 10 it is 200 - 180 = 20, not -340. Both
  // azimuths are expected within 0 to 360, as fmod keeps the sign of a negative sum.
  const double d = std::fmod(q.azimuth - p.azimuth + 540, 360) - 180;
  // Altitudes 3 and -1 put the crossing 3/4 of the way, so 350 + 15 wraps to 5. The two altitudes
  // must differ, or this divides by zero.
  double azimuth = std::fmod(p.azimuth + p.altitude / (p.altitude - q.altitude) * d, 360);
  if (azimuth < 0) azimuth += 360;
  return {azimuth, 0, std::nullopt};
}

std::vector<std::vector<SkyPathPoint>> splitAboveHorizon(const std::vector<SkyPathPoint>& points) {
  std::vector<std::vector<SkyPathPoint>> segments;
  std::vector<SkyPathPoint> open;
  bool isOpen = false;
  const auto close = [&] {
    // A run entered or left between points already holds a crossing as well, so only a path of one
    // point gives a run this short.
    if (open.size() > 1) segments.push_back(std::move(open));
    open.clear();
    isOpen = false;
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SkyPathPoint& point = points[i];
    if (!(point.altitude >= 0)) {
      if (isOpen) {
        open.push_back(horizonCrossing(points[i - 1], point));
        close();
      }
      continue;
    }
    if (!isOpen) {
      isOpen = true;
      // The point before is below the horizon here, or the run would be open; a path that starts
      // above it has no crossing to add.
      if (i > 0) open.push_back(horizonCrossing(points[i - 1], point));
    }
    open.push_back(point);
  }
  close();
  return segments;
}

std::vector<SkyPathPoint> sunPathPoints(const std::vector<double>& daySamples) {
  std::vector<SkyPathPoint> points;
  // Integer division ignores an incomplete group of four at the end.
  const std::size_t count = daySamples.size() / 4;
  points.reserve(count);
  for (std::size_t j = 0; j < count; ++j) {
    std::optional<int> hour;
    if (j % 6 == 0) hour = int(j / 6 % 24);
    points.push_back({daySamples[4 * j + 1], daySamples[4 * j], hour});
  }
  return points;
}

std::vector<SkyPathPoint> moonPathPoints(const std::vector<MoonPathSample>& samples) {
  std::vector<SkyPathPoint> points;
  points.reserve(samples.size());
  for (const MoonPathSample& sample : samples) {
    // Altitude 0 still counts as above the horizon in splitAboveHorizon, so the pinned ends stay
    // in the run.
    const bool pinned = sample.isWindowStart || sample.isWindowEnd;
    points.push_back({sample.azimuth, pinned ? 0.0 : sample.altitude, sample.hourLabel});
  }
  return points;
}

std::vector<MoonPathSample> moonPathForDay(std::int64_t dayStartMicros, std::int64_t dayEndMicros, double latitude,
                                           double longitude, const DisplayZoneOf& zoneOf) {
  std::vector<MoonPathSample> samples;
  for (std::int64_t t = dayStartMicros; t <= dayEndMicros; t += kStep) {
    const base::ZonedDateTime at = zoneOf(t);
    MoonPathSample sample = moonAt(at, latitude, longitude);
    // The end is left unlabelled, so midnight does not get its label twice.
    if (at.minute() == 0 && t < dayEndMicros) sample.hourLabel = at.hour();
    samples.push_back(sample);
  }
  return samples;
}

std::vector<MoonSampleTime> moonWindowSampleTimes(const TimeWindow& window) {
  // A 14-hour window gets 5 hours on each side; one longer than a day gets none.
  std::int64_t pad = (kDay - (window.endMicros - window.startMicros)) / 2;
  if (pad < 0) pad = 0;
  const std::int64_t from = window.startMicros - pad;
  const std::int64_t to = window.endMicros + pad;
  // The 10-minute grid: from without its seconds, back to a multiple of 10 minutes.
  std::int64_t t = floorTo(floorTo(from, kMicrosPerMinute), kStep);
  // Flooring may land before the range, so the grid then starts one step later.
  if (t < from) t += kStep;
  std::vector<MoonSampleTime> times;
  bool startDue = true;
  bool endDue = true;
  // Adds each window end once, just before the first grid instant that reaches it, which keeps the
  // times in order. An end that falls on the grid appears twice, flagged and then plain.
  const auto insertDue = [&](std::int64_t reached) {
    if (startDue && reached >= window.startMicros) {
      times.push_back({window.startMicros, true, false});
      startDue = false;
    }
    if (endDue && reached >= window.endMicros) {
      times.push_back({window.endMicros, false, true});
      endDue = false;
    }
  };
  for (; t <= to; t += kStep) {
    insertDue(t);
    times.push_back({t, false, false});
  }
  // Catches an end that lies after the last grid instant, as happens when no padding was added.
  insertDue(to);
  return times;
}

std::vector<MoonPathSample> moonPathForWindow(const TimeWindow& window, double latitude, double longitude,
                                              const DisplayZoneOf& zoneOf) {
  std::vector<MoonPathSample> samples;
  for (const MoonSampleTime& time : moonWindowSampleTimes(window)) {
    const base::ZonedDateTime at = zoneOf(time.micros);
    MoonPathSample sample = moonAt(at, latitude, longitude);
    sample.isWindowStart = time.isWindowStart;
    sample.isWindowEnd = time.isWindowEnd;
    // Flagged samples carry no hour; a grid sample at the same instant does.
    if (!time.isWindowStart && !time.isWindowEnd && at.minute() == 0) sample.hourLabel = at.hour();
    samples.push_back(sample);
  }
  return samples;
}

std::string moonWindowPathKey(double latitude, double longitude, const TimeWindow& window) {
  // Instants within the same millisecond share a key; flooring keeps this even before the epoch.
  const auto ms = [](std::int64_t micros) { return std::to_string(floorTo(micros, 1000) / 1000); };
  return base::shortestDoubleText(latitude) + "," + base::shortestDoubleText(longitude) + "|" +
         ms(window.startMicros) + "|" + ms(window.endMicros);
}

std::string moonDayPathKey(double latitude, double longitude, std::int64_t year, int month, int day,
                           std::int64_t zoneRevision) {
  return base::shortestDoubleText(latitude) + "," + base::shortestDoubleText(longitude) + "|day:" +
         std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + ":" +
         std::to_string(zoneRevision);
}

}  // namespace orvane::map
