#include "astronomy/engine/sun_shortcuts.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/zone_offset_hours.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr double kSunRadiusKm = 695700.0;

double altitudeAtMillis(Body body, std::int64_t milliseconds, double latitude, double longitude) {
  return horizontalCoordinatesAt(body, astroTimeFromEpochMillis(milliseconds), {latitude, longitude, 0.0}).altitude;
}

std::optional<Body> planetNamed(const std::string& name) {
  static const char* const kAccepted[] = {"Mercury", "Venus",   "Mars",    "Jupiter",
                                          "Saturn",  "Uranus", "Neptune", "Pluto"};
  for (const char* accepted : kAccepted)
    if (name == accepted) return bodyFromName(name);
  return std::nullopt;
}

}  // namespace

SunSkyState sunPositionAt(const base::ZonedDateTime& dateTime, double latitude, double longitude,
                          Refraction refraction) {
  const AstroTime time = toAstroTime(dateTime);
  const auto [distanceAu, horizontal] = bodyHorizontalAt(Body::Sun, time, latitude, longitude, refraction);
  const double distanceKm = distanceAu * kKmPerAu;
  const double semiDiameter = std::asin(kSunRadiusKm / distanceKm) * 180.0 / base::kPi;
  SunSkyState state{};
  state.altitude = horizontal.altitude;
  state.azimuth = horizontal.azimuth;
  state.semiDiameter = semiDiameter;
  state.distanceKm = distanceKm;
  return state;
}

SunSkyState sunPositionAtCivilTime(double latitude, double longitude, int year, int month, int day, int hour,
                                   int minute, double seconds, double zoneOffsetHours, int daylightOffsetHours) {
  const base::ZonedDateTime instant =
      utcFromLocalFields(year, month, day, hour, minute, daylightOffsetHours, seconds, zoneOffsetHours);
  return sunPositionAt(instant, latitude, longitude);
}

std::pair<double, double> sunAltAzAt(const base::ZonedDateTime& dateTime, double latitude, double longitude) {
  const HorizontalCoordinates h = horizontalCoordinatesAt(Body::Sun, astroTimeFromDateTime(dateTime),
                                                         {latitude, longitude, 0.0}, Refraction::None);
  return {h.altitude, h.azimuth};
}

double sunAltitudeAt(std::int64_t millisecondsSinceEpoch, double latitude, double longitude) {
  return altitudeAtMillis(Body::Sun, millisecondsSinceEpoch, latitude, longitude);
}

double moonAltitudeAt(std::int64_t millisecondsSinceEpoch, double latitude, double longitude) {
  return altitudeAtMillis(Body::Moon, millisecondsSinceEpoch, latitude, longitude);
}

double visibleDiscFraction(double altitude, double semiDiameter) {
  if (semiDiameter <= 0.0) return 0.0;
  return std::clamp((altitude + semiDiameter) / (2.0 * semiDiameter), 0.0, 1.0);
}

PlanetPosition planetPositionAt(Body body, const AstroTime& time) {
  const AstroVector v = geoVector(body, time, Aberration::Corrected);
  double ra = std::atan2(v.y, v.x) * 12.0 / base::kPi;
  if (ra < 0.0) ra += 24.0;
  const double distance = v.length();
  const double dec = std::asin(std::clamp(v.z / distance, -1.0, 1.0)) * base::kRadiansToDegrees;
  return {SkyPoint(ra, dec, false), distance};
}

std::vector<std::pair<std::string, PlanetPosition>> planetPositions(
    const base::ZonedDateTime& dateTime, const std::optional<std::vector<std::string>>& names) {
  const AstroTime time = toAstroTime(dateTime);
  const std::vector<std::string> wanted =
      names.value_or(std::vector<std::string>{"Mercury", "Venus", "Mars", "Jupiter", "Saturn"});
  std::vector<std::pair<std::string, PlanetPosition>> result;
  for (const std::string& name : wanted) {
    const std::optional<Body> body = planetNamed(name);
    if (!body) continue;
    const PlanetPosition position = planetPositionAt(*body, time);
    // A repeated name keeps its first place with the value of its last occurrence.
    const auto existing = std::find_if(result.begin(), result.end(),
                                       [&name](const auto& entry) { return entry.first == name; });
    if (existing != result.end())
      existing->second = position;
    else
      result.emplace_back(name, position);
  }
  return result;
}

}  // namespace orvane::astro
