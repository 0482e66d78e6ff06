#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "viewfinder/calibration/core/calibration_sky_positions.h"

namespace orvane::viewfinder {

// What a calibration target is; it picks the target's icon.
enum class CalibrationTargetKind { sun, moon, planet, star };

// An object the user can align the viewfinder's crosshair with: its display
// name, true direction at the planning time and place, icon colour (ARGB),
// kind and, for a star, its magnitude.
struct CalibrationTarget {
  std::string name;
  double altitude = 0;  // degrees
  double azimuth = 0;   // degrees
  std::uint32_t colour = 0xFFFFFFFF;
  CalibrationTargetKind kind = CalibrationTargetKind::star;
  std::optional<double> magnitude;
  bool operator==(const CalibrationTarget&) const = default;
};

// The Sun and the Moon count down to this altitude (degrees), so that a disc
// sitting on the horizon is still offered; planets and stars from 0.
inline constexpr double kSunMoonLowestAltitudeDeg = -1;
// Stars of this magnitude or brighter are offered, and Polaris whatever its magnitude.
inline constexpr double kBrightStarMagnitude = 1.0;
inline constexpr const char* kPoleStarName = "Polaris";
// A target farther than this (degrees) from the measured direction is refused.
inline constexpr double kMaxCalibrationSeparationDeg = 35;

// A named catalogue star as the target list reads it.
struct CalibrationCatalogueStar {
  std::optional<std::string> name;  // English
  double magnitude = 0;
  double colourIndex = 0;  // B−V
};

// Everything the target list is made from.
struct CalibrationSkyInputs {
  SkyDirection sun;
  SkyDirection moon;
  std::vector<CalibrationPlanetPosition> planets;
  // The catalogue, and the directions computed for it (same order). Stars are
  // offered only when the directions cover the whole catalogue.
  std::vector<CalibrationCatalogueStar> stars;
  std::vector<SkyDirection> starDirections;
};

// How targets are named and coloured in the current language and theme.
struct CalibrationTargetLook {
  std::function<std::string(const std::string& englishBodyName)> bodyName;
  std::function<std::string(const std::string& englishStarName)> starName;
  std::function<std::uint32_t(double colourIndex)> starColour;
  std::uint32_t sunColour = 0xFFFFC107;
  std::uint32_t moonColour = 0xFFB0BEC5;
};

// The targets in picker order: the Sun and the Moon (from −1°), the planets
// from 0° highest first, then the named stars from 0° of magnitude 1.0 or
// brighter (and Polaris), brightest first.
std::vector<CalibrationTarget> calibrationTargetList(const CalibrationSkyInputs& sky, const CalibrationTargetLook& look);

// The offsets a calibration stores (degrees): the heading offset is the
// measured azimuth less the target's, wrapped to [−180, 180); the pitch offset
// the measured altitude less the target's, unwrapped.
struct CalibrationOffsets {
  double headingOffsetDeg = 0;
  double pitchOffsetDeg = 0;
  bool operator==(const CalibrationOffsets&) const = default;
};
CalibrationOffsets calibrationOffsets(const CalibrationTarget& target, SkyDirection measured);

// The great-circle angle (degrees) between the measured direction and the target.
double calibrationSeparationDeg(const CalibrationTarget& target, SkyDirection measured);

// Whether the target lies close enough to the measured direction to calibrate
// against it: within kMaxCalibrationSeparationDeg, inclusive.
bool calibrationTargetInReach(const CalibrationTarget& target, SkyDirection measured);

}  // namespace orvane::viewfinder
