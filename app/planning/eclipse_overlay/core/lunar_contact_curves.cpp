/*
 * Computes the curves on the Earth along which the Moon stands on the horizon at each contact of a
 * lunar eclipse. A file name supplies a date, a search near that date supplies the peak and the
 * half-durations, and these give the contact instants. For each instant the point under the Moon
 * is found, and the horizon is traced around it, bearing by bearing, then split at the
 * antimeridian for drawing. A small circle marks the point under the Moon at the peak. Latitudes,
 * longitudes and arcs are passed in degrees, bearings in radians, and vectors are in equatorial
 * Earth radii.
 */
#include "planning/eclipse_overlay/core/lunar_contact_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/rotation_matrix.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/zoned_date_time.h"
#include "planning/eclipse_overlay/core/antimeridian_split.h"

namespace orvane::planning {
namespace {

using common::GeoPoint;

constexpr double kAstronomicalUnitKm = 149597870.69098932;
constexpr double kEquatorialRadiusKm = 6378.1366;
constexpr double kEccentricitySquared = 0.0066943799901413165;
// About 34 arc minutes, added to the geometric altitude: the Moon's centre appears on the horizon
// while it is still this far below it.
constexpr double kHorizonRefractionDegrees = 0.5667;
// Noon on 1 January 2000, the zero point of the day count passed to the astronomy engine.
constexpr std::int64_t kJ2000EpochMillis = 946728000000;
constexpr std::int64_t kMillisPerDay = 86400000;
constexpr std::int64_t kMicrosPerDay = 86400000000;
constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kRadians = std::numbers::pi / 180;

struct Contact {
  const char* name;
  std::uint32_t colour;
  std::int64_t instantMicros;
};

std::int64_t minutesToMicros(double minutes) { return static_cast<std::int64_t>(std::llround(minutes * 60e6)); }

// C++ division rounds toward zero, which would move instants before 1970 forward. For -1500 and
// 1000 the quotient is -1 with a remainder of -500, so the result is lowered to -2.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Takes the runs by value so their points can be moved into the shapes. Numbers restart at 0 for
// each prefix: a p1 curve cut in two becomes "eclipse_gen_p1_0" and "eclipse_gen_p1_1".
void appendRuns(EclipseOverlayShapes& shapes, const std::string& prefix,
                std::vector<std::vector<GeoPoint>> runs, std::uint32_t colour, double width) {
  for (std::size_t k = 0; k < runs.size(); ++k) {
    shapes.polylines.push_back({.id = prefix + std::to_string(k),
                                .points = std::move(runs[k]),
                                .colour = colour,
                                .width = width,
                                .drawingOrder = 0});
  }
}

}  // namespace

// Accepts only the three lunar prefixes and the whole name, so a solar file name gives none. The
// result is 00:00 UTC of the date, not the peak.
std::optional<std::int64_t> parseLunarEclipseFileDate(std::string_view fileName) {
  static const std::regex pattern(R"(^(tle|ple|nle)_(\d{4})_(\d{2})_(\d{2})\.kml$)");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_match(fileName.begin(), fileName.end(), match, pattern)) return std::nullopt;
  return base::ZonedDateTime::utc(std::stoll(match[2].str()), std::stoll(match[3].str()), std::stoll(match[4].str()))
      .millisecondsSinceEpoch();
}

std::optional<EclipseOverlayShapes> lunarEclipseShapesForFile(std::string_view fileName) {
  const std::optional<std::int64_t> date = parseLunarEclipseFileDate(fileName);
  if (!date) return std::nullopt;
  // Starts a day before the date, so that a peak at or near its midnight still lies after the
  // search start. The kind that is drawn comes from this search, not from the name's prefix.
  const astro::LunarEclipseInfo eclipse = astro::searchLunarEclipse(astro::astroTimeFromEpochMillis(*date - kMillisPerDay));
  const std::int64_t peakMicros = astro::astroTimeToEpochMillis(eclipse.peak) * 1000;
  // The search returns the next eclipse however far ahead it is, so this rejects a date without
  // one. A peak at 15:00 on the date is 15 hours off and passes; one a month later does not.
  if (std::llabs(peakMicros - *date * 1000) > kMicrosPerDay) return std::nullopt;
  return lunarContactCurves(eclipse.kind, peakMicros, eclipse.semiDurationPartial, eclipse.semiDurationPenumbral,
                            eclipse.semiDurationTotal);
}

EclipseOverlayShapes lunarContactCurves(astro::EclipseKind kind, std::int64_t peakMicros, double semiDurationPartial,
                                        double semiDurationPenumbral, double semiDurationTotal) {
  constexpr std::uint32_t kPenumbral = 0xB000FF00u;
  constexpr std::uint32_t kPartial = 0xB0FFFF00u;
  constexpr std::uint32_t kTotal = 0xB0FF0000u;
  // The kind decides which contacts exist: two for a penumbral eclipse, four for a partial and six
  // for a total one. The half-durations of the other phases are then not used.
  const bool umbral = kind == astro::EclipseKind::Partial || kind == astro::EclipseKind::Total;
  const bool total = kind == astro::EclipseKind::Total;

  std::vector<Contact> contacts;
  contacts.push_back({"p1", kPenumbral, peakMicros - minutesToMicros(semiDurationPenumbral)});
  if (umbral) contacts.push_back({"u1", kPartial, peakMicros - minutesToMicros(semiDurationPartial)});
  if (total) contacts.push_back({"u2", kTotal, peakMicros - minutesToMicros(semiDurationTotal)});
  if (total) contacts.push_back({"u3", kTotal, peakMicros + minutesToMicros(semiDurationTotal)});
  if (umbral) contacts.push_back({"u4", kPartial, peakMicros + minutesToMicros(semiDurationPartial)});
  contacts.push_back({"p4", kPenumbral, peakMicros + minutesToMicros(semiDurationPenumbral)});

  EclipseOverlayShapes shapes;
  for (const Contact& contact : contacts) {
    appendRuns(shapes, std::string("eclipse_gen_") + contact.name + "_", moonHorizonCurve(contact.instantMicros),
               contact.colour, 2);
  }
  const SubLunarPoint greatest = subLunarPoint(peakMicros);
  appendRuns(shapes, "eclipse_gen_greatest_", greatestEclipseCircle(greatest.latitude, greatest.longitude),
             0xE0FFFFFFu, 1.5);
  return shapes;
}

SubLunarPoint subLunarPoint(std::int64_t instantMicros) {
  const std::int64_t millis = floorDiv(instantMicros, 1000);
  // The engine counts days from J2000, so 43200000 milliseconds after that epoch become 0.5.
  const astro::AstroTime time(static_cast<double>(millis - kJ2000EpochMillis) / static_cast<double>(kMillisPerDay));
  // Sidereal time is measured from the equinox of date, so the Moon's J2000 vector must be turned
  // to the same axes before the two are subtracted.
  const astro::AstroVector ofDate = astro::rotateVector(astro::rotationJ2000ToOfDate(time), astro::geoMoon(time));
  const astro::EquatorialCoordinates equatorial = astro::equatorialFromVector(ofDate);
  // The point under the Moon has the declination as its latitude. Hours become degrees at 15 each:
  // a right ascension of 3 h at sidereal time 20 h gives -255, normalised to 105 degrees east.
  return {.latitude = equatorial.dec,
          .longitude = normalizeLongitude((equatorial.ra - astro::siderealTime(time)) * 15),
          .distanceRadii = equatorial.dist * kAstronomicalUnitKm / kEquatorialRadiusKm};
}

std::vector<std::vector<GeoPoint>> moonHorizonCurve(std::int64_t instantMicros) {
  const SubLunarPoint subLunar = subLunarPoint(instantMicros);
  const double lat = subLunar.latitude * kRadians;
  const double lon = subLunar.longitude * kRadians;
  // The Moon's centre in Earth-fixed axes, in the same unit as the observer's position in
  // moonApparentAltitude, so the two can be subtracted.
  const double moon[3] = {std::cos(lat) * std::cos(lon) * subLunar.distanceRadii,
                          std::cos(lat) * std::sin(lon) * subLunar.distanceRadii,
                          std::sin(lat) * subLunar.distanceRadii};
  std::vector<GeoPoint> points;
  points.reserve(361);
  // One point per degree of bearing; 0 and 360 are both computed so that the curve closes.
  for (int j = 0; j <= 360; ++j) {
    const double bearing = j * 2 * std::numbers::pi / 360;
    const auto altitude = [&](double distance) { return moonApparentAltitude(moon, subLunar, bearing, distance); };
    // Secant search for the arc at which the Moon's apparent altitude is 0,
    // starting just inside the geometric horizon (90 degrees from the zenith).
    double o = 89.4;
    double t = 90;
    double f = altitude(o);
    double g = altitude(t);
    for (int step = 0; step < 12; ++step) {
      // Two nearly equal altitudes would make the division below blow up, so the search stops and
      // keeps the latest arc.
      if (g - f == 0 || std::abs(g - f) <= 1e-9) break;
      // Where the straight line through the last two samples meets altitude 0. With 0.2 at 89.4
      // and -0.4 at 90, the next arc is 90 - 0.6 * 0.4 / 0.6 = 89.6.
      const double u = t - (t - o) * g / (g - f);
      const double w = altitude(u);
      if (w == 0 || std::abs(w) < 1e-6) {
        t = u;
        break;
      }
      // Drops the older sample. The order matters: each old value must be copied before it is
      // overwritten.
      f = g;
      o = t;
      g = w;
      t = u;
    }
    // If twelve steps do not reach the tolerance, the last estimate is used, so every bearing
    // still yields a point.
    points.push_back(sphericalOffsetPoint(subLunar.latitude, subLunar.longitude, bearing, t));
  }
  return splitCurveAtAntimeridian(points);
}

double moonApparentAltitude(const double (&moonVector)[3], const SubLunarPoint& subLunar, double bearingRadians,
                            double distanceDegrees) {
  const GeoPoint observer = sphericalOffsetPoint(subLunar.latitude, subLunar.longitude, bearingRadians, distanceDegrees);
  const double lat = observer.latitude * kRadians;
  const double lon = observer.longitude * kRadians;
  const double sinLat = std::sin(lat);
  // Radius of curvature of the ellipsoid at this latitude, in equatorial radii: 1 at the equator
  // and slightly more toward the poles. The factor in the z coordinate below then flattens the
  // Earth.
  const double n = 1 / std::sqrt(1 - kEccentricitySquared * sinLat * sinLat);
  const double position[3] = {n * std::cos(lat) * std::cos(lon), n * std::cos(lat) * std::sin(lon),
                              n * (1 - kEccentricitySquared) * sinLat};
  const double vertical[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), sinLat};
  // Looking from the surface instead of the Earth's centre brings in parallax, which lowers a Moon
  // about 60 radii away by nearly one degree at the horizon.
  const double d[3] = {moonVector[0] - position[0], moonVector[1] - position[1], moonVector[2] - position[2]};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const double sine = (vertical[0] * d[0] + vertical[1] * d[1] + vertical[2] * d[2]) / length;
  // Rounding can push the sine just past 1, for which asin would return NaN.
  return std::asin(std::clamp(sine, -1.0, 1.0)) * kDegrees + kHorizonRefractionDegrees;
}

// Follows a great circle on a sphere, with the bearing clockwise from north. From latitude 0,
// longitude 0, a bearing of 90 degrees and an arc of 90 degrees lead to latitude 0, longitude 90.
// atan2 keeps the right quadrant for arcs beyond 90 degrees.
GeoPoint sphericalOffsetPoint(double latitude, double longitude, double bearingRadians, double distanceDegrees) {
  const double lat = latitude * kRadians;
  const double d = distanceDegrees * kRadians;
  const double lat2 = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(bearingRadians));
  const double dLon = std::atan2(std::sin(bearingRadians) * std::sin(d) * std::cos(lat),
                                 std::cos(d) - std::sin(lat) * std::sin(lat2));
  return {lat2 * kDegrees, normalizeLongitude(longitude + dLon * kDegrees)};
}

// fmod keeps the sign of its input, so negative values are first lifted by 360. The result lies
// above -180 and up to 180: 190 gives -170, -190 gives 170, and -180 gives 180.
double normalizeLongitude(double degrees) {
  double m = std::fmod(degrees, 360.0);
  if (m < 0) m += 360;
  if (m > 180) m -= 360;
  if (m < -180) m += 360;
  return m;
}

std::vector<std::vector<GeoPoint>> greatestEclipseCircle(double latitude, double longitude) {
  std::vector<GeoPoint> points;
  points.reserve(73);
  // Steps of 5 degrees, with the first point repeated at the end to close the circle of 1.5
  // degrees radius.
  for (int j = 0; j <= 72; ++j) {
    points.push_back(sphericalOffsetPoint(latitude, longitude, j * 2 * std::numbers::pi / 72, 1.5));
  }
  return splitCurveAtAntimeridian(points);
}

}  // namespace orvane::planning
