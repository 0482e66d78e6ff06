#pragma once

#include <optional>

#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_launch_params.h"

namespace orvane::aerospace {

// An orbit inclination guessed for a launch, with how it was found.
struct InclinationGuess {
  double inclination = 0;  // degrees
  TrajConfidence confidence = TrajConfidence::category;
  bool operator==(const InclinationGuess&) const = default;
};

// A launch's initial heading and orbit inclination.
struct LaunchHeading {
  double azimuth = 0;  // degrees [0, 360)
  TrajConfidence confidence = TrajConfidence::category;
  double inclination = 0;  // degrees
  bool operator==(const LaunchHeading&) const = default;
};

// The heading of a launch with a pad position: the user's heading, else the
// effective server parameters, else a guess from the name, orbit and pad.
LaunchHeading resolveLaunchAzimuth(const RocketLaunch& launch, const RocketLaunchParams* params,
                                   std::optional<double> manualAzimuth);
// The launch azimuth that reaches the inclination from the latitude, the
// north-east or south-east branch chosen by the pad's region.
double azimuthFromInclination(const RocketLaunch& launch, double inclination, double latitude);
// The inclination the launch's name, orbit text and pad suggest.
InclinationGuess guessInclination(const RocketLaunch& launch);

}  // namespace orvane::aerospace
