#include "astronomy/sky/milky_way_night_events.h"

#include <cmath>
#include <memory>
#include <optional>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/sky_point.h"
#include "base/zoned_date_time.h"

namespace orvane::astro::sky {

namespace {

constexpr std::int64_t kSampleStep = 600'000;  // 10 minutes
constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr std::int64_t kMicrosecondsPerDay = 86'400'000'000;

std::int32_t offsetSeconds(double utcOffsetHours) {
  return static_cast<std::int32_t>(std::llround(utcOffsetHours * 3'600.0));
}

// The sky points this thread follows; computing stores alt-azimuths in them.
struct ThreadPoints {
  astro::SkyPoint centre = astro::galacticCenterPoint();
  astro::SkyPoint before = astro::skyPointFromGalactic(359, 0);
  astro::SkyPoint after = astro::skyPointFromGalactic(1, 0);
};

// On the heap: the thread's own storage stays a pointer.
ThreadPoints& threadPoints() {
  thread_local std::unique_ptr<ThreadPoints> points;
  if (!points) points = std::make_unique<ThreadPoints>();
  return *points;
}

astro::AltAz altAzAt(astro::SkyPoint& point, std::int64_t time, double latitude, double longitude) {
  return astro::skyPointAltAzAtDateTime(point, base::ZonedDateTime::fromMillisecondsSinceEpoch(time), latitude,
                                        longitude);
}

MilkyWaySample sampleAt(std::int64_t time, double latitude, double longitude) {
  MilkyWaySample sample;
  sample.time = time;
  const astro::AltAz centre = altAzAt(threadPoints().centre, time, latitude, longitude);
  sample.centreAzimuth = centre.azimuth;
  sample.centreAltitude = centre.altitude;
  return sample;
}

// The reference list of this thread, with the place and century it is for.
struct ReferenceCache {
  std::vector<MilkyWaySample> samples;
  double latitude = 0;
  double longitude = 0;
  std::int64_t century = 0;
};

ReferenceCache& referenceCache() {
  thread_local std::unique_ptr<ReferenceCache> cache;
  if (!cache) cache = std::make_unique<ReferenceCache>();
  return *cache;
}

base::ZonedDateTime localMidnight(int year, int month, int day, double utcOffsetHours) {
  return base::ZonedDateTime::fromWallClock({year, month, day}, offsetSeconds(utcOffsetHours));
}

std::int64_t atDayFraction(const base::ZonedDateTime& midnight, double fraction) {
  return midnight.millisecondsSinceEpoch() + std::llround(fraction * static_cast<double>(kMillisecondsPerDay));
}

}  // namespace

bool isReverseArch(std::int64_t time, double latitude, double longitude) {
  ThreadPoints& points = threadPoints();
  const double difference = altAzAt(points.before, time, latitude, longitude).azimuth -
                            altAzAt(points.after, time, latitude, longitude).azimuth;
  return !(difference > 0 && difference < 10);
}

bool isInDarkWindows(std::int64_t timeMicroseconds, const std::vector<std::int64_t>& windowsMicroseconds) {
  for (std::size_t i = 0; i + 1 < windowsMicroseconds.size(); i += 2) {
    if (timeMicroseconds >= windowsMicroseconds[i] && timeMicroseconds <= windowsMicroseconds[i + 1]) return true;
  }
  return false;
}

std::vector<SkyArcPoint> milkyWayCoreArcPoints(std::int64_t time, double utcOffsetHours, double latitude,
                                               double longitude) {
  return milkyWayCoreArcPoints(base::ZonedDateTime::fromMillisecondsSinceEpoch(time, offsetSeconds(utcOffsetHours)),
                               latitude, longitude);
}

std::vector<SkyArcPoint> milkyWayCoreArcPoints(const base::ZonedDateTime& at, double latitude, double longitude) {
  std::vector<SkyArcPoint> points;
  points.reserve(std::size(kMilkyWayArcLongitudes));
  for (const double l : kMilkyWayArcLongitudes) {
    astro::SkyPoint point = astro::skyPointFromGalactic(l, 0);
    const astro::AltAz altAz = astro::skyPointAltAzAtDateTime(point, at, latitude, longitude);
    points.push_back(SkyArcPoint{l, altAz.altitude, altAz.azimuth});
  }
  return points;
}

std::vector<MilkyWaySample> milkyWayArcEvents(std::int64_t start, std::int64_t end, double latitude,
                                              double longitude) {
  std::int64_t reference = start;
  // A set before the rise: the pass began one sidereal day earlier.
  if (end < reference) reference -= kSiderealDayMilliseconds;

  std::vector<MilkyWaySample> samples;
  for (std::int64_t time = reference; time <= end; time += kSampleStep) {
    MilkyWaySample sample = sampleAt(time, latitude, longitude);
    sample.inclination = bandInclination(time, latitude, longitude);
    samples.push_back(sample);
  }

  std::optional<std::size_t> steepest;
  double steepestInclination = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i].inclination > steepestInclination) {
      steepest = i;
      steepestInclination = samples[i].inclination;
    }
  }
  if (steepest && samples.size() >= 2) {
    const std::size_t j = *steepest;
    const MilkyWaySample& a = j == 0 ? samples[0] : samples[j - 1];
    const MilkyWaySample& b = j == 0 ? samples[1] : samples[j];
    // [time, highest-point azimuth, 90, centre azimuth, centre altitude] or empty.
    const std::vector<double> band = findVerticalBand(a, b, latitude, longitude);
    if (!band.empty() && band[4] >= 0) {
      const MilkyWaySample vertical{.time = static_cast<std::int64_t>(band[0]),
                                    .centreAzimuth = band[3],
                                    .centreAltitude = band[4],
                                    .inclination = 90,
                                    .vertical = true};
      samples.insert(samples.begin() + static_cast<std::ptrdiff_t>(j), vertical);
    }
  }

  std::vector<MilkyWaySample> events;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const MilkyWaySample& sample = samples[i];
    if (sample.vertical) {
      MilkyWaySample event = sample;
      event.offset = sample.time - reference;
      events.push_back(event);
      continue;
    }
    if (i + 1 >= samples.size()) continue;
    const MilkyWaySample& next = samples[i + 1];
    if (std::floor(sample.inclination / 10) != std::floor(next.inclination / 10)) {
      refineInclinationSteps(reference, sample, next, events, latitude, longitude);
    }
  }
  for (MilkyWaySample& event : events) event.reverse = isReverseArch(event.time, latitude, longitude);
  return events;
}

std::vector<MilkyWaySample> milkyWayReferenceEvents(int year, int month, int day, double utcOffsetHours,
                                                    double latitude, double longitude) {
  const base::ZonedDateTime midnight = localMidnight(year, month, day, utcOffsetHours);
  const astro::SkyPoint centre = astro::galacticCenterPoint();
  std::vector<MilkyWaySample> samples;

  const double riseFraction = astro::skyPointRiseDayFraction(centre, midnight, latitude, longitude);
  if (riseFraction == -2) return samples;
  std::int64_t start = midnight.millisecondsSinceEpoch();
  if (riseFraction >= 0) {
    start = atDayFraction(midnight, riseFraction);
    MilkyWaySample rise = sampleAt(start, latitude, longitude);
    rise.centreRise = true;
    samples.push_back(rise);
  }

  const double setFraction = astro::skyPointSetDayFraction(centre, midnight, latitude, longitude);
  if (setFraction == -2) return samples;
  std::int64_t end = midnight.millisecondsSinceEpoch() + kMillisecondsPerDay;
  if (setFraction >= 0) {
    end = atDayFraction(midnight, setFraction);
    MilkyWaySample set = sampleAt(end, latitude, longitude);
    set.centreSet = true;
    set.offset = end - start;
    samples.push_back(set);
  }

  const std::vector<MilkyWaySample> arc = milkyWayArcEvents(start, end, latitude, longitude);
  samples.insert(samples.end(), arc.begin(), arc.end());
  return samples;
}

std::vector<MilkyWayEventRecord> milkyWayNightEvents(int year, int month, int day, double utcOffsetHours,
                                                     std::int64_t dawn, std::int64_t dusk, double latitude,
                                                     double longitude) {
  ReferenceCache& cache = referenceCache();
  const auto century = static_cast<std::int64_t>(std::floor(year / 100.0));
  if (cache.samples.empty() || cache.latitude != latitude || cache.longitude != longitude ||
      cache.century != century) {
    cache.samples = milkyWayReferenceEvents(year, month, day, utcOffsetHours, latitude, longitude);
    cache.latitude = latitude;
    cache.longitude = longitude;
    cache.century = century;
  }
  std::vector<MilkyWayEventRecord> events;
  if (cache.samples.empty()) return events;

  const base::ZonedDateTime midnight = localMidnight(year, month, day, utcOffsetHours);
  const std::int64_t dayStart = midnight.microsecondsSinceEpoch();
  const std::int64_t dayEnd = dayStart + kMicrosecondsPerDay - 1;
  const std::int64_t dawnMicros = dawn * 1000;
  const std::int64_t duskMicros = dusk * 1000;
  const std::vector<std::int64_t> windows = dawn > dusk
                                                ? std::vector<std::int64_t>{duskMicros, dawnMicros}
                                                : std::vector<std::int64_t>{dayStart, dawnMicros, duskMicros, dayEnd};

  double riseFraction = astro::skyPointRiseDayFraction(astro::galacticCenterPoint(), midnight, latitude, longitude);
  if (riseFraction == -2) return events;
  if (riseFraction < 0) riseFraction = 0;
  const std::int64_t rise = atDayFraction(midnight, riseFraction);
  // 23:59:59.999999 of the rise's local day.
  const base::ZonedDateTime riseLocal =
      base::ZonedDateTime::fromMillisecondsSinceEpoch(rise, offsetSeconds(utcOffsetHours));
  const std::int64_t riseDayEnd =
      localMidnight(static_cast<int>(riseLocal.year()), riseLocal.month(), riseLocal.day(), utcOffsetHours)
          .microsecondsSinceEpoch() +
      kMicrosecondsPerDay - 1;

  for (const MilkyWaySample& sample : cache.samples) {
    std::int64_t moment = rise + sample.offset;
    if (moment * 1000 > riseDayEnd) moment -= kSiderealDayMilliseconds;
    if (!isInDarkWindows(moment * 1000, windows)) continue;
    MilkyWayEventRecord record;
    record.type = milkyWayShapeEvent(sample);
    record.time = base::ZonedDateTime::fromMillisecondsSinceEpoch(moment, offsetSeconds(utcOffsetHours)).wallClock();
    record.altitude = sample.centreAltitude;
    record.azimuth = sample.centreAzimuth;
    record.arcPoints = milkyWayCoreArcPoints(moment, utcOffsetHours, latitude, longitude);
    events.push_back(std::move(record));
  }
  return events;
}

}  // namespace orvane::astro::sky
