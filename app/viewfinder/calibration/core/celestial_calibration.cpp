/*
 * Builds the list of bodies to calibrate against and compares a measured direction with a chosen
 * one. The list holds the Sun, the Moon, the planets from highest to lowest and the named stars
 * from brightest to faintest, leaving out bodies that stand too low. The remaining functions keep
 * no state: they give the offsets per axis, the angle between the two directions, and whether that
 * angle is within reach.
 */
#include "viewfinder/calibration/core/celestial_calibration.h"

#include <algorithm>

#include "base/angle_math.h"

namespace orvane::viewfinder {

std::vector<CalibrationTarget> calibrationTargetList(const CalibrationSkyInputs& sky, const CalibrationTargetLook& look) {
  std::vector<CalibrationTarget> targets;
  // Sun and Moon have their own altitude limit, whereas planets and stars are cut off at 0°.
  if (sky.sun.altitude >= kSunMoonLowestAltitudeDeg) {
    targets.push_back({.name = look.bodyName("Sun"),
                       .altitude = sky.sun.altitude,
                       .azimuth = sky.sun.azimuth,
                       .colour = look.sunColour,
                       .kind = CalibrationTargetKind::sun});
  }
  if (sky.moon.altitude >= kSunMoonLowestAltitudeDeg) {
    targets.push_back({.name = look.bodyName("Moon"),
                       .altitude = sky.moon.altitude,
                       .azimuth = sky.moon.azimuth,
                       .colour = look.moonColour,
                       .kind = CalibrationTargetKind::moon});
  }

  std::vector<CalibrationTarget> planets;
  for (const CalibrationPlanetPosition& planet : sky.planets) {
    if (planet.direction.altitude < 0) continue;
    planets.push_back({.name = look.bodyName(planet.englishName),
                       .altitude = planet.direction.altitude,
                       .azimuth = planet.direction.azimuth,
                       .colour = planet.colour,
                       .kind = CalibrationTargetKind::planet});
  }
  // Altitudes of 12°, 40° and 25° come out as 40°, 25°, 12°; equal ones keep the order of
  // sky.planets.
  std::stable_sort(planets.begin(), planets.end(),
                   [](const CalibrationTarget& a, const CalibrationTarget& b) { return a.altitude > b.altitude; });
  targets.insert(targets.end(), planets.begin(), planets.end());

  // A partial star list (still being computed, or for another catalogue)
  // cannot be matched to the stars by index.
  if (!sky.stars.empty() && sky.starDirections.size() == sky.stars.size()) {
    std::vector<CalibrationTarget> stars;
    for (std::size_t i = 0; i < sky.stars.size(); ++i) {
      const CalibrationCatalogueStar& star = sky.stars[i];
      const SkyDirection& direction = sky.starDirections[i];
      if (!star.name || direction.altitude < 0) continue;
      // A larger magnitude is a fainter star. The pole star stays however faint it is, and it is
      // matched by its catalogue name, before look.starName() changes the text.
      if (star.magnitude > kBrightStarMagnitude && *star.name != kPoleStarName) continue;
      stars.push_back({.name = look.starName(*star.name),
                       .altitude = direction.altitude,
                       .azimuth = direction.azimuth,
                       .colour = look.starColour(star.colourIndex),
                       .kind = CalibrationTargetKind::star,
                       .magnitude = star.magnitude});
    }
    // Ascending magnitude puts the brightest first, -1.4 before 0.5. The dereference is valid
    // because every entry above was given a magnitude.
    std::stable_sort(stars.begin(), stars.end(),
                     [](const CalibrationTarget& a, const CalibrationTarget& b) { return *a.magnitude < *b.magnitude; });
    targets.insert(targets.end(), stars.begin(), stars.end());
  }
  return targets;
}

// Azimuth is circular and needs angleDiffDeg(), while altitudes simply subtract: 32° measured
// against a target at 30° gives a pitch offset of +2°.
CalibrationOffsets calibrationOffsets(const CalibrationTarget& target, SkyDirection measured) {
  return {.headingOffsetDeg = base::angleDiffDeg(measured.azimuth, target.azimuth),
          .pitchOffsetDeg = measured.altitude - target.altitude};
}

// Measured on the sphere, so azimuth counts for less high in the sky: at altitude 80°, directions
// 90° apart in azimuth are only about 14° apart.
double calibrationSeparationDeg(const CalibrationTarget& target, SkyDirection measured) {
  return base::angularSeparationDeg(measured.azimuth, measured.altitude, target.azimuth, target.altitude);
}

bool calibrationTargetInReach(const CalibrationTarget& target, SkyDirection measured) {
  // The arc cosine of a cosine comes back a few ulps off; a target set
  // exactly 35° away must still count as in reach.
  constexpr double kRoundingSlackDeg = 1e-9;
  return calibrationSeparationDeg(target, measured) <= kMaxCalibrationSeparationDeg + kRoundingSlackDeg;
}

}  // namespace orvane::viewfinder
