/*
 * Turns a chosen body, a place and an instant into azimuth, apparent altitude and disc radius.
 * Sun, Moon and planets go through bodyDirection, which has the astronomy engine work out where
 * the body is at that time; stars, deep-sky objects and the galactic centre go through
 * fixedDirection with given coordinates. A civil time is first reduced to an epoch instant, so
 * both public overloads end in the same computation. There is no shared state.
 */
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"

#include <cmath>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"

namespace orvane::map {

namespace {

constexpr double kJ2000UnixMs = 946'728'000'000.0;  // 2000-01-01 12:00 UT
constexpr double kDayMs = 86'400'000.0;
constexpr double kKmPerAu = 149'597'870.7;
constexpr double kSunRadiusKm = 696'000.0;
constexpr double kMoonRadiusKm = 1'737.4;
// Sagittarius A*, J2000 (hours, degrees).
constexpr double kGalacticCentreRaHours = 17.761122;
constexpr double kGalacticCentreDecDegrees = -29.007810;

// The disc's radius is the angle whose sine is radius over distance: for the Sun at 1 au, 696000 /
// 149597870.7 = 0.00465, about 0.267 degrees. The cap at 1 keeps asin inside its domain when the
// distance is smaller than the radius.
double discRadiusDegrees(double radiusKm, double distanceAu) {
  return std::asin(std::min(1.0, radiusKm / (distanceAu * kKmPerAu))) * 180.0 / std::numbers::pi;
}

TargetDirection bodyDirection(astro::Body body, const astro::AstroTime& time, const common::GeoPoint& point,
                              double radiusKm) {
  const auto [distance, horizontal] =
      astro::bodyHorizontalAt(body, time, point.latitude, point.longitude, astro::Refraction::Normal);
  // A radius of 0 marks a body treated as a point, as the planets are, and skips the disc
  // computation.
  return {horizontal.azimuth, horizontal.altitude, radiusKm > 0 ? discRadiusDegrees(radiusKm, distance) : 0.0};
}

TargetDirection fixedDirection(double raHours, double decDegrees, const astro::AstroTime& time,
                               const common::GeoPoint& point) {
  const astro::HorizontalCoordinates horizontal =
      astro::computeHorizon(time, astro::Observer{point.latitude, point.longitude, 0}, raHours, decDegrees,
                            astro::Refraction::Normal);
  return {horizontal.azimuth, horizontal.altitude, 0};
}

}  // namespace

TargetDirection targetDirectionAt(const AlignmentTargetChoice& choice, const common::GeoPoint& point,
                                  std::int64_t timeMs) {
  // The engine counts time in days from J2000, so 946771200000 ms, twelve hours after it, becomes
  // 0.5.
  const astro::AstroTime time((static_cast<double>(timeMs) - kJ2000UnixMs) / kDayMs);
  switch (choice.kind) {
    case AlignmentTarget::sun:
      return bodyDirection(astro::Body::Sun, time, point, kSunRadiusKm);
    case AlignmentTarget::moon:
      return bodyDirection(astro::Body::Moon, time, point, kMoonRadiusKm);
    case AlignmentTarget::track:
      throw UnsupportedTargetError("a track is not a celestial target");
    // Leaves the switch for the sky object handling below; the other kinds have returned or thrown
    // by then.
    case AlignmentTarget::sky:
      break;
  }
  if (!choice.skyObject) throw UnsupportedTargetError("a sky target needs a sky object");
  const SkyObjectEntry& object = *choice.skyObject;
  switch (object.kind) {
    case AlignmentSkyObjectKind::planet: {
      const auto found = planetBodies().find(object.name);
      // An unknown name is a body below every horizon, not an error: saved
      // plans may carry names of another catalogue.
      if (found == planetBodies().end()) return {0, -90, 0};
      return bodyDirection(found->second, time, point, 0);
    }
    case AlignmentSkyObjectKind::milkyWayCenter:
      return fixedDirection(kGalacticCentreRaHours, kGalacticCentreDecDegrees, time, point);
    case AlignmentSkyObjectKind::star:
    case AlignmentSkyObjectKind::deepSky:
      return fixedDirection(object.ra, object.dec, time, point);
  }
  // Reached only when kind holds a value outside the four enumerators.
  throw UnsupportedTargetError("unknown sky object kind");
}

std::int64_t targetInstantUtc(const AlignmentTargetChoice& choice, const base::DateTime& civilTime) {
  const base::DateTime fields =
      base::DateTime::utc(civilTime.year(), civilTime.month(), civilTime.day(), civilTime.hour(), civilTime.minute(),
                          civilTime.second(), civilTime.millisecond());
  // Local time runs ahead of UTC for a positive offset, hence the subtraction: 12:00 at 5.5 hours
  // loses 19800000 ms and gives 06:30 UTC.
  return fields.millisecondsSinceEpoch() - std::llround(choice.utcOffsetHours * 3'600'000.0);
}

TargetDirection targetDirectionAt(const AlignmentTargetChoice& choice, const common::GeoPoint& point,
                                  const base::DateTime& civilTime) {
  return targetDirectionAt(choice, point, targetInstantUtc(choice, civilTime));
}

}  // namespace orvane::map
