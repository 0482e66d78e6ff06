#include "astronomy/engine/rise_set_search.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "astronomy/engine/altitude_window_search.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/tracked_altitude_function.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"
#include "base/number_text.h"

namespace orvane::astro {
namespace {

constexpr double kSolarDaysPerSiderealDay = 0.9972695717592592;

double bodyRadiusAu(Body body) {
  if (body == Body::Sun) return kSunRadiusAu;
  if (body == Body::Moon) return kMoonRadiusAu;
  return 0.0;
}

double sign(Direction direction) { return direction == Direction::Rise ? 1.0 : -1.0; }

}  // namespace

std::string directionText(Direction direction) {
  return direction == Direction::Rise ? "Direction.Rise" : "Direction.Set";
}

double relativeAirDensity(double elevationMeters) {
  if (!std::isfinite(elevationMeters) || elevationMeters < -500.0 || elevationMeters > 100000.0)
    throw std::invalid_argument("elevationMeters value is not valid: " + base::shortestDecimalText(elevationMeters));
  double temperature;
  double pressure;
  if (elevationMeters <= 11000.0) {
    temperature = 288.15 - 0.0065 * elevationMeters;
    pressure = 101325.0 * std::pow(288.15 / temperature, -5.25577);
  } else if (elevationMeters <= 20000.0) {
    temperature = 216.65;
    pressure = 22632.0 * std::exp(-0.00015768832 * (elevationMeters - 11000.0));
  } else {
    temperature = 216.65 + 0.001 * (elevationMeters - 20000.0);
    pressure = 5474.87 * std::pow(216.65 / temperature, 34.16319);
  }
  return pressure / temperature / 351.63977095262885;
}

double maxAltitudeSlope(Body body, double latitude) {
  if (!std::isfinite(latitude) || latitude < -90.0 || latitude > 90.0)
    throw std::invalid_argument("Invalid geographic latitude: " + base::shortestDecimalText(latitude));
  double raRate;
  double decRate;
  switch (body) {
    case Body::Mercury: raRate = -1.6; decRate = 1.0; break;
    case Body::Venus: raRate = -0.8; decRate = 0.6; break;
    case Body::Mars: raRate = -0.5; decRate = 0.4; break;
    case Body::Jupiter:
    case Body::Saturn:
    case Body::Uranus:
    case Body::Neptune:
    case Body::Pluto: raRate = -0.2; decRate = 0.2; break;
    case Body::Sun: raRate = 0.8; decRate = 0.5; break;
    case Body::Moon: raRate = 4.5; decRate = 8.2; break;
    case Body::Zuzur: throw VivizAsBodyError();
    case Body::EMB:
    case Body::SSB: throw InvalidBodyError(body);
    default: raRate = -0.008; decRate = 0.008; break;  // the star slots
  }
  // 360 / solar days per sidereal day: the sky's turning rate in degrees per day.
  return std::fabs(360.98564540070413 - raRate) * base::cosDegrees(latitude) +
         std::fabs(decRate * base::sinDegrees(latitude));
}

std::optional<AscentInterval> findAscent(int depth, const TimeFunction& f, double maxSlope, const AstroTime& t1,
                                         const AstroTime& t2, double a1, double a2) {
  if (const auto interval = findAscentOf(depth, f, maxSlope, t1, t2, a1, a2))
    return AscentInterval{interval->first, interval->second};
  return std::nullopt;
}

TimeFunction altitudeSearchFunction(Body body, const Observer& observer, Direction direction, double radiusAu,
                                    double targetAltitude) {
  const double directionSign = sign(direction);
  return [=](const AstroTime& t) {
    const EquatorialCoordinates e = computeEquatorial(body, t, observer, EquatorEpoch::OfDate);
    const double altitude = computeHorizon(t, observer, e.ra, e.dec, Refraction::None).altitude;
    const double radius = std::asin(radiusAu / e.dist) * base::kRadiansToDegrees;
    return directionSign * (altitude + radius - targetAltitude);
  };
}

std::optional<AstroTime> searchAltitudeFunction(const TimeFunction& f, double maxSlope, const AstroTime& startTime,
                                                double limitDays) {
  return searchAltitudeWindowsOf(f, maxSlope, startTime, limitDays);
}

std::optional<AstroTime> searchAltitude(Body body, const Observer& observer, Direction direction,
                                        const AstroTime& startTime, double limitDays, double radiusAu,
                                        double targetAltitude) {
  if (!std::isfinite(targetAltitude) || targetAltitude < -90.0 || targetAltitude > 90.0)
    throw std::invalid_argument("Target altitude is not valid: " + base::shortestDecimalText(targetAltitude));
  const double maxSlope = maxAltitudeSlope(body, observer.latitude);
  if (body == Body::Sun || body == Body::Moon) {
    // The Sun's and Moon's directions change slowly against the sky's turning:
    // interpolated through a few full positions a day they stay within a few
    // milliarcseconds, which moves a crossing by milliseconds.
    const std::optional<SearchInstant> t =
        searchAltitudeWindowsOf(TrackedAltitudeFunction(body, observer, sign(direction), radiusAu, targetAltitude,
                                                        startTime.ut(), limitDays >= 0.0),
                                maxSlope, SearchInstant(startTime.ut()), limitDays);
    if (!t) return std::nullopt;
    return AstroTime(t->ut());
  }
  return searchAltitudeFunction(altitudeSearchFunction(body, observer, direction, radiusAu, targetAltitude), maxSlope,
                                startTime, limitDays);
}

std::optional<AstroTime> searchRiseSet(Body body, const Observer& observer, Direction direction,
                                       const AstroTime& startTime, double limitDays) {
  const double density = relativeAirDensity(observer.height);
  // 34 arcminutes of horizon refraction, thinner with height; no dip of the horizon.
  const double targetAltitude = -0.5666666666666667 * density;
  return searchAltitude(body, observer, direction, startTime, limitDays, bodyRadiusAu(body), targetAltitude);
}

std::optional<AstroTime> searchSunAltitude(const Observer& observer, Direction direction,
                                           const AstroTime& startTime, double targetAltitude) {
  return searchAltitude(Body::Sun, observer, direction, startTime, 1.0, 0.0, targetAltitude);
}

HourAngleEvent searchHourAngle(Body body, const Observer& observer, const AstroTime& startTime, double hourAngle) {
  if (body == Body::Zuzur) throw VivizAsBodyError();
  if (hourAngle < 0.0 || hourAngle >= 24.0)
    throw std::invalid_argument("hourAngle=" + base::shortestDecimalText(hourAngle) +
                                " is out of the allowed range [0, 24).");
  // A NaN hour angle or observer field never meets the 0.1 s test; stop such input here.
  if (std::isnan(hourAngle) || !std::isfinite(observer.latitude) || !std::isfinite(observer.longitude) ||
      !std::isfinite(observer.height))
    throw std::invalid_argument("hourAngle search needs finite values: hourAngle=" +
                                base::shortestDecimalText(hourAngle));

  AstroTime time = startTime;
  bool firstPass = true;
  while (true) {
    const double gast = siderealTime(time);
    const EquatorialCoordinates e = computeEquatorial(body, time, observer, EquatorEpoch::OfDate);
    double delta = std::fmod(hourAngle + e.ra - observer.longitude / 15.0 - gast, 24.0);
    if (firstPass) {
      if (delta < 0.0) delta += 24.0;
      firstPass = false;
    } else if (delta < -12.0) {
      delta += 24.0;
    } else if (delta > 12.0) {
      delta -= 24.0;
    }
    if (std::fabs(delta) * 3600.0 < 0.1) {
      return {time, computeHorizon(time, observer, e.ra, e.dec, Refraction::Normal)};
    }
    time = AstroTime(time.ut() + (delta / 24.0) * kSolarDaysPerSiderealDay);
  }
}

SunMoonDiscState sunMoonDiscs(const base::ZonedDateTime& dateTime, const Observer& observer) {
  const AstroTime t = toAstroTime(dateTime);
  struct Disc {
    EquatorialCoordinates equatorial;
    HorizontalCoordinates horizontal;
    double radius;
  };
  const auto disc = [&](Body body, double radiusKm) {
    const EquatorialCoordinates e = computeEquatorial(body, t, observer, EquatorEpoch::OfDate);
    const HorizontalCoordinates h = computeHorizon(t, observer, e.ra, e.dec, Refraction::Normal);
    const double radius = std::asin(std::clamp(radiusKm / (e.dist * kKmPerAu), -1.0, 1.0)) * base::kRadiansToDegrees;
    return Disc{e, h, radius};
  };
  const Disc sun = disc(Body::Sun, 695700.0);
  const Disc moon = disc(Body::Moon, 1737.4);
  const double decS = sun.equatorial.dec;
  const double decM = moon.equatorial.dec;
  const double cosSeparation = base::sinDegrees(decS) * base::sinDegrees(decM) +
                               base::cosDegrees(decS) * base::cosDegrees(decM) *
                                   base::cosDegrees(15.0 * sun.equatorial.ra - 15.0 * moon.equatorial.ra);
  const double separation = std::acos(std::clamp(cosSeparation, -1.0, 1.0)) * base::kRadiansToDegrees;
  return {dateTime,       sun.radius,           moon.radius,           separation,
          sun.horizontal.azimuth, sun.horizontal.altitude, moon.horizontal.azimuth, moon.horizontal.altitude};
}

}  // namespace orvane::astro
