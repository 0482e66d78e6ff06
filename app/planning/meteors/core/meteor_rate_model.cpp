/*
 * Estimates how many meteors of a shower can be seen per hour, and how many a view should collect
 * over a span of time. The zenithal rate follows from the Sun's ecliptic longitude and is then
 * reduced by radiant height, twilight, moonlight and sky brightness. For a count, that rate is
 * sampled across the chosen hours or the dark part of the night and scaled by the view cone's
 * share of the sky. The Moon comes from a simple orbit computed here, and the only data kept
 * between calls is the latest dark window.
 */
#include "planning/meteors/core/meteor_rate_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/engine/season_search.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/angle_math.h"
#include "base/duration.h"
#include "planning/meteors/core/active_meteor_showers.h"

namespace orvane::planning {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerHour = 3600 * kMicrosPerSecond;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

double solarLongitudeAt(const base::DateTime& instant) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(instant.millisecondsSinceEpoch());
  return base::normalizeDegrees(astro::sunEclipticPosition(time).longitude);
}

double zhrAtSolarLongitude(const MeteorShowerRecord& shower, double solarLongitude) {
  double delta = base::normalizeDegrees(solarLongitude - shower.peakSolarLongitude);
  // The shorter way round the circle is taken: with the Sun at 2 and the peak at 358 degrees, -356
  // normalizes to 4.
  if (delta > 180) delta -= 360;
  // The rate falls equally on both sides of the peak. With a slope of 0.2, 5 degrees away leaves a
  // tenth, so 100 becomes 10.
  return shower.peakZhr * std::pow(10.0, -shower.activitySlope * std::abs(delta));
}

double zhrAt(const MeteorShowerRecord& shower, const base::DateTime& instant) {
  return zhrAtSolarLongitude(shower, solarLongitudeAt(instant));
}

bool isNearPeak(const MeteorShowerRecord& shower, const base::DateTime& instant) {
  // The peak of the instant's own UTC year is used; isNearPeakOf takes the year for measuring
  // against another one.
  return isNearPeakOf(shower, instant, static_cast<int>(instant.toUtc().year()));
}

bool isNearPeakOf(const MeteorShowerRecord& shower, const base::DateTime& instant, int peakYear) {
  const std::int64_t micros =
      instant.microsecondsSinceEpoch() - showerPeakInstant(shower, peakYear).microsecondsSinceEpoch();
  const std::int64_t hours = micros / kMicrosPerHour;  // truncates toward zero
  // The limit stays between 96 and 528 hours. As the distance was cut to whole hours, 96 h 59 min
  // still passes a limit of 96.
  const double limitHours = 24 * std::clamp(showerHalfWidthDays(shower, 2), 4.0, 22.0);
  return static_cast<double>(hours < 0 ? -hours : hours) <= limitHours;
}

// Follows a plain Kepler orbit whose elements change linearly with the days d, without
// perturbation terms, which is why the result is of low precision. The position goes from the
// orbital plane to the ecliptic and then to the equator.
MoonEstimate estimateMoon(const base::DateTime& instant) {
  const base::ZonedDateTime utc(instant.toUtc());
  const double d = astro::julianDay(utc) - 2451543.5;
  const double e = 0.0549;
  const double m = base::normalizeDegrees(115.3654 + 13.0649929509 * d) * base::kDegreesToRadians;
  double ecc = m + e * std::sin(m) * (1 + e * std::cos(m));
  // Newton steps solve Kepler's equation ecc - e sin(ecc) = m. The divisor never drops below 1 -
  // 0.0549, so it cannot reach zero, and the loop ends after 12 rounds at the latest.
  for (int i = 0; i < 12; ++i) {
    const double correction = (ecc - e * std::sin(ecc) - m) / (1 - e * std::cos(ecc));
    ecc -= correction;
    if (correction == 0 || std::abs(correction) < 1e-8) break;
  }
  // The second factor is the first times sqrt(1 - e * e), the orbit's short half-axis. Only
  // directions are used from here on, so the unit of length cancels out.
  const double x = 60.2666 * (std::cos(ecc) - e);
  const double y = 60.175709394486006 * std::sin(ecc);
  const double v = std::atan2(y, x);
  const double r = std::hypot(x, y);
  const double node = (125.1228 - 0.0529538083 * d) * base::kDegreesToRadians;
  const double perigee = (318.0634 + 0.1643573223 * d) * base::kDegreesToRadians;
  // Already in radians, unlike the node and perigee terms, which are converted from degrees.
  const double inclination = 0.08980417133211624;
  const double l = v + perigee;
  const double ex = r * (std::cos(node) * std::cos(l) - std::sin(node) * std::sin(l) * std::cos(inclination));
  const double ey = r * (std::sin(node) * std::cos(l) + std::cos(node) * std::sin(l) * std::cos(inclination));
  const double ez = r * std::sin(l) * std::sin(inclination);
  const double moonLongitude = std::atan2(ey, ex) / base::kDegreesToRadians;

  MoonEstimate moon;
  // Measured eastward from the Sun: 0 is new, 90 is half lit and waxing, 180 is full, and 270 is
  // half lit and waning.
  const double elongation = base::normalizeDegrees(moonLongitude - solarLongitudeAt(instant));
  moon.illuminatedFraction = clamp01((1 - base::cosDegrees(elongation)) / 2);
  moon.waxing = elongation < 180;
  const double obliquity = 0.4090926102968565;
  // The turn from ecliptic to equator is about the x axis, so ex carries over unchanged.
  const double ye = ey * std::cos(obliquity) - ez * std::sin(obliquity);
  const double ze = ey * std::sin(obliquity) + ez * std::cos(obliquity);
  double ra = std::atan2(ye, ex) / base::kDegreesToRadians;
  // The angle must be positive before it becomes hours: -90 turns into 270 and then 18 h.
  // Declination stays in degrees.
  if (ra < 0) ra += 360;
  moon.rightAscension = ra / 15;
  moon.declination = std::atan2(ze, std::hypot(ex, ye)) / base::kDegreesToRadians;
  return moon;
}

double moonIlluminatedFraction(const base::DateTime& instant) { return estimateMoon(instant).illuminatedFraction; }

double lowPrecisionMoonAltitude(const base::DateTime& instant, double latitude, double longitude) {
  const MoonEstimate moon = estimateMoon(instant);
  astro::SkyPoint point(moon.rightAscension, moon.declination);
  return astro::skyPointAltAzAtDateTime(point, base::ZonedDateTime(instant), latitude, longitude).altitude;
}

double twilightFactor(const base::DateTime& instant, double latitude, double longitude) {
  const base::ZonedDateTime t(instant.toUtc());
  const double seconds = t.second() + t.millisecond() / 1000.0;
  const double h = astro::sunPositionAtCivilTime(latitude, longitude, static_cast<int>(t.year()), t.month(), t.day(),
                                                 t.hour(), t.minute(), seconds, 0, 0)
                       .altitude;
  return twilightFactorForSunAltitude(h);
}

// Falls linearly between the two limits: a Sun at -9 degrees gives 0.5.
double twilightFactorForSunAltitude(double sunAltitude) {
  if (sunAltitude >= -6) return 0;
  if (sunAltitude <= -12) return 1;
  return clamp01((-6 - sunAltitude) / 6);
}

double meteorMoonFactor(const base::DateTime& instant, double latitude, double longitude) {
  return meteorMoonFactorFor(lowPrecisionMoonAltitude(instant, latitude, longitude), moonIlluminatedFraction(instant));
}

double meteorMoonFactorFor(double moonAltitude, double illuminatedFraction) {
  // Written as a negation so that an altitude that is not a number also counts as no Moon.
  if (!(moonAltitude > 0)) return 1;
  const double k = clamp01(illuminatedFraction);
  const double s = clamp01(base::sinDegrees(std::clamp(moonAltitude, 0.0, 90.0)));
  // The square root lets even a low Moon weigh heavily: a full Moon at 30 degrees has s = 0.5 and
  // leaves about 0.45 of the rate.
  return std::clamp(1 - 0.78 * k * std::sqrt(s), 0.18, 1.0);
}

double skyBrightnessFactor(std::optional<double> brightness) {
  if (!brightness || *brightness < 0) return 1;
  // The added constant keeps the logarithm finite at zero brightness, which gives 22.0 and the
  // full factor. A brightness of 1 gives about 19.91 and a factor of 0.5.
  const double sqm = -2.5 * std::log10((*brightness + 0.171168465) / 1.08e8);
  // Lower bounds of classes 1..8; below the last is class 9.
  struct SkyClass {
    double fromSqm;
    double factor;
  };
  // The bounds must stay in descending order, because the first one reached decides.
  static constexpr SkyClass kClasses[] = {{21.99, 1.0}, {21.89, 0.92}, {21.69, 0.8}, {20.49, 0.66},
                                          {19.5, 0.5},  {18.91, 0.36}, {18.38, 0.25}, {17.8, 0.17}};
  // Not a number fails every comparison below and would otherwise end up in the darkest factor,
  // 0.12.
  if (std::isnan(sqm)) return 1;
  for (const SkyClass& c : kClasses) {
    if (sqm >= c.fromSqm) return c.factor;
  }
  return 0.12;
}

// Multiplies independent factors and returns early once one of them is zero, which saves the
// remaining sky computations. A zenithal rate of 100 with the radiant at 30 degrees, full
// darkness, no Moon and a brightness factor of 0.5 gives 25.
double visibleHourlyRate(const MeteorShowerRecord& shower, const base::DateTime& instant,
                         std::optional<double> brightness, double latitude, double longitude) {
  const double zhr = zhrAt(shower, instant);
  if (!(zhr > 0)) return 0;
  const double radiantAltitude = computeRadiantPosition(shower, instant, latitude, longitude).altitude;
  if (!(radiantAltitude > 0)) return 0;
  const double twilight = twilightFactor(instant, latitude, longitude);
  if (!(twilight > 0)) return 0;
  return zhr * twilight * clamp01(base::sinDegrees(std::clamp(radiantAltitude, 0.0, 90.0))) *
         meteorMoonFactor(instant, latitude, longitude) * skyBrightnessFactor(brightness);
}

std::optional<DarkWindow> darkWindowFor(const base::ZonedDateTime& instant, double latitude, double longitude) {
  const std::int64_t sinceMidnight = (instant.hour() * 3600LL + instant.minute() * 60LL + instant.second()) *
                                         kMicrosPerSecond +
                                     instant.millisecond() * 1000LL + instant.microsecond();
  std::int64_t noon = instant.microsecondsSinceEpoch() - sinceMidnight + 12 * kMicrosPerHour;
  // Nights run from noon to noon on the instant's own clock: 02:00 on the 13th belongs to the
  // night that began on the 12th, while 15:00 on the 13th looks ahead to the coming one.
  if (instant.hour() < 12) noon -= 24 * kMicrosPerHour;
  const astro::Observer observer{latitude, longitude, 0};
  const astro::AstroTime from = astro::astroTimeFromEpochMillis(noon / 1000);
  const std::optional<astro::AstroTime> set = astro::searchSunAltitude(observer, astro::Direction::Set, from, -12);
  if (!set) return std::nullopt;
  // Searching from the evening crossing makes this the dawn that follows it. If either crossing is
  // not found, there is no dark window.
  const std::optional<astro::AstroTime> rise = astro::searchSunAltitude(observer, astro::Direction::Rise, *set, -12);
  if (!rise) return std::nullopt;
  const std::int64_t setMs = astro::astroTimeToEpochMillis(*set);
  const std::int64_t riseMs = astro::astroTimeToEpochMillis(*rise);
  if (riseMs <= setMs) return std::nullopt;
  return DarkWindow{base::ZonedDateTime::fromMillisecondsSinceEpoch(setMs, instant.offsetSeconds()),
                    base::ZonedDateTime::fromMillisecondsSinceEpoch(riseMs, instant.offsetSeconds())};
}

std::optional<DarkWindow> cachedDarkWindow(const base::ZonedDateTime& instant, double latitude, double longitude) {
  // One place and hour: the expected count asks again on every accumulation
  // redraw, and the two altitude searches are the costly part.
  struct Entry {
    std::string key;
    std::optional<DarkWindow> window;
  };
  static std::optional<Entry> cache;
  char key[96];
  std::snprintf(key, sizeof key, "%.2f|%.2f|%lld", latitude, longitude,
                static_cast<long long>(instant.millisecondsSinceEpoch() / 3'600'000));
  // A different place or hour replaces the single entry, so alternating between two places
  // searches anew each time. A night without a dark window is remembered as well.
  if (!cache || cache->key != key) cache = Entry{key, darkWindowFor(instant, latitude, longitude)};
  return cache->window;
}

double viewConeSkyFraction(const ViewCone& cone) {
  // A cap of radius r covers 1 - cos(r) of the hemisphere: 60 degrees gives 0.5 and 90 gives all
  // of it. The floor of 0.002 takes effect below about 3.6 degrees.
  return std::clamp(1 - base::cosDegrees(std::clamp(cone.radius, 1.0, 90.0)), 0.002, 1.0);
}

// Chosen hours start at the instant itself, dark or not. Otherwise the span is what remains of the
// night: with darkness from 22:00 to 03:00, asking at 20:00 gives 300 minutes from 22:00, and
// asking at 23:30 gives 210 minutes from then. When the night is over or has no dark window, 840
// minutes from the instant are used.
MeteorCountSpan meteorCountSpan(const base::DateTime& instant, const MeteorCountPlace& place) {
  constexpr int kFallbackMinutes = 840;
  MeteorCountSpan span{instant, 0, 0};
  if (place.accumulationHours) {
    span.minutes = static_cast<int>(std::lround(*place.accumulationHours * 60));
  } else {
    const std::optional<DarkWindow> window =
        cachedDarkWindow(base::ZonedDateTime(instant.microsecondsSinceEpoch(), place.displayOffsetSeconds),
                         place.latitude, place.longitude);
    const std::int64_t at = instant.microsecondsSinceEpoch();
    if (window && window->end.microsecondsSinceEpoch() > at) {
      const std::int64_t from = std::max(at, window->start.microsecondsSinceEpoch());
      span.start = base::DateTime::fromMicrosecondsSinceEpoch(from, instant.isUtc());
      span.minutes = static_cast<int>((window->end.microsecondsSinceEpoch() - from) / (60 * kMicrosPerSecond));
    } else {
      span.minutes = kFallbackMinutes;
    }
  }
  // Longer spans are sampled more coarsely; 240 minutes still use steps of 10, which makes 24
  // samples.
  span.stepMinutes = span.minutes > 240 ? 20 : 10;
  return span;
}

double expectedMeteorCount(const MeteorShowerRecord& shower, const base::DateTime& instant, const ViewCone& cone,
                           const MeteorCountPlace& place) {
  const MeteorCountSpan span = meteorCountSpan(instant, place);
  if (span.minutes < 1) return 0;
  double sum = 0;
  for (int s = 0; s < span.minutes; s += span.stepMinutes) {
    const base::DateTime at = span.start.add(base::Duration::minutes(s));
    // Each sample stands for its whole step: a steady 30 an hour adds 5 per 10 minutes. Daylight
    // parts of a chosen span add nothing, since their twilight factor is 0.
    sum += visibleHourlyRate(shower, at, place.skyBrightness, place.latitude, place.longitude) * span.stepMinutes / 60.0;
  }
  return sum * viewConeSkyFraction(cone);
}

}  // namespace orvane::planning
