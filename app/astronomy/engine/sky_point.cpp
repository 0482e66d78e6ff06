#include "astronomy/engine/sky_point.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "astronomy/engine/crossing_second_search.h"
#include "astronomy/engine/day_precession.h"
#include "astronomy/engine/galactic_frame.h"
#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/zone_offset_hours.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whole minutes that turn local clock time into UT; none for a non-finite
// offset, whose positions come out NaN.
std::optional<int> offsetMinutesOf(double utcOffsetHours) {
  const double minutes = std::floor(-utcOffsetHours * 60.0);
  if (!std::isfinite(minutes)) return std::nullopt;
  return static_cast<int>(minutes);
}

double secondsOf(const base::WallClock& f) { return f.second + f.millisecond / 1000.0; }

}  // namespace

double SkyPoint::altitude() const {
  if (!altitude_) throw std::logic_error("SkyPoint altitude read before it was computed.");
  return *altitude_;
}

double SkyPoint::azimuth() const {
  if (!azimuth_) throw std::logic_error("SkyPoint azimuth read before it was computed.");
  return *azimuth_;
}

void SkyPoint::storeAltAz(double altitude, double azimuth) {
  altitude_ = altitude;
  azimuth_ = azimuth;
}

std::array<double, 2> horizontalFromHourAngle(double siderealHours, double ra, double dec, double sinLat,
                                             double cosLat) {
  const double h = (siderealHours - ra) * 15.0 * base::kDegreesToRadians;
  const double d = dec * base::kDegreesToRadians;
  const double x = std::cos(h) * std::cos(d) * sinLat - std::sin(d) * cosLat;
  const double y = std::sin(h) * std::cos(d);
  // atan2 keeps the quadrant where x is a signed zero (a point on the prime
  // vertical seen from the equator), which atan(y / x) loses.
  const double a = std::atan2(y, x) * base::kRadiansToDegrees;
  const double azimuth = a + 180.0 - 360.0 * std::floor((a + 180.0) / 360.0);
  const double altitude =
      std::atan((std::cos(h) * std::cos(d) * cosLat + std::sin(d) * sinLat) / std::sqrt(x * x + y * y)) *
      base::kRadiansToDegrees;
  return {altitude, azimuth};
}

SkyPoint skyPointFromGalactic(double l, double b) {
  const std::array<double, 2> radec = galacticToEquatorial(l, b);
  return SkyPoint(radec[0], radec[1], false);
}

SkyPoint galacticCenterPoint() { return skyPointFromGalactic(0.0, 0.0); }

std::array<double, 2> horizontalPosition(int year, int month, int day, int hour, int minute, int offsetMinutes,
                                         double ra, double dec, double latitude, double westLongitude, double seconds,
                                         bool ofDate) {
  const double lst = localSiderealHours(year, month, day, hour, minute, offsetMinutes, westLongitude, seconds);
  if (!ofDate) {
    const std::array<double, 2> decRa = precessRaDecToDate(
        ra, dec, julianDayAtLocalTime(year, month, day, hour, minute, offsetMinutes, seconds));
    dec = decRa[0];
    ra = decRa[1];
  }
  const double phi = latitude * base::kDegreesToRadians;
  return horizontalFromHourAngle(lst, ra, dec, std::sin(phi), std::cos(phi));
}

AltAz skyPointAltAzAt(SkyPoint& point, int year, int month, int day, int hour, int minute, double latitude,
                      double longitude, double seconds, double utcOffsetHours) {
  const std::optional<int> offsetMinutes = offsetMinutesOf(utcOffsetHours);
  const std::array<double, 2> altAz =
      offsetMinutes ? horizontalPosition(year, month, day, hour, minute, *offsetMinutes, point.ra, point.dec,
                                         latitude, -longitude, seconds, point.ofDate)
                    : std::array<double, 2>{kNaN, kNaN};
  point.storeAltAz(altAz[0], altAz[1]);
  return {altAz[0], altAz[1]};
}

AltAz skyPointAltAzAtDateTime(SkyPoint& point, const base::ZonedDateTime& dateTime, double latitude, double longitude) {
  const base::WallClock f = dateTime.wallClock();
  return skyPointAltAzAt(point, f.year, f.month, f.day, f.hour, f.minute, latitude, longitude, secondsOf(f),
                         timeZoneOffsetHours(dateTime));
}

std::vector<double> altAzOfSkyPointList(SkyPointList& list, int year, int month, int day, int hour,
                                        int minute, double latitude, double longitude, double seconds,
                                        double utcOffsetHours) {
  const std::array<double, 10> inputs = {latitude,
                                         longitude,
                                         static_cast<double>(year),
                                         static_cast<double>(month),
                                         static_cast<double>(day),
                                         static_cast<double>(hour),
                                         static_cast<double>(minute),
                                         seconds,
                                         utcOffsetHours,
                                         0.0};
  std::vector<double> result;
  result.reserve(list.points.size() * 2);
  if (list.lastInputs_ && *list.lastInputs_ == inputs) {
    for (const SkyPoint& point : list.points) {
      result.push_back(point.azimuth());
      result.push_back(point.altitude());
    }
    return result;
  }
  const int offsetMinutes = offsetMinutesOf(utcOffsetHours).value_or(0);
  const double nanIfNoOffset = std::isfinite(utcOffsetHours) ? 0.0 : kNaN;
  const double lst = localSiderealHours(year, month, day, hour, minute, offsetMinutes, -longitude, seconds) +
                     nanIfNoOffset;
  const double phi = latitude * base::kDegreesToRadians;
  const double sinLat = std::sin(phi);
  const double cosLat = std::cos(phi);
  const double jd = julianDayAtLocalTime(year, month, day, hour, minute, offsetMinutes, seconds);
  for (SkyPoint& point : list.points) {
    double ra = point.ra;
    double dec = point.dec;
    if (!point.ofDate) {
      const std::array<double, 2> decRa = precessRaDecToDate(ra, dec, jd);
      dec = decRa[0];
      ra = decRa[1];
    }
    const std::array<double, 2> altAz = horizontalFromHourAngle(lst, ra, dec, sinLat, cosLat);
    point.storeAltAz(altAz[0], altAz[1]);
    result.push_back(altAz[1]);
    result.push_back(altAz[0]);
  }
  list.lastInputs_ = inputs;
  return result;
}

std::vector<double> skyPointsAltAzAt(SkyPointList& list, const base::ZonedDateTime& dateTime, double latitude,
                                     double longitude, std::optional<double> utcOffsetHours) {
  const base::WallClock f = dateTime.wallClock();
  return altAzOfSkyPointList(list, f.year, f.month, f.day, f.hour, f.minute, latitude, longitude, secondsOf(f),
                             utcOffsetHours.value_or(timeZoneOffsetHours(dateTime)));
}

double skyPointRiseSetDayFraction(int year, int month, int day, bool rise, double latitude, double longitude,
                                  double ra, double dec, double utcOffsetHours) {
  SkyPoint point(ra, dec, false);
  std::array<std::optional<double>, 25> hourly;
  const auto altitudeAtHour = [&](int hour) {
    auto& sample = hourly[static_cast<std::size_t>(hour)];
    if (!sample)
      sample = skyPointAltAzAt(point, year, month, day, hour, 0, latitude, longitude, 0.0, utcOffsetHours).altitude;
    return *sample;
  };
  // A wanted crossing between two samples: up through 0 for a rise, down for a set.
  const auto crosses = [rise](double before, double after) {
    return rise ? (before <= 0.0 && 0.0 <= after) : (before >= 0.0 && 0.0 >= after);
  };
  const double defaultResult = altitudeAtHour(0) >= 0.0 ? -1.0 : -2.0;

  int w = 0;
  int v = 24;
  bool firstSplit = true;
  while (v - w > 1) {
    const int mid = w + static_cast<int>(std::lround((v - w) / 2.0));
    if (crosses(altitudeAtHour(w), altitudeAtHour(mid))) {
      v = mid;
    } else if (crosses(altitudeAtHour(mid), altitudeAtHour(v))) {
      w = mid;
    } else if (firstSplit) {
      int j = 0;
      while (j < 24 && !crosses(altitudeAtHour(j), altitudeAtHour(j + 1))) ++j;
      if (j == 24) return defaultResult;
      w = j;
      v = j + 1;
    } else {
      break;
    }
    firstSplit = false;
  }

  if (std::fabs(altitudeAtHour(w)) < kCrossingTolerance) return w / 24.0;
  if (std::fabs(altitudeAtHour(v)) < kCrossingTolerance) return v / 24.0;

  const auto altitudeAtSecond = [&](int second) {
    return skyPointAltAzAt(point, year, month, day, w, 0, latitude, longitude, second, utcOffsetHours).altitude;
  };
  int second = searchCrossingSecond(altitudeAtSecond, 0, 3600, rise, altitudeAtHour(w), altitudeAtHour(v), 0.0);
  if (second < 0) return -2.0;
  if (second > 3600) second = 3600;
  return (w + second / 3600.0) / 24.0;
}

double skyPointRiseDayFraction(const SkyPoint& point, const base::ZonedDateTime& dateTime, double latitude,
                               double longitude) {
  const base::WallClock f = dateTime.wallClock();
  return skyPointRiseSetDayFraction(f.year, f.month, f.day, true, latitude, longitude, point.ra, point.dec,
                                    timeZoneOffsetHours(dateTime));
}

double skyPointSetDayFraction(const SkyPoint& point, const base::ZonedDateTime& dateTime, double latitude,
                              double longitude) {
  const base::WallClock f = dateTime.wallClock();
  return skyPointRiseSetDayFraction(f.year, f.month, f.day, false, latitude, longitude, point.ra, point.dec,
                                    timeZoneOffsetHours(dateTime));
}

}  // namespace orvane::astro
