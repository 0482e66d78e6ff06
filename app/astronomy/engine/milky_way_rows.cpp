#include "astronomy/engine/milky_way_rows.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "astronomy/engine/galactic_frame.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {
namespace {

constexpr double kSiderealPerSolar = 1.0027379093;
constexpr double kKmPerAuRounded = 149597870.7;

double hoursModulo24(double hours) { return hours - 24.0 * std::floor(hours / 24.0); }

}  // namespace

std::optional<MilkyWayCompositionRow> milkyWayCompositionRowAt(const Observer& observer, int year, int month, int day,
                                                               std::int32_t utcOffsetSeconds, double longitude,
                                                               double targetSiderealTime, double maxSunAltitude) {
  return milkyWayCompositionRowAfter(
      observer, base::ZonedDateTime::fromWallClock({year, month, day}, utcOffsetSeconds).millisecondsSinceEpoch(),
      longitude, targetSiderealTime, maxSunAltitude);
}

std::optional<MilkyWayCompositionRow> milkyWayCompositionRowAfter(const Observer& observer, std::int64_t m0,
                                                                  double longitude, double targetSiderealTime,
                                                                  double maxSunAltitude) {
  const double lst0 = hoursModulo24(siderealTime(astroTimeFromEpochMillis(m0)) + longitude / 15.0);
  const double dh = hoursModulo24(targetSiderealTime - lst0);
  const auto offset = static_cast<std::int64_t>(std::round(dh / kSiderealPerSolar * 3600000.0));
  const std::int64_t m = m0 + offset;
  const AstroTime t = astroTimeFromEpochMillis(m);
  if (horizontalCoordinatesAt(Body::Sun, t, observer, Refraction::None).altitude >= maxSunAltitude) return std::nullopt;
  return milkyWayCompositionRow(m, observer, longitude);
}

AltAz galacticCenterAltAz(std::int64_t timeMs, double latitude, double longitude) {
  const Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const auto [altitude, azimuth] =
      horizontalOfJ2000Point(astroTimeFromEpochMillis(timeMs), observer, kGalacticCoreRa, kGalacticCoreDec);
  return {.altitude = altitude, .azimuth = azimuth};
}

MilkyWayCompositionRow milkyWayCompositionRow(std::int64_t timeMs, const Observer& observer, double longitude) {
  const AstroTime t = astroTimeFromEpochMillis(timeMs);
  MilkyWayCompositionRow row{};
  row.timeMs = timeMs;
  std::tie(row.mwcAlt, row.mwcAz) = horizontalOfJ2000Point(t, observer, kGalacticCoreRa, kGalacticCoreDec);
  const HorizontalCoordinates sun = horizontalCoordinatesAt(Body::Sun, t, observer, Refraction::None);
  row.sunAlt = sun.altitude;
  row.sunAz = sun.azimuth;
  const EquatorialCoordinates moon = computeEquatorial(Body::Moon, t, observer, EquatorEpoch::OfDate);
  const HorizontalCoordinates moonHorizontal = computeHorizon(t, observer, moon.ra, moon.dec, Refraction::Normal);
  row.moonAlt = moonHorizontal.altitude;
  row.moonAz = moonHorizontal.azimuth;
  row.moonDistKm = moon.dist * kKmPerAuRounded;
  row.moonIllum = computeIllumination(Body::Moon, t).phaseFraction;
  row.moonPa = moonPhase(t);
  std::tie(row.sArE, row.sArA) = galacticArcHighPoint(t, observer, false, longitude);
  std::tie(row.wArE, row.wArA) = galacticArcHighPoint(t, observer, true, longitude);
  row.gap = altAzSeparation(row.moonAlt, row.moonAz, row.mwcAlt, row.mwcAz);
  return row;
}

std::pair<double, double> galacticArcHighPoint(const AstroTime& time, const Observer& observer,
                                               bool anticentreSide, double longitude) {
  const double lst = hoursModulo24(siderealTime(time) + longitude / 15.0);
  const double sinLat = base::sinDegrees(observer.latitude);
  const double cosLat = base::cosDegrees(observer.latitude);
  const GalacticEquatorPoint* best = nullptr;
  double bestAltitude = -91.0;
  for (const GalacticEquatorPoint& p : galacticEquatorPoints()) {
    const double l = p.galacticLongitude;
    const bool taken = anticentreSide ? (l >= 120.0 && l <= 240.0) : (l <= 60.0 || l >= 300.0);
    if (!taken) continue;
    // A quick altitude only chooses the point.
    const double altitude =
        std::asin(std::clamp(
            base::sinDegrees(p.dec) * sinLat + base::cosDegrees(p.dec) * cosLat * base::cosDegrees((lst - p.ra) * 15.0),
            -1.0, 1.0)) *
        base::kRadiansToDegrees;
    if (altitude > bestAltitude) {
      bestAltitude = altitude;
      best = &p;
    }
  }
  if (!best) return {-90.0, 0.0};
  return horizontalOfJ2000Point(time, observer, best->ra, best->dec);
}

double altAzSeparation(double alt1, double az1, double alt2, double az2) {
  return std::acos(std::clamp(base::sinDegrees(alt1) * base::sinDegrees(alt2) +
                                  base::cosDegrees(alt1) * base::cosDegrees(alt2) * base::cosDegrees(az1 - az2),
                              -1.0, 1.0)) *
         base::kRadiansToDegrees;
}

}  // namespace orvane::astro
