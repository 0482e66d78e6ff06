/*
 * Finds the bodies a mount can be aimed at for one instant and place, and turns scale readings
 * taken on such a body into settings for the pole. The Sun's altitude is worked out first, because
 * it decides the Sun's own entry and then limits which planets and stars the sky is dark enough
 * for. Accepted bodies go through one local helper that measures their distance from the pole, and
 * the list is sorted by that distance at the end. The mount correction is separate arithmetic that
 * needs only the latitude, the readings and the target's position.
 */
#include "planning/photo_calculators/polar/core/polar_targets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astronomy/engine/body.h"
#include "astronomy/engine/illumination.h"
#include "base/angle_math.h"
#include "planning/photo_calculators/polar/core/polar_quick_reference.h"

namespace orvane::planning {

namespace {

constexpr std::array kPlanets{astro::Body::Mercury, astro::Body::Venus, astro::Body::Mars, astro::Body::Jupiter,
                              astro::Body::Saturn};
constexpr double kBrightestCatalogueMagnitude = 1.5;

}  // namespace

// The bounds are strict: magnitude −0.1 gives −6, exactly 0 gives −12 and exactly 1 gives −18.
double darknessLimitDeg(double magnitude) {
  if (magnitude < 0) return -6;
  if (magnitude < 1) return -12;
  return -18;
}

std::vector<PolarTarget> polarTargetsAt(const base::DateTime& time, double latitudeDeg, double longitudeDeg,
                                        const std::vector<common::CatalogueStar>* stars,
                                        const PolarTargetNames& names) {
  const bool northern = isNorthernLatitude(latitudeDeg);
  // The pole that is up stands at |latitude|, due north or due south: latitude −34 gives altitude
  // 34 at azimuth 180.
  const double poleAltitude = std::clamp(std::abs(latitudeDeg), 0.0, 90.0);
  const double poleAzimuth = northern ? 0 : 180;
  std::vector<PolarTarget> targets;
  const auto add = [&](std::string id, std::string name, const astro::AltAz& at, std::optional<double> magnitude) {
    targets.push_back({.id = std::move(id),
                       .name = std::move(name),
                       .azimuthDeg = at.azimuth,
                       .altitudeDeg = at.altitude,
                       .poleDistanceDeg = base::angularSeparationDeg(at.azimuth, at.altitude, poleAzimuth, poleAltitude),
                       .magnitude = magnitude});
  };

  const astro::AltAz sun = bodyHorizontal(astro::Body::Sun, time, latitudeDeg, longitudeDeg);
  const double sunAltitude = sun.altitude;
  if (sun.altitude > 0) add("sun", names.body("Sun"), sun, std::nullopt);
  const astro::AltAz moon = bodyHorizontal(astro::Body::Moon, time, latitudeDeg, longitudeDeg);
  if (moon.altitude > 0) add("moon", names.body("Moon"), moon, std::nullopt);

  // The pole star needs a nautical-dark sky whatever its magnitude.
  const PoleStar& pole = poleStarFor(latitudeDeg);
  const astro::AltAz poleStar =
      fixedStarHorizontal(time, pole.rightAscensionHours, pole.declinationDeg, latitudeDeg, longitudeDeg);
  // Both pole stars are fainter than magnitude 1, so darknessLimitDeg would ask for −18 here; the
  // fixed −12 lists them earlier in the evening.
  if (poleStar.altitude > 0 && sunAltitude <= -12) {
    add(std::string(pole.id), names.poleStar(northern), poleStar, pole.magnitude);
  }

  const astro::AstroTime astroTime = polarAstroTime(time);
  for (const astro::Body planet : kPlanets) {
    const astro::AltAz at = bodyHorizontal(planet, time, latitudeDeg, longitudeDeg);
    if (at.altitude <= 0) continue;
    // A planet's brightness changes over time, so its limit comes from the magnitude at this
    // instant.
    const double magnitude = astro::computeIllumination(planet, astroTime).magnitude;
    // With the Sun at −8, a planet of magnitude −4 (limit −6) stays, while one of 0.7 (limit −12)
    // is skipped.
    if (sunAltitude > darknessLimitDeg(magnitude)) continue;
    const std::string english(astro::bodyName(planet));
    add("planet_" + english, names.body(english), at, magnitude);
  }

  if (stars != nullptr) {
    for (const common::CatalogueStar& star : *stars) {
      // A star without a name is skipped because the name makes both its id and its label. The
      // tests on magnitude come before the position, so the conversion runs only for stars that
      // could be listed.
      if (!star.name || star.magnitude > kBrightestCatalogueMagnitude) continue;
      if (sunAltitude > darknessLimitDeg(star.magnitude)) continue;
      const astro::AltAz at = fixedStarHorizontal(time, star.raHours, star.decDeg, latitudeDeg, longitudeDeg);
      if (at.altitude <= 0) continue;
      add("star_" + *star.name, names.star(*star.name), at, star.magnitude);
    }
  }

  std::sort(targets.begin(), targets.end(),
            [](const PolarTarget& a, const PolarTarget& b) { return a.poleDistanceDeg < b.poleDistanceDeg; });
  return targets;
}

MountCorrection computeMountCorrection(double latitudeDeg, double mountAltitudeDeg, double mountAzimuthDeg,
                                       double targetAltitudeDeg, double targetAzimuthDeg) {
  const double poleAzimuth = isNorthernLatitude(latitudeDeg) ? 0 : 180;
  // With latitude 50 and a target truly at azimuth 120, altitude 35, scales reading 125 and 36
  // give azimuth 125 − 120 + 0 = 5 and altitude 50 + 1 = 51. A reading of 118 would give −2, which
  // wraps to 358.
  return {.azimuthDeg = base::normalizeDegrees(mountAzimuthDeg - targetAzimuthDeg + poleAzimuth),
          .altitudeDeg = std::abs(latitudeDeg) + (mountAltitudeDeg - targetAltitudeDeg)};
}

}  // namespace orvane::planning
